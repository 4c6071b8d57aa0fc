// Where the numbers of each counter of common/lookups/NumberCounters go, on
// both engines. A number is taken through each counter's writers as the
// programs call them: the single window's contra-recibo numbering (documents
// typed by hand and the portal's) and its print, the payables' contra-recibo
// elaboration and draft print, the draft's fee invoice, the providers'
// numbers, the adjustment capture screen, the payment-request folios, the
// income ZAVOD of a receipt at head office, at branch 20 and at another
// branch, the Nafin chain's two vouchers and the import of the delivery
// penalties' drafts. Then it is looked for in every column of every table of
// the database: it lands in a column the registry checks for that counter,
// under the key it was taken for; every table it lands in is one the
// registry names for that counter (checked, or among its copies); and no
// other counter's checked column counts it. And with the commit of each
// counter refused by the database, every writer tells the clerk (or its
// caller, which tells) why no number was taken, and the number is nowhere.

#include "tests/data/CounterCheck.h"
#include "tests/reports/ReportSupport.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/PayablesRows.h"
#include "tests/support/Refusal.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"

#include "common/lookups/NumberCounters.h"
#include "common/zavod/IncomeZavod.h"
#include "payables/adjustments/TAJUSTE.h"
#include "payables/contra_recibo_elaboration/PCPPENALIZACIONES_MOD.h"
#include "payables/contra_recibo_elaboration/PUPDATE_MOD.h"
#include "payables/contra_recibo_print/PRECIBO_MOD.h"
#include "payables/sending/PCPNUMSOLTEMP_MOD.h"
#include "single_window/contra_recibos/ContraReciboPrint.h"
#include "single_window/invoices/PMVASIGNACION_MOD.h"
#include "single_window/nafin/NafinZavod.h"
#include "single_window/nafin/PELABCEGAPDESCONTADOSRESUMEN_MOD.h"
#include "single_window/nafin/PELABCEGAPFACTORAJE_MOD.h"
#include "single_window/portal/PMVASIGNACIONCFDI_MOD.h"
#include "single_window/providers/PCPBUSNUMPROV_MOD.h"

#include "db/Schema.h"

#include "runtime/core/Date.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every column of every table of the definitions that holds `n`: a whole
// number column, or a text column read as a number (blanks and leading
// zeros aside), with the count of its rows that hold it ("ZEP.CARGA1.crecib"
// -> rows). One statement per table.
QMap<QString, std::int64_t> Holding(qv::data::DriverConnection& c, std::int64_t n, QStringList* errors)
{
    QMap<QString, std::int64_t> out;
    const QString digits = QString::number(n);
    for (const qv::db::Table& t : qv::db::Catalog::Builtin().tables) {
        QStringList names, sums;
        for (const qv::db::Column& col : t.columns) {
            if (col.type == qv::db::ColType::Number && col.scale == 0 &&
                (col.precision == 0 || col.precision >= digits.size()))
                sums << u"SUM(CASE WHEN %1 = %2 THEN 1 ELSE 0 END)"_s.arg(col.name, digits);
            else if (col.isText() && (col.length == 0 || col.length >= digits.size()))
                sums << u"SUM(CASE WHEN LTRIM(TRIM(%1), '0') = '%2' THEN 1 ELSE 0 END)"_s.arg(col.name, digits);
            else
                continue;
            names << col.name;
        }
        if (sums.isEmpty())
            continue;
        const QString sql = u"SELECT "_s + sums.join(u", "_s) + u" FROM "_s + t.fullName();
        std::unique_ptr<qv::data::DriverStatement> st = c.prepare(sql);
        if (!st || st->execute({}) != 0) {
            *errors << t.fullName() + u": "_s + c.error().message;
            continue;
        }
        for (int i = 0; i < names.size(); ++i) {
            std::int64_t rows = 0;
            if (st->integer(i, &rows) && rows > 0)
                out[t.fullName() + u'.' + names[i]] = rows;
        }
        st->reset();
    }
    return out;
}

