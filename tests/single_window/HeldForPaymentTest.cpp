// A single-window contra-recibo is paid once, whichever of two writers comes
// first, on both engines: the payment request, the bank's discounted answer,
// the cheque feedback and the offer to the bank each read its marks with the
// row locked and leave one another path holds, naming it; one after the
// other, and with the first writer's statement held uncommitted by another
// program while the second runs. A request with its payment recorded is
// not deleted.
#include "tests/support/OtherProgramCommits.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/Programs.h"
#include "tests/support/ScreenTest.h"

#include "single_window/nafin/PEXPORTANEGOCIABLES_MOD.h"
#include "single_window/nafin/PVUDESCONTADOS1_MOD.h"
#include "single_window/payment/PMAENVMAIZSUC_MOD.h"
#include "single_window/payment/PMAENVMAIZ_MOD.h"
#include "single_window/payment/PVUACTUAPAG_MOD.h"
#include "single_window/payment/PVUENVSER_MOD.h"
#include "single_window/payment/TVENTAUTEM.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/data/IgnoreStatus.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;
using single_window::PEXPORTANEGOCIABLES_MOD;
using single_window::PVUDESCONTADOS1_MOD;

namespace {

const QString kNorth = u"TRA010203MN4"_s;   // supplier 4: services
const QString kSouth = u"GOLJ750315QX2"_s;   // supplier 2: maize

struct Cr {
    QString rfc = kNorth;
    int number = 0;
    const char* amount = "100";
    int type = 0;
    int publicas = 1;
    int flag = 0;
    int request = 0;
    std::int64_t cheque = 0;
};

// A contra-recibo of branch 9, unit 4 with ZAVOD 5001, of publication folio
// 45 sent on 5 December, due at the platform on 15 January, to be paid by
// cheque.
QString Insert(const Cr& c)
{
    return u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
           "CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, CrNo_empresa, Crpublicado, "
           "CrVenNafin, CrFolio, CrPublicas, CrCorepaga, CrBandera, Crfolsolpag, CrBanco, CridNafin, Crdescontado, "
           "CrFecheQ, CrFactoraje, CrPagBco, CrNuche, CrImpoCheQ) VALUES (9, 4, '%1', %2, '2026-12-01 00:00:00', "
           "'2026-12-31 00:00:00', %3, 'C', 5001, 'S', 3000, '2026-12-03 00:00:00', %4, 1, '2026-12-05 00:00:00', "
           "'2027-01-15 00:00:00', 45, %5, '1', %6, %7, 0, 0, '0001-01-01 00:00:00', '0001-01-01 00:00:00', "
           "'0001-01-01 00:00:00', '0001-01-01 00:00:00', %8, 0)"_s.arg(c.rfc)
        .arg(c.number)
        .arg(QString::fromLatin1(c.amount))
        .arg(c.type)
        .arg(c.publicas)
        .arg(c.flag)
        .arg(c.request)
        .arg(c.cheque);
}

QString Invoice(int contraRecibo)
{
    return u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FactCR, Fstatus) VALUES "
           "(9, 4, '%1', 'F-%2', 1, %2, 'C')"_s.arg(kNorth)
        .arg(contraRecibo);
}

// Request 501 of branch 9, unit 4 paid by cheque 778899 of 1,700.50 on 15
// December (status "P"), or, as a transfer, without a cheque.
QString PaidRequest(int folio, bool transfer = false, const char* status = "P")
{
    return u"INSERT INTO ZEP.VENTAUTEM (SucCve, UopCve, tfsuccve, tfuopcve, tffolio, tfprovcls, tfprovrfc, "
           "tfprovnume, tfprovnombre, tfcorenum, tfcorenumt, tfactimpneto, tfactfepago, tfactnuchek, tfactnumbco, "
           "tfactnumcta, tfactprovebco, tfactprovecta, tfactstatus, tfactcoreiden, tfactsuccvepag, tfactuopcvepag, "
           "tfpagotxt, tfbandera, tfZAVOD, tfSelec, tfmovto, tfobser11, tfobser22, tfobser33) VALUES (9, 4, 9, 4, %1, "
           "1, '%2', 4, 'PROVEEDOR 4', 0, '9101,9102.', 1700.50, '%3', %4, 4, '0123456789', 'BANORTE', "
           "'7788990011', '%5', ' ', 3, 2, '%6', %7, 0, 0, ' ', ' ', ' ', ' ')"_s.arg(folio)
        .arg(kNorth)
        .arg(QString::fromLatin1(*status == 'P' ? "2026-12-15 00:00:00" : "0001-01-01 00:00:00"))
        .arg(transfer || *status != 'P' ? 0 : 778899)
        .arg(QString::fromLatin1(status), transfer ? u"Transferencia"_s : u"CHEQUE"_s)
        .arg(transfer ? 3 : 1);
}

// The bank's discount of a contra-recibo, as the discounted answer writes it.
QString Discount(int number)
{
    return u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', Crdescontado = '2026-12-10 00:00:00', CrFecheQ = "
           "'2026-12-10 00:00:00', CrFactoraje = '2026-12-10 00:00:00', CrBanco = 61, CridNafin = 700000000009101 "
           "WHERE SucCve = 9 AND UopCve = 4 AND Crprovrfc = 'TRA010203MN4' AND CrNumCore = %1"_s.arg(number);
}

// The request's mark of a contra-recibo, as the payment request writes it.
QString Requested(int number, int request = 501)
{
    return u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = %2 WHERE SucCve = 9 AND UopCve = 4 AND "
           "Crprovrfc = 'TRA010203MN4' AND CrNumCore = %1 AND CrBandera = 0"_s.arg(number)
        .arg(request);
}

const PVUENVSER_MOD::Letters kLetters{.paragraph1 = u"Por los servicios de diciembre."_s,
                                      .paragraph2 = u"Atentamente."_s};