bool SameTable(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The registered counter of a table (and a ZEP.FOLIOS series).
const qv::lookups::NumberCounter* CounterOf(const QString& table, qv::lookups::FolioSeriesKey series)
{
    if (series.folio1 != 0)
        return qv::lookups::FolioCounter(series);
    for (const qv::lookups::NumberCounter& c : qv::lookups::NumberCounters())
        if (SameTable(c.table, table))
            return &c;
    return nullptr;
}

const QString kPap = u"PAP900101AB1"_s;
const qv::Date kPresented = qv::Date::fromYmd(2026, 12, 18);

// A single-window invoice of the demo supplier, ticked and waiting for its
// contra-recibo.
QString TickedInvoice(const QString& number)
{
    return u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fselect, Fstatus, FactCR, "
           "FimpoTot, FIVA, FImporteBru, FechaFact, FVencimiento, FFolioFiscal, FTipoCR) VALUES (1, 1, 'PAP900101AB1', "
           "'%1', 1, 'S', 'C', 0, 116, 16, 100, '2026-12-01 00:00:00', '2026-12-20 00:00:00', 'UUID-%1', 1)"_s.arg(
               number);
}

using zeptest::kBonusLine;
using zeptest::kMarkedLine;

// The draft print of a payables contra-recibo (1: with its fee invoice).
void DraftPrint(short branch, short unit, std::int32_t recibo, std::int32_t supplier, short fee)
{
    short cls = 1, ob = 0;
    QString name, iden = u"C"_s, observ, status = u"C"_s, an = u"MARIA ELENA ROJAS PEREZ"_s, ap = u"JEFA"_s,
            en = u"JORGE LUIS MENDEZ SOTO"_s, ep = u"GERENTE"_s;
    PRECIBO_MOD::Execute(branch, unit, recibo, cls, supplier, name, iden, observ, ob, an, ap, en, ep, status, fee);
    for (auto* viewer : qv::report::ReportViewer::OpenViewers())
        delete viewer;
}

// The single window's print of a contra-recibo, on the screen.
void SingleWindowPrint(const single_window::ContraReciboMember& member, std::int32_t number)
{
    reporttest::AnswerDialog(0);
    single_window::PrintContraRecibo(
        member, {.branch = 1, .unit = 1, .supplierRfc = kPap, .number = number, .observations = u"SIN NOTAS"_s,
                 .signatoryName = u"LAURA PATRICIA NUNEZ ORTIZ"_s, .signatoryPost = u"JEFA DE VENTANILLA UNICA"_s,
                 .purchaseType = u"L"_s, .company = 1, .user = u"CAPTURA"_s,
                 .elaboration = qv::Date::fromYmd(2026, 12, 15), .due = qv::Date::fromYmd(2027, 1, 15)});
    for (auto* viewer : qv::report::ReportViewer::OpenViewers())
        delete viewer;
}

// An income ZAVOD of the demo's payment receipt RPG 00000002 (no
// distribution rows: the header alone) at a branch and unit: made with
// folio n, or (n 0) refused, its panels told why.
void IncomeZavod(short branch, short unit, std::int64_t n, QStringList& told)
{
    revenue::payments::IncomeZavodRequest q;
    q.branch = branch;
    q.unit = unit;
    q.series = u"RPG"_s;
    q.number = u"00000002"_s;
    q.area = 10;
    q.bank = 2;
    q.account = u"0123456789"_s;
    q.incomeDate = qv::Date::fromYmd(2026, 11, 19);
    q.uuid = u"0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8"_s;
    q.year = 2026;
    int folio = 0;
    const int made = revenue::payments::MakeIncomeZavod(q, folio);
    EXPECT_EQ(made == 0, n != 0);
    EXPECT_EQ(folio, n);
    told << revenue::payments::IncomeZavodRefusal(made);
}

// A new adjustment typed on its capture screen as the clerk does: the year
// and folio 0 (the next one), one line, and back to the header, which
// writes them. A folio refused leaves the screen on the header.
void AdjustmentOfOneLine(bool numbered)
{
    payables::TAJUSTE screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    screen.QVObjDsp();
    gridtest::Pump();
    QApplication::setActiveWindow(screen.window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.window()));
    zeptest::Type(&screen, u"edtQVA711"_s, u"2026"_s);
    zeptest::Type(&screen, u"edtQVA712"_s, u"0"_s);
    screen.Field(u"edtQVA713"_s)->setFocus();
    gridtest::Pump();
    if (!numbered) {
        EXPECT_EQ(screen.Level(), 1);
        screen.Unload();
        gridtest::Pump();
        return;
    }
    qv::screens::TransactionGridView* grid = screen.GridView();
    const int row = screen.GridModel()->rowCount() - 1;
    gridtest::Click(grid, row, 1);
    EXPECT_EQ(screen.Level(), 2);
    if (screen.Level() != 2)
        return;
    for (const auto& [column, text] : QList<QPair<int, QString>>{
             {1, u"9001"_s}, {2, u"5"_s}, {4, u"1"_s}, {6, u"03/12/2026"_s}, {7, u"100"_s}, {8, u"16"_s}})
        gridtest::TypeIn(grid, row, column, text);
    EXPECT_TRUE(gridtest::Pick(grid, row, 10, u"DEVOLUCION DE MERCANCIA"_s));
    gridtest::TypeIn(grid, row, 11, u"51010002"_s);
    gridtest::TypeIn(grid, row, 12, QString());
    zeptest::Type(&screen, u"edtQVA711"_s, u"2026"_s);   // back to the header
    EXPECT_EQ(screen.Level(), 1);
    screen.Unload();
    gridtest::Pump();
}