single_window::PaymentRequest Request(const char* cheque)
{
    return {.supplierRfc = kNorth, .chequeTotal = qv::Currency::fromText(QString::fromLatin1(cheque)), .branch = 9,
            .unit = 4, .bankNumber = 502, .chequeNumber = 501};
}

void CloseViewers()
{
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        delete v;
}

QStringList ViewerTexts()
{
    QStringList texts;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (!viewers.isEmpty())
        for (const auto& p : viewers.last()->document().pages)
            for (const auto& i : p.items)
                if (i.kind == qv::report::ItemKind::Text && !i.text.isEmpty())
                    texts << i.text;
    CloseViewers();
    return texts;
}

class HeldForPayment : public zeptest::ScreenTest {
protected:
    HeldForPayment()
        : ScreenTest({.resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.CPPROVEEDORES"_s, u"ZEP.BANFA"_s, u"ZEP.VENTAUTEM"_s,
                                      u"ZEP.FFACTURAS1"_s, u"ZEP.MAIZ1"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
              u"DELETE FROM ZEP.FFACTURAS1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.MAIZ1 WHERE SucCve = 9"_s,
              u"DELETE FROM ZEP.BKVUNICATMP WHERE SucCve = 9"_s,
              u"DELETE FROM ZEP.CPPROVEEDORES WHERE CPprovrfc IN ('%1', '%2')"_s.arg(kNorth, kSouth),
              u"DELETE FROM ZEP.BANFA WHERE numbco = 61"_s,
              u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) "
              "VALUES (2, '%1', 1, 4, 'PROVEEDOR 4')"_s.arg(kNorth),
              u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) "
              "VALUES (2, '%1', 1, 2, 'PROVEEDOR 2')"_s.arg(kSouth),
              u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (61, 'BANCO PRUEBA FACTORAJE')"_s});
    }
    void TearDown() override
    {
        CloseViewers();
        ScreenTest::TearDown();
    }

    // Runs `second` one after the other with `first` (committed before), or
    // with `first` held uncommitted by another program that commits once
    // `second` waits for its row; false when, held, `second` did not wait.
    bool Race(bool held, const QString& first, const std::function<void()>& second)
    {
        if (!held) {
            Exec({first});
            second();
            return true;
        }
        auto other = OtherProgram();
        EXPECT_TRUE(other);
        if (!other)
            return false;
        EXPECT_EQ(other->exec(first), 0) << other->error().message.toStdString();
        auto watch = GetParam() == zeptest::Engine::Postgres ? OtherProgram() : nullptr;
        return zeptest::OtherCommitsAtFirstWait(other, watch.get(), second);
    }

    // Status / bank / cheque / flag / request of one contra-recibo.
    QString State(int number, const QString& rfc = kNorth)
    {
        return Peek(u"SELECT CrStatus || '/' || CrBanco || '/' || CrNuche || '/' || CrBandera || '/' || Crfolsolpag "
                    "FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND UopCve = 4 AND Crprovrfc = '%1' AND CrNumCore = %2"_s
                        .arg(rfc)
                        .arg(number));
    }
    QString InvoiceState(int contraRecibo)
    {
        return Peek(u"SELECT Fstatus FROM ZEP.FFACTURAS1 WHERE SucCve = 9 AND FactCR = %1"_s.arg(contraRecibo));
    }
    QString RequestRow(int folio, const QString& columns)
    {
        return Peek(u"SELECT %1 FROM ZEP.VENTAUTEM WHERE tfsuccve = 9 AND tfuopcve = 4 AND tffolio = %2"_s
                        .arg(columns)
                        .arg(folio));
    }
    // The discounted answer naming `numbers` of supplier 4 (9105: of supplier
    // 2), discounted on 10 December by bank 61; each of 100.00 but 9101,
    // 9102 and 9105.
    QString Answer(const std::vector<int>& numbers)
    {
        QString text;
        for (int n : numbers)
            text += u" banco prueba factoraje |10/12/2026|MN|%1|PROVEEDOR|09040045/%2|01/12/2026|15/01/2027|N|%3|"
                    "100|OPERADO|1.25|70000000000%2|15/01/2027|\r\n"_s.arg(n == 9105 ? 2 : 4)
                        .arg(n)
                        .arg(n == 9101   ? u"1500.50"_s
                             : n == 9102 ? u"200"_s
                             : n == 9105 ? u"310"_s
                                         : u"100"_s);
        const QString path = dir.filePath(u"descontados.txt"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
        return path;
    }
    // Until the guard ends, the database answers the update of the rows of
    // `table` (SQLite name, without its schema) that `where` names (of the
    // new row: "NEW.CrNumCore = 9102") by leaving them as they are: the
    // write succeeds and matches nothing.
    struct Fault {
        HeldForPayment* test;
        QStringList undo;
        ~Fault() { test->Exec(undo); }
    };
    Fault LeaveUpdates(const QString& table, const QString& where)
    {
        if (GetParam() == zeptest::Engine::Postgres) {
            Exec({u"CREATE OR REPLACE FUNCTION zep.zep_leave_row() RETURNS trigger AS $$ BEGIN RETURN NULL; END $$ "
                  "LANGUAGE plpgsql"_s,
                  u"CREATE TRIGGER zep_leave_row BEFORE UPDATE ON zep.%1 FOR EACH ROW WHEN (%2) EXECUTE FUNCTION "
                  "zep.zep_leave_row()"_s.arg(table.toLower(), where)});
            return {this, {u"DROP TRIGGER zep_leave_row ON zep.%1"_s.arg(table.toLower())}};
        }
        Exec({u"CREATE TRIGGER ZEP.zep_leave_row BEFORE UPDATE ON %1 WHEN %2 BEGIN SELECT RAISE(IGNORE); END"_s
                  .arg(table, where)});
        return {this, {u"DROP TRIGGER ZEP.zep_leave_row"_s}};
    }
    // Until the guard ends, a second row of `table` with `column` = `value`
    // is refused as a duplicate key.
    Fault OneRowWith(const QString& table, const QString& column, int value)
    {
        const bool pg = GetParam() == zeptest::Engine::Postgres;
        Exec({u"CREATE UNIQUE INDEX %1zep_one_row ON %2 (%3) WHERE %3 = %4"_s.arg(pg ? u"" : u"ZEP.")
                  .arg(pg ? u"zep."_s + table.toLower() : table, column)
                  .arg(value)});
        return {this, {pg ? u"DROP INDEX zep.zep_one_row"_s : u"DROP INDEX ZEP.zep_one_row"_s}};
    }
    QTemporaryDir dir;
};