QString FoliosAt(short branch, short unit, short series, std::int64_t last)
{
    return u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (%1, %2, %3, %3, %4, "
           "'Serie de prueba')"_s.arg(branch)
        .arg(unit)
        .arg(series)
        .arg(last);
}

// One writer: its counter (the table, and the series of ZEP.FOLIOS), the key
// it numbers under as the check names it, the statements that set that
// counter at a number (what the key held is dropped first), what waits for
// a number, and the writer's run as its program makes it: run(n) takes
// number n; run(0) is refused a number, and adds to `told` what the writer
// hands back for its caller to tell (what it shows itself is shown).
struct Writer {
    const char* name;
    QString counter;
    qv::lookups::FolioSeriesKey series;
    QString key;
    std::function<QStringList(std::int64_t)> at;
    QStringList waiting;
    std::function<void(std::int64_t, QStringList&)> run;
};

std::function<QStringList(std::int64_t)> Folios(short branch, short unit, short series)
{
    return [=](std::int64_t last) {
        return QStringList{u"DELETE FROM ZEP.FOLIOS WHERE SucCve = %1 AND UopCve = %2 AND folio1 = %3 AND folio2 = %3"_s
                               .arg(branch)
                               .arg(unit)
                               .arg(series),
                           FoliosAt(branch, unit, series, last)};
    };
}

std::function<QStringList(std::int64_t)> National(short branch, short unit, short year)
{
    return [=](std::int64_t last) {
        return QStringList{u"INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) VALUES "
                           "(%1, %2, %3, %4)"_s.arg(branch)
                               .arg(unit)
                               .arg(year)
                               .arg(last)};
    };
}

std::function<QStringList(std::int64_t)> Expense(short year, short branch, short unit)
{
    return [=](std::int64_t last) {
        return QStringList{u"INSERT INTO ZOZIDIZER3.FOLIO (TipoDoc, FolioAyo, SucCve, UniCve, FolioNum) VALUES (3, %1, "
                           "%2, %3, %4)"_s.arg(year)
                               .arg(branch)
                               .arg(unit)
                               .arg(last)};
    };
}

QList<Writer> Writers()
{
    using qv::lookups::FolioSeriesKey;
    const QString folios = u"ZEP.FOLIOS"_s;
    const short nafinYear = single_window::nafin::ServerYear();
    return {
        {"single-window contra-recibo of documents typed by hand, numbered and printed", folios,
         qv::lookups::kSingleWindowContraRecibos, u"1/1"_s, Folios(1, 1, 3), {TickedInvoice(u"K1-1"_s)},
         [](std::int64_t n, QStringList&) {
             EXPECT_EQ(PMVASIGNACION_MOD::Execute(1, 1, kPap, 2026, kPresented, 15), n);
             if (n != 0)
                 SingleWindowPrint(single_window::ManualOrganisationMember(), std::int32_t(n));
         }},
        {"single-window contra-recibo of the portal's documents, numbered and printed", folios,
         qv::lookups::kSingleWindowContraRecibos, u"1/1"_s, Folios(1, 1, 3), {TickedInvoice(u"K1-2"_s)},
         [](std::int64_t n, QStringList&) {
             EXPECT_EQ(PMVASIGNACIONCFDI_MOD::Execute(1, 1, kPap, 2026, kPresented, 15), n);
             if (n != 0)
                 SingleWindowPrint(single_window::CfdiOrganisationMember(), std::int32_t(n));
         }},
        {"payables contra-recibo, elaborated and printed", folios, qv::lookups::kPayablesContraRecibos, u"1/9"_s,
         Folios(1, 9, 1), {kMarkedLine},
         [](std::int64_t n, QStringList&) {
             short branch = 1, unit = 9, condition = 2, days = 0, group = 100, cls = 1;
             std::int32_t supplier = 830;
             qv::Date presented = qv::Date::fromYmd(2026, 3, 2);
             PUPDATE_MOD::Execute(branch, unit, condition, days, presented, group, cls, supplier);
             if (n != 0)
                 DraftPrint(1, 9, std::int32_t(n), 830, 0);
         }},
        {"fee invoice of a payables contra-recibo's draft", folios, qv::lookups::kPayablesFeeInvoices, u"1/1"_s,
         Folios(1, 1, 6), {kBonusLine}, [](std::int64_t, QStringList&) { DraftPrint(1, 1, 7310, 820, 1); }},
        {"provider number", folios, qv::lookups::kSingleWindowProviders, QString(), Folios(1, 1, 2),
         {u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPestatus) "
          "VALUES (2, 'KAP010101AA1', 1, 0, 0)"_s},
         [](std::int64_t n, QStringList&) { EXPECT_EQ(PCPBUSNUMPROV_MOD::Execute(u"KAP010101AA1"_s), n); }},
        {"adjustment folio, taken on the capture screen and given a line", folios,
         qv::lookups::kPayablesAdjustments, QString(), Folios(1, 1, 4), {},
         [](std::int64_t n, QStringList&) { AdjustmentOfOneLine(n != 0); }},
        {"payment-request folio of general merchandise", folios, qv::lookups::kMerchandisePaymentRequests, u"1/9"_s,
         Folios(1, 9, 5), {},
         [](std::int64_t n, QStringList&) {
             std::int32_t folio = -1;
             EXPECT_EQ(PCPNUMSOLTEMP_MOD::Execute(1, 9, 5, folio) == 0, n != 0);
             EXPECT_EQ(folio, n);
         }},
        {"payment-request folio of the single window", folios, qv::lookups::kSingleWindowPaymentRequests, u"1/9"_s,
         Folios(1, 9, 7), {},
         [](std::int64_t n, QStringList&) {
             std::int32_t folio = -1;
             EXPECT_EQ(PCPNUMSOLTEMP_MOD::Execute(1, 9, 7, folio) == 0, n != 0);
             EXPECT_EQ(folio, n);
         }},
        {"income ZAVOD of a receipt of head office", u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, {}, u"1/1/2026"_s,
         National(1, 1, 2026), {}, [](std::int64_t n, QStringList& told) { IncomeZavod(1, 1, n, told); }},
        {"income ZAVOD of a receipt of branch 20", u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, {}, u"20/1/2026"_s,
         National(20, 1, 2026), {}, [](std::int64_t n, QStringList& told) { IncomeZavod(20, 1, n, told); }},
        {"income ZAVOD of a receipt of another branch", u"ZOZIDIZER3.FOLIO"_s, {}, u"5/1/2026"_s,
         Expense(2026, 5, 1), {}, [](std::int64_t n, QStringList& told) { IncomeZavod(5, 1, n, told); }},
        {"the Nafin chain's voucher that pays the institution", u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, {},
         u"1/1/%1"_s.arg(nafinYear), National(1, 1, nafinYear),
         {u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
          "CPestatus) VALUES (2, 'NZF900101AB1', 1, 7600, 'NORTE ZONA FERRETERA SA DE CV', 0)"_s,
          u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (5, 36, 'BANCO DEL NORTE FACTORAJE SA')"_s,
          u"INSERT INTO ZEP.TBLPROV (provcls, provnum, provusucta, provbanco, provctacbe, provctacve, provusuip, "
          "ProvSucCve, ProvUopCve) VALUES (5, 36, 'ADMIN', 'BANCO DEL NORTE', '072180000360000361', "
          "'0360000361', ' ', 1, 1)"_s},
         [](std::int64_t n, QStringList& told) {
             const single_window::nafin::ZavodRun run = PELABCEGAPFACTORAJE_MOD::Execute(
                 u"Desarrollo"_s, 36, u"BANCO DEL NORTE FACTORAJE "_s, u"ADMIN"_s, qv::Date::fromYmd(2026, 12, 19),
                 qv::Date::fromYmd(2026, 12, 28), 0);
             EXPECT_EQ(run.status == single_window::nafin::ZavodStatus::Generated, n != 0)
                 << run.message.toStdString();
             EXPECT_EQ(run.folio, n);
             told << run.message;
         }},
        {"the Nafin chain's summary voucher of the discounted contra-recibos", u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s,
         {}, u"1/1/%1"_s.arg(nafinYear), National(1, 1, nafinYear), {},
         [](std::int64_t n, QStringList& told) {
             const single_window::nafin::ZavodRun run = PELABCEGAPDESCONTADOSRESUMEN_MOD::Execute(
                 u"Desarrollo"_s, 1, 1, 36, qv::Date::fromYmd(2026, 11, 20), u"ADMIN"_s);
             EXPECT_EQ(run.status == single_window::nafin::ZavodStatus::Generated, n != 0)
                 << run.message.toStdString();
             EXPECT_EQ(run.folio, n);
             told << run.message;
         }},
        {"drafts of the payables' delivery penalties", u"ZEP.FACTTMPCONSEC"_s, {}, u"1/1/0/FC/1"_s,
         [](std::int64_t last) {
             return QStringList{u"DELETE FROM ZEP.FACTTMPCONSEC WHERE emfctmp = 1 AND scfctmp = 1 AND alfctmp = 0 AND "
                                "numsertmp = 'FC' AND tipdoctmp = 1"_s,
                                u"INSERT INTO ZEP.FACTTMPCONSEC (emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp, "
                                "consecfactmp) VALUES (1, 1, 0, 'FC', 1, %1)"_s.arg(last)};
         },
         {}, [](std::int64_t, QStringList&) {
             short branch = 1, unit = 1;
             PCPPENALIZACIONES_MOD::Execute(branch, unit);
         }},
    };
}