// A maize line of supplier 2 of branch 9, unit 4 (contract CM-9, of
// contra-recibo 9105), open, of 1 x `price`, paid by `paymentType`.
QString MaizeLine(const char* document, const char* price, int paymentType, int selected = 0, int folio = 0)
{
    return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
           "maconsecutivo, matidocumento, mafolsolpag, mamovto, maestatu, maseleccion, macorenume, ma_cheque, "
           "matipopago, mavolumen, mactounitario, maiva, maimpretension, MaIepsImporte) VALUES ('CM-9', 9, 4, 1, 2, "
           "1, '%1', 1, 1, %4, ' ', 'C', %3, 9105, 0, %2, 1, %5, 0, 0, 0)"_s.arg(QString::fromLatin1(document))
        .arg(paymentType)
        .arg(selected)
        .arg(folio)
        .arg(QString::fromLatin1(price));
}

// A request out, then the bank's answer naming its contra-recibos: each stays
// in the request, not discounted, and is named under the closing box; so
// also when the request's mark is held by another program while the answer
// runs (it waits for it). A contra-recibo the request did not take is
// discounted.
TEST_P(HeldForPayment, TheAnswerLeavesAContraReciboInARequest)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the request's mark held" : "requested before");
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, Insert({.number = 9101, .amount = "1500.50"}),
              Insert({.number = 9102, .amount = "200"})});
        const QString answer = Answer({9101, 9102});
        PVUDESCONTADOS1_MOD::Result r;
        EXPECT_TRUE(Race(held, Requested(9101), [&] { r = PVUDESCONTADOS1_MOD::Execute(answer, QString()); }))
            << "the answer waited for the row the request held";
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.updated, 1);
        EXPECT_EQ(r.leftPaid, 1);
        EXPECT_EQ(State(9101), u"C/0/0/1/501"_s);
        EXPECT_EQ(State(9102), u"P/61/0/0/0"_s);
        const QStringList texts = ViewerTexts();
        EXPECT_TRUE(texts.contains(u"Renglón 1: el contra recibo 9101 de la sucursal 9, unidad 4, proveedor 4 está en "
                                   "la solicitud de pago 501; no se aplicó, revíselo."_s))
            << texts.join(u" | "_s).toStdString();
        EXPECT_EQ(messages, QStringList());
    }
}

// The request made by the program itself, then the answer: the whole request
// stands, nothing of it discounted.
TEST_P(HeldForPayment, TheAnswerAfterARequestDiscountsNothingOfIt)
{
    Exec({Insert({.number = 9101, .amount = "1500.50"}), Insert({.number = 9102, .amount = "200"})});
    ASSERT_TRUE(PVUENVSER_MOD::Execute(Request("1700.50"), kLetters));
    CloseViewers();
    const auto r = PVUDESCONTADOS1_MOD::Execute(Answer({9101, 9102}), QString());
    EXPECT_EQ(r.updated, 0);
    EXPECT_EQ(r.leftPaid, 2);
    EXPECT_EQ(State(9101), u"C/0/0/1/501"_s);
    EXPECT_EQ(State(9102), u"C/0/0/1/501"_s);
}

// A request whose contra-recibos are all held for payment, or that finds
// none left, is not made: no row, no letter, nothing marked; the clerk is
// told which ones were left and why, and that the request was not made. So
// also when the discount is held by another program while the request runs
// (it waits for it).
TEST_P(HeldForPayment, ARequestWithNothingLeftIsNotMade)
{
    const QString notMade = u"No se hizo la solicitud de pago 501: no quedó ningún contra recibo libre para su pago."_s;
    const struct {
        const char* name;
        QStringList rows;
        QString first;   // written before, or held while the request runs
        bool held;
        QStringList told;
    } cases[] = {
        {"all held",
         {Insert({.number = 9101, .publicas = 2}), Insert({.number = 9102, .cheque = 4444})},
         {},
         false,
         {u"El contra recibo 9101 está ofrecido al banco para su descuento; no se incluyó en la solicitud de pago 501.\n"
          "El contra recibo 9102 ya tiene registrado un pago al proveedor; no se incluyó en la solicitud de pago 501.\n"_s
          + notMade}},
        {"none left", {Insert({.number = 9101, .flag = 1, .request = 900})}, {}, false, {notMade}},
        {"discounted before", {Insert({.number = 9101, .amount = "1500.50"})}, Discount(9101), false, {notMade}},
        {"the discount held",
         {Insert({.number = 9101, .amount = "1500.50"})},
         Discount(9101),
         true,
         {u"El contra recibo 9101 está descontado al banco 61; no se incluyó en la solicitud de pago 501.\n"_s
          + notMade}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringList{u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s}
             + c.rows);
        const QString before = State(9101) + u' ' + State(9102);
        messages.clear();
        bool stored = true;
        const auto request = [&] { stored = PVUENVSER_MOD::Execute(Request("1700.50"), kLetters); };
        if (c.first.isEmpty())
            request();
        else
            EXPECT_TRUE(Race(c.held, c.first, request)) << "the request waited for the row the answer held";
        EXPECT_FALSE(stored);
        EXPECT_EQ(messages, c.told);
        EXPECT_EQ(RequestRow(501, u"tffolio"_s), QString());
        EXPECT_EQ(ViewerTexts(), QStringList());
        if (c.first.isEmpty())
            EXPECT_EQ(State(9101) + u' ' + State(9102), before);
        else
            EXPECT_EQ(State(9101), u"P/61/0/0/0"_s);
    }
}

// Every request procedure counts only the rows it marked: a row whose mark
// the write did not leave (the update matched nothing) stays out of the
// request, its amount not counted, named to the clerk; a mark the database
// refuses undoes the whole run (nothing marked, stored or printed) and says
// so; a request that takes nothing is not made. The services request, the
// maize request and the sending of maize lines to a branch.
TEST_P(HeldForPayment, ARequestCountsOnlyTheRowsItMarked)
{
    struct Writer {
        const char* name;
        QString table, column, secondRow, secondName, none;
        std::function<QStringList(bool requestedBefore)> rows;
        std::function<bool()> run;
        QString stored;   // documents and amount of what it stores
        std::function<QString()> marks;
    };
    const QString services = u"SELECT tfcorenumt || ' ' || CAST(tfactimpneto AS INTEGER) FROM ZEP.VENTAUTEM WHERE "
                             "tfsuccve = 9 AND tfuopcve = 4 AND tffolio = 501"_s;
    const QString sending = u"SELECT bkfacturas || ' ' || CAST(bkvuimporte AS INTEGER) FROM ZEP.BKVUNICATMP WHERE "
                            "SucCve = 9 AND UopCve = 4 AND bkvufolio = 501"_s;
    const auto lineMarks = [this] {
        return Peek(u"SELECT MIN(madocumento || ':' || maseleccion || '/' || mafolsolpag) || ' ' || "
                    "MAX(madocumento || ':' || maseleccion || '/' || mafolsolpag) FROM ZEP.MAIZ1 WHERE SucCve = 9"_s);
    };
    const single_window::PaymentRequest maize{.supplierRfc = kSouth, .chequeTotal = qv::Currency::fromText(u"300"_s),
                                              .branch = 9, .unit = 4, .bankNumber = 502, .chequeNumber = 501};
    const PMAENVMAIZSUC_MOD::Sending toBranch{.branch = 9, .unit = 4, .fromBranch = 9, .fromUnit = 4,
                                              .supplierRfc = kSouth, .bank = 72, .account = u"00999888777"_s,
                                              .callerTotal = qv::Currency::fromText(u"300"_s)};
    const Writer writers[] = {
        {"services", u"CONTRAR1"_s, u"Crfolsolpag"_s, u"NEW.CrNumCore = 9102"_s, u"el contra recibo 9102"_s,
         u"ningún contra recibo"_s,
         [](bool before) {
             return QStringList{Insert({.number = 9101, .amount = "100", .flag = before ? 1 : 0, .request = before ? 900 : 0}),
                                Insert({.number = 9102, .amount = "200", .flag = before ? 1 : 0, .request = before ? 900 : 0})};
         },
         [] { return PVUENVSER_MOD::Execute(Request("300"), kLetters); }, services,
         [this] { return State(9101) + u' ' + State(9102); }},
        {"maize", u"MAIZ1"_s, u"mafolsolpag"_s, u"NEW.madocumento = 'FM-2'"_s, u"la factura FM-2, renglón 1"_s,
         u"ninguna factura de maíz"_s,
         [](bool before) {
             return QStringList{MaizeLine("FM-1", "100", 1, before ? 1 : 0, before ? 900 : 0),
                                MaizeLine("FM-2", "200", 1, before ? 1 : 0, before ? 900 : 0)};
         },
         [&] { return PMAENVMAIZ_MOD::Execute(maize); }, services, lineMarks},
        {"sending", u"MAIZ1"_s, u"mafolsolpag"_s, u"NEW.madocumento = 'FM-2'"_s, u"la factura FM-2, renglón 1"_s,
         u"ninguna factura de maíz"_s,
         [](bool before) {
             return QStringList{MaizeLine("FM-1", "100", 3, before ? 1 : 0, before ? 900 : 0),
                                MaizeLine("FM-2", "200", 3, before ? 1 : 0, before ? 900 : 0)};
         },
         [&] {
             QString contract;
             return PMAENVMAIZSUC_MOD::Send(toBranch, 501, contract).stored;
         },
         sending, lineMarks},
    };
    enum FaultKind { Missed, Refused, NothingFree };
    for (const Writer& w : writers)
        for (const FaultKind fault : {Missed, Refused, NothingFree}) {
            SCOPED_TRACE(w.name);
            SCOPED_TRACE(fault == Missed ? "the mark matched nothing" : fault == Refused ? "the mark refused" : "nothing free");
            Exec(QStringList{u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.MAIZ1 WHERE SucCve = 9"_s,
                             u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
                             u"DELETE FROM ZEP.BKVUNICATMP WHERE SucCve = 9"_s}
                 + w.rows(fault == NothingFree));
            const QString before = w.marks();
            messages.clear();
            bool stored = false;
            if (fault == Missed) {
                const Fault f = LeaveUpdates(w.table, w.secondRow);
                stored = w.run();
            } else if (fault == Refused) {
                const Fault f = OneRowWith(w.table, w.column, 501);
                stored = w.run();
            } else {
                stored = w.run();
            }
            const QStringList letters = ViewerTexts();
            if (fault == Missed) {
                EXPECT_TRUE(stored);
                const QString first = w.table == u"CONTRAR1"_s ? u"9101."_s : u"FM-1."_s;
                EXPECT_EQ(Peek(w.stored), first + u" 100"_s);
                EXPECT_EQ(w.marks(), w.table == u"CONTRAR1"_s ? u"C/0/0/1/501 C/0/0/0/0"_s : u"FM-1:1/501 FM-2:0/0"_s);
                EXPECT_EQ(messages, QStringList{u"La base de datos no guardó la marca de la solicitud de pago 501 en %1; "
                                                "no se incluyó en ella."_s.arg(w.secondName)});
                EXPECT_FALSE(letters.isEmpty());
            } else {
                EXPECT_FALSE(stored);
                EXPECT_EQ(Peek(w.stored), QString());
                EXPECT_EQ(w.marks(), before);
                EXPECT_EQ(messages,
                          QStringList{fault == Refused
                                          ? u"No se guardó la solicitud de pago 501 (la marca en %1): ya existe un "
                                            "registro con esa llave; no se marcó ni se imprimió nada. Intente de "
                                            "nuevo."_s.arg(w.secondName)
                                          : u"No se hizo la solicitud de pago 501: no quedó %1 libre para su pago."_s.arg(
                                                w.none)});
                EXPECT_EQ(letters, QStringList());
            }
        }
}