class CounterWriters : public zeptest::ScreenTest {
protected:
    CounterWriters()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s, u"ZEP.CORE1"_s,
                                      u"ZEP.CORE"_s, u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s, u"ZEP.FFACTURASIEPSDET"_s,
                                      u"ZEP.FFACTURASIEPS"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.CONTRAR1"_s, u"ZEP.MAIZ1"_s,
                                      u"ZEP.CPPROVEEDORES"_s, u"ZEP.TBLPROV"_s, u"ZEP.PROV"_s, u"ZEP.FOLIOS"_s,
                                      u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZOZIDIZER3.FOLIO"_s,
                                      u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, u"ZEP.CONSULTA_PENALIZACION"_s,
                                      u"ZEP.AJUSTE1"_s, u"ZEP.AJUSTE"_s, u"CFD.CFDI"_s}},
                     {u"Default"_s, u"CFD"_s, u"CFDI"_s})
    {
    }
    void SetUp() override
    {
        payables::RegisterAdjustmentScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        other_.reset();
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }
    qv::data::DriverConnection* Other()
    {
        if (!other_)
            other_ = OtherProgram();
        return other_.get();
    }
    std::int64_t Count(const QString& sql)
    {
        QStringList errors;
        const QMap<QString, std::int64_t> r = zeptest::KeyedNumbers(*Other(), sql, &errors);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        return r.value(QString());
    }

    // The writer's counter, once its number is free: the last one taken
    // just below it and the writer's rows waiting for it; nullptr (and the
    // case failed) when the registry has no such counter or the number is
    // in use.
    const qv::lookups::NumberCounter* ReadyBelow(const Writer& w, std::int64_t n)
    {
        const qv::lookups::NumberCounter* counter = CounterOf(w.counter, w.series);
        EXPECT_TRUE(counter) << "no registered counter of " << w.counter.toStdString();
        if (!counter || !Other())
            return nullptr;
        QStringList errors;
        const QMap<QString, std::int64_t> holding = Holding(*Other(), n, &errors);
        EXPECT_EQ(holding, (QMap<QString, std::int64_t>())) << "the number is in use already";
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        if (!holding.isEmpty() || !errors.isEmpty())
            return nullptr;
        Exec(w.at(n - 1));
        Exec(w.waiting);
        messages.clear();
        return counter;
    }

private:
    std::unique_ptr<qv::data::DriverConnection> other_;
};

TEST_P(CounterWriters, ANumberGoesOnlyWhereTheRegistryLooksForItsCounter)
{
    zeptest::Simulator sim;   // the portal told of its contra-recibo, the penalties confirmed
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    std::int64_t n = 864100;
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        n += 100;
        const qv::lookups::NumberCounter* counter = ReadyBelow(w, n);
        ASSERT_TRUE(counter);
        QStringList errors, told;
        w.run(n, told);

        // The writer took the number, under its key (the penalties' import
        // takes one for each penalty, this one the first).
        const QMap<QString, std::int64_t> last =
            zeptest::KeyedNumbers(*Other(), zeptest::LastNumbers(*counter), &errors);
        EXPECT_GE(last.value(w.key, -1), n) << "the counter of key " << w.key.toStdString();
        const QMap<QString, std::int64_t> held = Holding(*Other(), n, &errors);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

        // Every table it went to is one the registry names for its counter.
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            const QString table = it.key().section(u'.', 0, 1);
            if (SameTable(table, counter->table))
                continue;   // the counter itself
            const auto names = [&](const qv::lookups::NumberedColumn& c) { return SameTable(c.table, table); };
            const bool named = std::any_of(counter->numbered.cbegin(), counter->numbered.cend(), names) ||
                               std::any_of(counter->copies.cbegin(), counter->copies.cend(), names);
            EXPECT_TRUE(named) << n << " is in " << it.key().toStdString() << " (" << it.value()
                               << " rows), a table the registry does not name for " << counter->name.toStdString();
        }
        // It went to a column checked for its counter, under the key it was
        // taken for; no other counter's checked column counts it.
        std::int64_t checked = 0;
        for (const qv::lookups::NumberCounter& c : qv::lookups::NumberCounters())
            for (const qv::lookups::NumberedColumn& col : c.numbered) {
                const QString where = u" FROM %1 WHERE %2 = %3%4"_s.arg(
                    col.table, col.number, QString::number(n),
                    col.rows.isEmpty() ? QString() : u" AND ("_s + col.rows + u")"_s);
                if (&c != counter) {
                    EXPECT_EQ(Count(u"SELECT COUNT(*)"_s + where), 0)
                        << n << " is counted in " << col.table.toStdString() << " " << col.number.toStdString()
                        << " as one of " << c.name.toStdString();
                    continue;
                }
                const QMap<QString, std::int64_t> keys = zeptest::KeyedNumbers(
                    *Other(),
                    u"SELECT %1COUNT(*)%2%3"_s.arg(col.key.isEmpty() ? QString() : col.key + u", "_s, where,
                                                   col.key.isEmpty() ? QString() : u" GROUP BY "_s + col.key),
                    &errors);
                for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
                    EXPECT_EQ(it.key(), w.key) << col.table.toStdString() << " " << col.number.toStdString();
                    checked += it.value();
                }
            }
        if (counter->numbered.isEmpty())
            EXPECT_EQ(held.size(), 1) << "a number kept nowhere is in " << held.keys().join(u", "_s).toStdString();
        else
            EXPECT_GT(checked, 0) << "the number is in no column checked for its counter: "
                                  << held.keys().join(u", "_s).toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