// The answer's discount first (committed, or held by another program while
// the request runs: the request waits for it, and names it), then the
// request: the discounted contra-recibo stays out of it; the request holds
// and totals the other one.
TEST_P(HeldForPayment, TheRequestLeavesAContraReciboTheBankDiscounted)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the discount held" : "discounted before");
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
              Insert({.number = 9101, .amount = "1500.50"}), Insert({.number = 9102, .amount = "200"})});
        messages.clear();
        bool stored = false;
        EXPECT_TRUE(Race(held, Discount(9101), [&] { stored = PVUENVSER_MOD::Execute(Request("1700.50"), kLetters); }))
            << "the request waited for the row the answer held";
        CloseViewers();
        EXPECT_TRUE(stored);
        EXPECT_EQ(State(9101), u"P/61/0/0/0"_s);
        EXPECT_EQ(State(9102), u"C/0/0/1/501"_s);
        EXPECT_EQ(RequestRow(501, u"tfcorenumt"_s), u"9102."_s);
        EXPECT_EQ(RequestRow(501, u"tfactimpneto"_s).toDouble(), 200.0);
        // discounted before, it was never among the supplier's open ones
        EXPECT_EQ(messages, held ? QStringList{u"El contra recibo 9101 está descontado al banco 61; no se incluyó en "
                                               "la solicitud de pago 501."_s}
                                 : QStringList());
    }
}

// A request paid by cheque 778899 whose contra-recibo 9101 the bank
// discounted before the feedback (or while it runs, held by another program:
// the feedback waits for it): nothing of the request is applied, neither its
// other contra-recibo nor an invoice; the request stays with its cheque,
// named under "Terminado".
TEST_P(HeldForPayment, TheFeedbackKeepsARequestWithADiscountedContraRecibo)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the discount held" : "discounted before");
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
              u"DELETE FROM ZEP.FFACTURAS1 WHERE SucCve = 9"_s,
              Insert({.number = 9101, .amount = "1500.50", .flag = 1, .request = 501}),
              Insert({.number = 9102, .amount = "200", .flag = 1, .request = 501}), Invoice(9101), Invoice(9102),
              PaidRequest(501)});
        messages.clear();
        EXPECT_TRUE(Race(held, Discount(9101), [&] { qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(9, 4, 1), "the case checks what the run left in the tables and told the clerk"); }))
            << "the feedback waited for the row the answer held";
        EXPECT_EQ(State(9101), u"P/61/0/1/501"_s);
        EXPECT_EQ(State(9102), u"C/0/0/1/501"_s);
        EXPECT_EQ(InvoiceState(9101), u"C"_s);
        EXPECT_EQ(InvoiceState(9102), u"C"_s);
        EXPECT_EQ(RequestRow(501, u"tfactnuchek || '/' || tfactstatus"_s), u"778899/P"_s);
        EXPECT_EQ(messages, QStringList{u"Proceso de actualización de ventanilla Terminado...\nLa solicitud de pago "
                                        "501 (cheque 778899) no se aplicó y se conserva: el contra recibo 9101 está "
                                        "descontado al banco 61."_s});
    }
}

// Another program holds a contra-recibo of the request and the clerk gives up
// waiting: nothing is written and the clerk is told which request and
// contra-recibo stopped it, never "Terminado"; once it is let go the request
// is applied whole.
TEST_P(HeldForPayment, TheFeedbackThatCannotReadAContraReciboSaysSo)
{
    Exec({Insert({.number = 9101, .amount = "1500.50", .flag = 1, .request = 501}),
          Insert({.number = 9102, .amount = "200", .flag = 1, .request = 501}), Invoice(9101), Invoice(9102),
          PaidRequest(501)});
    {
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrUsuarioCap = 'OTRO' WHERE SucCve = 9 AND CrNumCore = 9101"_s),
                  0);
        const auto previous = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
        qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(9, 4, 1), "the case checks what the run left in the tables and told the clerk");
        qv::data::SetLockWaitHook(previous);
        other->rollback();
    }
    EXPECT_EQ(messages, QStringList{u"Proceso de actualización de ventanilla NO terminado: en la solicitud de pago "
                                    "501 no se pudo leer el contra recibo 9101 (lo ocupa otra sesión); no se aplicó "
                                    "ningún pago, intente de nuevo."_s});
    EXPECT_EQ(State(9101), u"C/0/0/1/501"_s);
    EXPECT_EQ(InvoiceState(9101), u"C"_s);
    EXPECT_EQ(RequestRow(501, u"tfactnuchek"_s), u"778899"_s);

    messages.clear();
    qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(9, 4, 1), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(messages, QStringList{u"Proceso de actualización de ventanilla Terminado..."_s});
    EXPECT_EQ(State(9101), u"P/0/778899/1/501"_s);
    EXPECT_EQ(State(9102), u"P/0/778899/1/501"_s);
    EXPECT_EQ(InvoiceState(9101), u"P"_s);
    EXPECT_EQ(RequestRow(501, u"tfactnuchek"_s), QString());   // applied and removed
}

// A request applied while one of its contra-recibos had no invoice to pay
// stays; the next run finds its contra-recibos paid by it (its cheque, or its
// transfer on its date), applies nothing again and removes it.
TEST_P(HeldForPayment, TheFeedbackRemovesARequestItAppliedBefore)
{
    for (const bool transfer : {false, true}) {
        SCOPED_TRACE(transfer ? "transfer" : "cheque");
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
              u"DELETE FROM ZEP.FFACTURAS1 WHERE SucCve = 9"_s,
              Insert({.number = 9101, .amount = "1500.50", .flag = 1, .request = 501}),
              Insert({.number = 9102, .amount = "200", .flag = 1, .request = 501}), Invoice(9101),
              PaidRequest(501, transfer)});
        const QString paid = transfer ? u"P/0/0/1/501"_s : u"P/0/778899/1/501"_s;
        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "the next run" : "the first run");
            messages.clear();
            qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(9, 4, 1), "the case checks what the run left in the tables and told the clerk");
            EXPECT_EQ(messages, QStringList{u"Proceso de actualización de ventanilla Terminado..."_s});
            EXPECT_EQ(State(9101), paid);
            EXPECT_EQ(State(9102), paid);
            EXPECT_EQ(InvoiceState(9101), u"P"_s);
            EXPECT_EQ(RequestRow(501, u"tffolio"_s), again ? QString() : u"501"_s);
        }
    }
}

// A pay or invoice update of the feedback that matched no row (the database
// left the row as it was) stops the run: nothing of it stays, the request
// keeps its cheque, and the clerk is told which request and contra-recibo,
// never "Terminado".
TEST_P(HeldForPayment, TheFeedbackWhosePaymentMatchedNoRowSaysSo)
{
    const struct {
        const char* name;
        QString table, where, what;
    } cases[] = {
        {"the contra-recibo's payment", u"CONTRAR1"_s, u"NEW.CrNumCore = 9102"_s, u"pagar el contra recibo 9102"_s},
        {"its invoices' payment", u"FFACTURAS1"_s, u"NEW.FactCR = 9102"_s,
         u"pagar las facturas del contra recibo 9102"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
              u"DELETE FROM ZEP.FFACTURAS1 WHERE SucCve = 9"_s,
              Insert({.number = 9101, .amount = "1500.50", .flag = 1, .request = 501}),
              Insert({.number = 9102, .amount = "200", .flag = 1, .request = 501}), Invoice(9101), Invoice(9102),
              PaidRequest(501)});
        messages.clear();
        {
            const Fault f = LeaveUpdates(c.table, c.where);
            qv::data::IgnoreStatus(PVUACTUAPAG_MOD::Execute(9, 4, 1), "the case checks what the run left in the tables and told the clerk");
        }
        EXPECT_EQ(messages, QStringList{u"Proceso de actualización de ventanilla NO terminado: en la solicitud de "
                                        "pago 501 no se pudo %1; no se aplicó ningún pago, intente de nuevo."_s
                                            .arg(c.what)});
        EXPECT_EQ(State(9101), u"C/0/0/1/501"_s);
        EXPECT_EQ(State(9102), u"C/0/0/1/501"_s);
        EXPECT_EQ(InvoiceState(9101), u"C"_s);
        EXPECT_EQ(InvoiceState(9102), u"C"_s);
        EXPECT_EQ(RequestRow(501, u"tfactnuchek || '/' || tfactstatus"_s), u"778899/P"_s);
    }
}

// The offer to the bank leaves out a contra-recibo in a request, paid to its
// supplier or discounted, named in its closing message and not marked; so
// also when the request's mark is held by another program while the file is
// made (it waits for it).
TEST_P(HeldForPayment, TheOfferLeavesAContraReciboHeldForPayment)
{
    const struct {
        const char* name;
        Cr held;
        QString why;
    } cases[] = {
        {"in a request", {.number = 9101, .flag = 1, .request = 501}, u"está en la solicitud de pago 501"_s},
        {"marked for a request", {.number = 9101, .flag = 1}, u"está marcado para una solicitud de pago"_s},
        {"a cheque recorded", {.number = 9101, .cheque = 4444}, u"ya tiene registrado un pago al proveedor"_s},
    };
    const auto check = [&](const PEXPORTANEGOCIABLES_MOD::Result& r, const QString& why) {
        EXPECT_TRUE(r.written);
        EXPECT_EQ(r.records, 1);
        EXPECT_TRUE(r.message.contains(u"contra recibo 9101 (%1)"_s.arg(why))) << r.message.toStdString();
        QFile f(dir.filePath(u"FB45.txt"_s));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString file = QString::fromLatin1(f.readAll());
        EXPECT_FALSE(file.contains(u"/9101|"_s)) << file.toStdString();
        EXPECT_TRUE(file.contains(u"/9102|"_s)) << file.toStdString();
        EXPECT_EQ(Peek(u"SELECT CrPublicas FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9101"_s), u"1"_s);
        EXPECT_EQ(Peek(u"SELECT CrPublicas FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9102"_s), u"2"_s);
    };
    const QString path = dir.filePath(u"FB45.txt"_s);
    const qv::Date sent = qv::Date::fromYmd(2026, 12, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, Insert(c.held), Insert({.number = 9102})});
        check(PEXPORTANEGOCIABLES_MOD::Execute(path, 45, sent, u"CAPTURA"_s, 7, 1), c.why);
    }
    SCOPED_TRACE("the request's mark held");
    Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, Insert({.number = 9101}), Insert({.number = 9102})});
    PEXPORTANEGOCIABLES_MOD::Result r;
    EXPECT_TRUE(Race(true, Requested(9101),
                     [&] { r = PEXPORTANEGOCIABLES_MOD::Execute(path, 45, sent, u"CAPTURA"_s, 7, 1); }))
        << "the offer waited for the row the request held";
    check(r, u"está en la solicitud de pago 501"_s);
}