// Each counter's commit refused by the database (a deferred key its new
// number's row breaks): the writer takes no number, tells the clerk why (or
// hands why to its caller, which tells it), and the number it would have
// taken is nowhere, its counter where it stood.
TEST_P(CounterWriters, ACounterCommitTheDatabaseRefusesIsToldAndTakesNoNumber)
{
    std::int64_t n = 875100;
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        n += 100;
        const qv::lookups::NumberCounter* counter = ReadyBelow(w, n);
        ASSERT_TRUE(counter);
        QStringList errors, told;
        {
            const auto exec = [this](const QStringList& sql) { Exec(sql); };
            zeptest::Refusal inserted(GetParam(), exec, w.counter, u"INSERT"_s, QString(), zeptest::Refusal::At::Commit);
            zeptest::Refusal updated(GetParam(), exec, w.counter, u"UPDATE"_s, QString(), zeptest::Refusal::At::Commit);
            w.run(0, told);
        }
        told << messages;
        EXPECT_TRUE(told.join(u'|').contains(u"la base de datos no lo aceptó ("_s)) << told.join(u'|').toStdString();
        const QMap<QString, std::int64_t> last =
            zeptest::KeyedNumbers(*Other(), zeptest::LastNumbers(*counter), &errors);
        EXPECT_EQ(last.value(w.key, n - 1), n - 1) << "the counter of key " << w.key.toStdString();
        EXPECT_EQ(Holding(*Other(), n, &errors), (QMap<QString, std::int64_t>())) << "the number was taken";
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, CounterWriters, zeptest::BothEngines(), zeptest::EngineName);