// A contra-recibo offered to the bank stays out of a request, named, whether
// it was offered before or the offer's mark is held by another program while
// the request runs (it waits for it).
TEST_P(HeldForPayment, TheRequestLeavesAContraReciboOfferedToTheBank)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the offer held" : "offered before");
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
              Insert({.number = 9101, .amount = "1500.50"}), Insert({.number = 9102, .amount = "200"})});
        messages.clear();
        bool stored = false;
        EXPECT_TRUE(Race(held, u"UPDATE ZEP.CONTRAR1 SET CrPublicas = 2 WHERE SucCve = 9 AND CrNumCore = 9101"_s,
                         [&] { stored = PVUENVSER_MOD::Execute(Request("1700.50"), kLetters); }))
            << "the request waited for the row the offer held";
        CloseViewers();
        EXPECT_TRUE(stored);
        EXPECT_EQ(State(9101), u"C/0/0/0/0"_s);
        EXPECT_EQ(State(9102), u"C/0/0/1/501"_s);
        EXPECT_EQ(messages, QStringList{u"El contra recibo 9101 está ofrecido al banco para su descuento; no se "
                                        "incluyó en la solicitud de pago 501."_s});
    }
}

// A maize contra-recibo is paid on its lines: one whose line the maize
// feedback paid by cheque 778800, or that a maize request selected, is left
// by the answer and named, before or while the line's write is held by
// another program (the answer waits for it).
TEST_P(HeldForPayment, TheAnswerLeavesAMaizeContraReciboPaidOnItsLine)
{
    const struct {
        const char* name;
        QString line;
        QString why;
    } cases[] = {
        {"line paid", u"maestatu = 'P', ma_cheque = 778800"_s, u"ya tiene registrado un pago al proveedor"_s},
        {"line requested", u"maseleccion = 1, mafolsolpag = 601"_s, u"está en la solicitud de pago 601"_s},
    };
    for (const auto& c : cases)
        for (const bool held : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(held ? "the line's write held" : "written before");
            Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.MAIZ1 WHERE SucCve = 9"_s,
                  Insert({.rfc = kSouth, .number = 9105, .amount = "310", .type = 3, .publicas = 2}),
                  u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
                  "maconsecutivo, matidocumento, mafolsolpag, mamovto, maestatu, maseleccion, macorenume, ma_cheque) "
                  "VALUES ('CM-9', 9, 4, 1, 2, 1, 'FM-9105', 1, 1, 0, 'C', 'C', 0, 9105, 0)"_s});
            const QString answer = Answer({9105});
            PVUDESCONTADOS1_MOD::Result r;
            EXPECT_TRUE(Race(held, u"UPDATE ZEP.MAIZ1 SET %1 WHERE SucCve = 9 AND madocumento = 'FM-9105'"_s.arg(c.line),
                             [&] { r = PVUDESCONTADOS1_MOD::Execute(answer, QString()); }))
                << "the answer waited for the line held";
            EXPECT_EQ(r.updated, 0);
            EXPECT_EQ(r.leftPaid, 1);
            EXPECT_EQ(State(9105, kSouth), u"C/0/0/0/0"_s);
            const QStringList texts = ViewerTexts();
            EXPECT_TRUE(texts.contains(u"Renglón 1: el contra recibo 9105 de la sucursal 9, unidad 4, proveedor 2 %1; "
                                       "no se aplicó, revíselo."_s.arg(c.why)))
                << texts.join(u" | "_s).toStdString();
        }
    // an open line not selected: discounted
    Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.MAIZ1 WHERE SucCve = 9"_s,
          Insert({.rfc = kSouth, .number = 9105, .amount = "310", .type = 3, .publicas = 2}),
          u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
          "maconsecutivo, matidocumento, mafolsolpag, mamovto, maestatu, maseleccion, macorenume, ma_cheque) "
          "VALUES ('CM-9', 9, 4, 1, 2, 1, 'FM-9105', 1, 1, 0, 'C', 'C', 0, 9105, 0)"_s});
    EXPECT_EQ(PVUDESCONTADOS1_MOD::Execute(Answer({9105}), QString()).updated, 1);
    EXPECT_EQ(State(9105, kSouth), u"P/61/0/0/0"_s);
}

// The requests' grid refuses to delete a request whose cheque or transfer is
// recorded, naming it; one not yet paid is deleted after its question.
TEST_P(HeldForPayment, ARequestWithItsPaymentRecordedIsNotDeleted)
{
    single_window::RegisterPaymentQueryScreens();
    const struct {
        const char* name;
        QString row;
        QString refused;
    } cases[] = {
        {"cheque", PaidRequest(501), u"La solicitud de pago 501 tiene registrado el cheque 778899; no se puede "
                                     "eliminar."_s},
        {"transfer", PaidRequest(501, true), u"La solicitud de pago 501 tiene registrado su pago por transferencia; "
                                             "no se puede eliminar."_s},
        {"not paid", PaidRequest(501, false, "C"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s, c.row});
        single_window::TVENTAUTEM screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen.QVObjDsp(short(9), short(4), u"DEMO"_s, short(1));
        Pump();
        ASSERT_EQ(screen.GridTable(2)->rowCount(), 1);
        messages.clear();
        gridtest::Click(screen.GridView(2), 0, 1);
        QTest::mouseClick(screen.Button(u"Btn_delete"_s), Qt::LeftButton);
        Pump();
        if (c.refused.isEmpty()) {
            EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_EQ(RequestRow(501, u"tffolio"_s), QString());
        } else {
            EXPECT_EQ(messages.value(messages.size() - 1), c.refused) << messages.join(u'|').toStdString();
            EXPECT_EQ(RequestRow(501, u"tffolio"_s), u"501"_s);
        }
        screen.close();
        Pump();
    }
}

class HeldForPaymentAtOnce : public HeldForPayment {
protected:
    // Two programs run their writers (the worker's arguments after the
    // database) over the same contra-recibos at once: both stand at a gate
    // (the embedded database's write lock, or an advisory lock on the server)
    // until both wait at it, then go. What each operation gave, in order.
    std::vector<QStringList> AtOnce(const std::vector<QStringList>& writers)
    {
        const bool sqlite = GetParam() == zeptest::Engine::Sqlite;
        std::vector<QStringList> args;
        for (const QStringList& w : writers)
            args.push_back(QStringList{sqlite ? u"sqlite"_s : u"pg"_s, sqlite ? settings.sqlitePath : settings.connInfo}
                           + w);
        auto gate = OtherProgram();
        EXPECT_TRUE(gate);
        if (!gate)
            return {};
        EXPECT_EQ(gate->exec(sqlite ? u"BEGIN IMMEDIATE"_s : u"SELECT pg_advisory_lock(914300)"_s), 0);
        zeptest::Programs programs(u"held_worker"_s, args);
        EXPECT_TRUE(programs.Ready()) << programs.Problem().toStdString();
        programs.Go();
        if (sqlite) {
            EXPECT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
        } else {
            for (const QDeadlineTimer deadline(30000);;) {
                auto waiting = gate->prepare(u"SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT "
                                             "granted AND objid = 914300"_s);
                EXPECT_TRUE(waiting && waiting->execute({}) == 0) << gate->error().message.toStdString();
                if (!waiting || waiting->int64(0) >= qint64(writers.size()) || deadline.hasExpired())
                    break;
                QThread::msleep(2);
            }
        }
        const qint64 released = QDateTime::currentMSecsSinceEpoch();
        EXPECT_EQ(sqlite ? gate->rollback() : gate->exec(u"SELECT pg_advisory_unlock(914300)"_s), 0);
        EXPECT_TRUE(programs.Finish()) << programs.Problem().toStdString();
        if (sqlite)   // on the server the gate opens before the clock is read
            EXPECT_TRUE(programs.FirstOperationsInProgressAt(released)) << programs.Problem().toStdString();
        else
            EXPECT_TRUE(programs.Overlapped()) << programs.Problem().toStdString();
        std::vector<QStringList> gave;
        for (int p = 0; p < programs.Count(); ++p)
            gave.push_back(programs.Operations(p).empty() ? QStringList() : programs.Operations(p).front().gave);
        return gave;
    }
    int Count(const QString& where)
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND "_s + where).toInt();
    }
    static constexpr int kMany = 300;
    std::vector<int> Many() const
    {
        std::vector<int> numbers;
        for (int n = 0; n < kMany; ++n)
            numbers.push_back(9001 + n + (n >= 100 ? 10 : 0));   // 9101 .. 9110 left out
        return numbers;
    }
};

// The cheque request and the bank's answer of the same 300 contra-recibos in
// two programs at once: each contra-recibo ends in the request or discounted,
// never both; each program names what it left, and the request totals what
// it holds.
TEST_P(HeldForPaymentAtOnce, ARequestAndTheAnswerShareNoContraRecibo)
{
    QStringList rows;
    for (int n : Many())
        rows << Insert({.number = n});
    Exec(rows);
    const std::vector<QStringList> gave = AtOnce({{u"answer"_s, Answer(Many())}, {u"request"_s}});
    ASSERT_EQ(gave.size(), 2u);
    const int discounted = Count(u"CrBanco = 61 AND CrStatus = 'P'"_s);
    const int requested = Count(u"CrBandera = 1 AND Crfolsolpag = 501"_s);
    EXPECT_EQ(discounted + requested, kMany);
    EXPECT_EQ(Count(u"CrBanco <> 0 AND CrBandera <> 0"_s), 0);
    EXPECT_EQ(gave[0], (QStringList{QString::number(discounted), QString::number(requested)}));
    // a request that took nothing is not made
    EXPECT_EQ(gave[1], QStringList{requested > 0 ? u"1"_s : u"0"_s});
    EXPECT_EQ(RequestRow(501, u"tfactimpneto"_s).toDouble(), 100.0 * requested);
}

// The cheque feedback of request 501 and the bank's answer of its 300
// contra-recibos in two programs at once, whichever takes the first row, or
// with the answer holding them first (on the server the feedback starts once
// the answer holds the first row; embedded, one program writes at a time):
// every one is paid by the cheque with its invoice and none discounted; the
// answer names them all, the feedback ends "Terminado" and removes the
// request it applied.
TEST_P(HeldForPaymentAtOnce, TheFeedbackAndTheAnswerPayEachContraReciboOnce)
{
    for (const char* feedback : {"feedback", "late-feedback"}) {
        SCOPED_TRACE(feedback);
        if (feedback == std::string_view("late-feedback") && GetParam() == zeptest::Engine::Sqlite)
            continue;
        QStringList rows{u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = 9"_s, u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = 9"_s,
                         u"DELETE FROM ZEP.FFACTURAS1 WHERE SucCve = 9"_s, PaidRequest(501)};
        for (int n : Many())
            rows << Insert({.number = n, .flag = 1, .request = 501}) << Invoice(n);
        Exec(rows);
        const std::vector<QStringList> gave =
            AtOnce({{u"answer"_s, Answer(Many())}, {QString::fromLatin1(feedback)}});
        ASSERT_EQ(gave.size(), 2u);
        EXPECT_EQ(Count(u"CrBanco <> 0"_s), 0);
        EXPECT_EQ(Count(u"CrStatus = 'P' AND CrNuche = 778899"_s), kMany);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE SucCve = 9 AND Fstatus = 'P'"_s).toInt(), kMany);
        EXPECT_EQ(gave[0], (QStringList{u"0"_s, QString::number(kMany)}));
        EXPECT_EQ(gave[1], QStringList{u"done"_s});
        EXPECT_EQ(RequestRow(501, u"tffolio"_s), QString());
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, HeldForPayment, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, HeldForPaymentAtOnce, zeptest::BothEngines(), zeptest::EngineName);
