// The ZAVOD assignment of a single-window contra-recibo on both engines:
// the automatic check of the voucher (RFC, CFDI, amount, budget item), the
// writes that only an open, unpublished contra-recibo takes, the portal told
// after the commit, and the assignment screen as a clerk fills it.
#include "tests/support/WaitWindow.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"

#include "single_window/payment/PVUASIGNACEGAP_MOD.h"
#include "single_window/payment/WVUPONECEGAP.h"
#include "single_window/payment/WVUSELECCCR.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/FormDecl.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <optional>

using namespace Qt::StringLiterals;
namespace Z = PVUASIGNACEGAP_MOD;

namespace {

const QString kRfc = u"LIM880808KL3"_s;
const QString kDone = u"La asignación del número de zavod termino satisfactoriamente…"_s;
const QString kInvalid = u"El número de zavod no es valido. Por favor, intente de nuevo con un número de zavod valido  ...."_s;
const QString kOtherRfc = u"El RFC del contra recibo es Diferente al RFC del ZAVOD"_s;
const QString kOtherAmount = u"El Importe del Contra Recibo es Diferente al Importe del ZAVOD"_s;

qv::Currency C(const char* text) { return qv::Currency::fromText(QString::fromLatin1(text)); }

TEST(ZavodAssignmentRules, ContraReciboType)
{
    const zeptest::TestSettings settings(u"[UPELDORIX]\nZavodType3Users=ANA,  TESORERO ,\n"_s);
    const struct {
        short branch;
        const char16_t* user;
        short type;
    } cases[] = {{20, u"ANA", 4}, {21, u"NADIE", 4}, {5, u"ANA", 3}, {5, u"  ANA ", 3}, {5, u"TESORERO", 3},
                 {5, u"ana", 0}, {5, u"", 0}, {19, u"NADIE", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Z::ContraReciboType(c.branch, QString::fromUtf16(c.user)), c.type)
            << c.branch << ' ' << QString::fromUtf16(c.user).toStdString();
}

TEST(ZavodAssignmentRules, TopBudgetItem)
{
    using M = QList<Z::Movement>;
    const struct {
        M movements;
        int top;
    } cases[] = {
        {M{{211, C("500")}, {211, C("300")}, {351, C("800")}}, 211},   // a tie keeps the earlier entry
        {M{{211, C("500")}, {351, C("600")}, {211, C("200")}}, 351},   // an item again starts a new entry
        {M{{351, C("100")}, {211, C("300.01")}}, 211},
        {M{{211, C("0")}, {351, C("-5")}}, 0},
        {M{}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Z::TopItem(c.movements), c.top);
}

TEST(ZavodAssignmentRules, PortalReportCarriesElevenAttributesAndTheDayAsWritten)
{
    const QString xml = Z::Report({{.uuid = u"U-1"_s, .date = QDate(2026, 11, 5), .contraRecibo = 101,
                                    .branch = 1, .unit = 2}},
                                  2026);
    EXPECT_TRUE(xml.contains(u"<Poliza UUID=\"U-1\" TIPO=\"8\" POLIZA=\"0\" FECHA=\"05/11/2026\" CONTRARECIBO=\"101\" "
                             "ZAVOD=\"0\" ESTADOPROC=\"1\" SUCURSAL=\"1\" UNIDAD=\"2\" ALMACEN=\"0\" ANIO=\"2026\"/>"_s))
        << xml.toStdString();
    EXPECT_TRUE(Z::Report({}, 2026).contains(u"<Polizas/>"_s)) << Z::Report({}, 2026).toStdString();
}

class ZavodAssignment : public zeptest::ScreenTest {
protected:
    ZavodAssignment()
        : ScreenTest({.resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.MAIZ1"_s, u"ZEP.CPPROVEEDORES"_s,
                                      u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"CATALOGOS.PARTIDA"_s,
                                      u"CFD.CFDI"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        settings_.emplace(u"[UPELDORIX]\nZavodType3Users=ANA\n"_s);
        // Contra-recibo 101 open; 102 paid; 103 published; the supplier a maize one.
        Exec({ContraRecibo(101, "C", "0001-01-01", "1160.01"), ContraRecibo(102, "P", "0001-01-01", "10"),
              ContraRecibo(103, "C", "2026-10-01", "10"),
              Invoice("F-1", 101, "C", "U-1"), Invoice("F-2", 101, "P", "U-2"), Invoice("F-3", 102, "C", "U-3"),
              Invoice("F-4", 103, "C", "U-4"), Invoice("F-9", 104, "C", "U-9"),
              MaizeLine("M-1", 101, "C"), MaizeLine("M-2", 101, "P"),
              u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum) VALUES (2, '%1', 2, "
              "10000)"_s.arg(kRfc),
              u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTPUB, CAPITCVE) VALUES (2026, 211, 1, 2000)"_s,
              u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTPUB, CAPITCVE) VALUES (2025, 351, 0, 3000)"_s,
              // Voucher 77: two headers share the definitive folio; the total is 1,160.99.
              Header(7001, 12, 77), Header(7002, 4, 77), Header(7003, 12, 78),
              Movement(7001, 12, 1, 211, "400", "100", u"lim880808kl3 "_s),
              Movement(7001, 12, 2, 211, "300", "0", u"OTR770707AA1"_s),
              Movement(7002, 4, 1, 351, "360.99", "0", u"OTR770707AA1"_s),
              // Voucher 78 names another supplier only.
              Movement(7003, 12, 1, 351, "1160", "0", u"CFD990101AB1"_s)});
    }
    void TearDown() override
    {
        day_.reset();
        settings_.reset();
        ScreenTest::TearDown();
    }
    static QString ContraRecibo(int number, const char* status, const char* published, const char* amount)
    {
        return u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrStatus, Crpublicado, CrImpNetoFact, "
               "CrNoZAVOD, Crpartida, Crcapitulo, CrPubban, CrTipoCR, CrPublicas, CrFecha) VALUES (1, 1, '%1', %2, "
               "'%3', '%4 00:00:00', %5, 0, 0, 0, 0, 0, 0, '2026-11-20 00:00:00')"_s.arg(kRfc)
            .arg(number)
            .arg(QString::fromLatin1(status), QString::fromLatin1(published), QString::fromLatin1(amount));
    }
    static QString Invoice(const char* number, int contraRecibo, const char* status, const char* uuid)
    {
        return u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FactCR, Fstatus, "
               "FFolioFiscal, FechaFact, FCEGAP, FTipoCR) VALUES (1, 1, '%1', '%2', 1, %3, '%4', '%5', "
               "'2026-11-05 00:00:00', 0, 0)"_s.arg(kRfc, QString::fromLatin1(number))
            .arg(contraRecibo)
            .arg(QString::fromLatin1(status), QString::fromLatin1(uuid));
    }
    static QString MaizeLine(const char* document, int contraRecibo, const char* status)
    {
        return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
               "maconsecutivo, matidocumento, maestatu, macorenume, macegap) VALUES ('CM-1', 1, 1, 1, 10000, 1, '%1', "
               "1, 1, '%2', %3, 0)"_s.arg(QString::fromLatin1(document), QString::fromLatin1(status))
            .arg(contraRecibo);
    }
    static QString Header(int folio, int type, int definitive)
    {
        return u"INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGFOLIODEF) VALUES (1, 1, "
               "2026, %1, %2, %3)"_s.arg(folio)
            .arg(type)
            .arg(definitive);
    }
    static QString Movement(int folio, int type, int consec, int item, const char* amount, const char* vat,
                            const QString& rfc)
    {
        return u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, CGMPARTCVE, "
               "CGMIMPORTE, CGMIMPORTEIVA, CGMFACTRFC) VALUES (1, 1, 2026, %1, %2, %3, %4, %5, %6, '%7')"_s.arg(folio)
            .arg(type)
            .arg(consec)
            .arg(item)
            .arg(QString::fromLatin1(amount), QString::fromLatin1(vat), rfc);
    }
    static Z::Assignment Automatic(int contraRecibo, int zavod, const char* amount = "1160.01")
    {
        return {.branch = 1, .unit = 1, .rfc = u" "_s + kRfc, .contraRecibo = contraRecibo, .zavod = zavod,
                .mode = 1, .year = 2026, .amount = C(amount), .user = u"ANA"_s};
    }
    QString Cr(int number)
    {
        return Peek(u"SELECT CrNoZAVOD || '/' || Crpartida || '/' || Crcapitulo || '/' || CrPubban || '/' || CrTipoCR "
                    "|| '/' || CrPublicas FROM ZEP.CONTRAR1 WHERE CrNumCore = %1"_s.arg(number));
    }
    QString Inv(const char* number)
    {
        return Peek(u"SELECT FCEGAP || '/' || FTipoCR FROM ZEP.FFACTURAS1 WHERE FactNumero = '%1'"_s.arg(
            QString::fromLatin1(number)));
    }
    QString Line(const char* document)
    {
        return Peek(u"SELECT macegap FROM ZEP.MAIZ1 WHERE madocumento = '%1'"_s.arg(QString::fromLatin1(document)));
    }
    std::optional<zeptest::TestSettings> settings_;
    std::optional<zeptest::FixedDay> day_;   // the run's day, when a test fixes one
};

// Voucher 77 of two headers names the supplier (trimmed, any case): the
// contra-recibo, its open invoice and its open maize line take the ZAVOD, the
// item of the largest amount (211: 700 against 360.99) with its chapter, type
// 3; the portal learns the open invoice after the commit. The same voucher
// again while the portal fails: the assignment stays, the failure is shown
// with the client's error, and success follows.
TEST_P(ZavodAssignment, AutomaticAssignmentWritesTheOpenContraReciboAndTellsThePortal)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    Z::Execute(Automatic(101, 77));
    EXPECT_EQ(messages, QStringList{kDone + u' '});
    EXPECT_EQ(Cr(101), u"77/211/2000/1/3/1"_s);
    EXPECT_EQ(Inv("F-1"), u"77/3"_s);
    EXPECT_EQ(Inv("F-2"), u"0/0"_s);   // paid: kept
    EXPECT_EQ(Inv("F-3"), u"0/0"_s);   // another contra-recibo
    EXPECT_EQ(Line("M-1"), u"77"_s);   // supplier 10000 is a maize one
    EXPECT_EQ(Line("M-2"), u"0"_s);
    ASSERT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 1);
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).at(0).toObject().value(u"Strxml"_s).toString(),
              Z::Report({{.uuid = u"U-1"_s, .date = QDate(2026, 11, 5), .contraRecibo = 101, .branch = 1, .unit = 1}},
                        2026));

    messages.clear();
    Exec({u"UPDATE ZEP.CPPROVEEDORES SET CPprovnum = 10001"_s, u"UPDATE ZEP.MAIZ1 SET macegap = 0"_s,
          u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0"_s});
    sim.Fault(zeptest::Simulator::Polizas);
    Z::Execute(Automatic(101, 77));
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].contains(u"U-1"_s) && messages[0].contains(u"no lo registró"_s))
        << messages[0].toStdString();
    EXPECT_EQ(messages[1], kDone + u' ');
    EXPECT_EQ(Cr(101), u"77/211/2000/1/3/1"_s);
    EXPECT_EQ(Line("M-1"), u"0"_s);   // supplier 10001: no maize lines
}

// The voucher's own checks: another supplier is refused (two messages,
// nothing written), unless the last movement's RFC is that of one of the
// contra-recibo's CFDI; a total whose whole part differs only warns.
TEST_P(ZavodAssignment, TheVoucherMustNameTheSupplier)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    const struct {
        int zavod;
        const char* amount;
        bool cfdi;   // the CFDI of F-1 issued by the voucher's last RFC
        QStringList shown;
        const char16_t* written;
    } cases[] = {
        {78, "1160.01", false, {kOtherRfc, kInvalid}, u"0/0/0/0/0/0"},
        {99, "1160.01", false, {kOtherRfc, kInvalid}, u"0/0/0/0/0/0"},   // no such voucher
        {78, "1160.99", true, {kDone + u' '}, u"78/351/0/0/3/1"},       // item not in the catalog
        {77, "1161.00", false, {kOtherAmount, kDone + u' '}, u"77/211/2000/1/3/1"},
        {77, "1160.00", false, {kDone + u' '}, u"77/211/2000/1/3/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zavod);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, Crpartida = 0, Crcapitulo = 0, CrPubban = 0, CrTipoCR = 0, "
              "CrPublicas = 0"_s,
              u"UPDATE ZEP.FFACTURAS1 SET FCEGAP = 0, FTipoCR = 0"_s, u"DELETE FROM CFD.CFDI"_s});
        if (c.cfdi)
            Exec({u"INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC) VALUES ('U-1', 'cfd990101ab1')"_s});
        messages.clear();
        Z::Execute(Automatic(101, c.zavod, c.amount));
        EXPECT_EQ(messages, c.shown);
        EXPECT_EQ(Cr(101), QString::fromUtf16(c.written));
        EXPECT_EQ(Inv("F-1"), c.shown.last() == kInvalid ? u"0/0"_s : u"%1/3"_s.arg(c.zavod));
    }
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 3);
}

// Only an existing contra-recibo in "C" without publication takes the
// ZAVOD; otherwise not even its invoices or lines do, nothing is reported to
// the portal and no success is told.
TEST_P(ZavodAssignment, NothingIsWrittenUnlessTheContraReciboIsOpen)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    Exec({u"UPDATE ZOZIDIZER3.CEGAPMOVTOS SET CGMFACTRFC = '%1'"_s.arg(kRfc)});
    const struct {
        int contraRecibo;
        short mode;
        const char* invoice;
    } cases[] = {{102, 1, "F-3"}, {103, 1, "F-4"}, {104, 1, "F-9"}, {102, 2, "F-3"}, {103, 2, "F-4"},
                 {104, 2, "F-9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contraRecibo * 10 + c.mode);
        messages.clear();
        Z::Assignment a = Automatic(c.contraRecibo, 77, "10");
        a.mode = c.mode;
        a.item = 211;
        Z::Execute(a);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().contains(u"no se asignó"_s)) << messages.last().toStdString();
        EXPECT_FALSE(messages.contains(kDone) || messages.contains(kDone + u' '));
        EXPECT_EQ(Inv(c.invoice), u"0/0"_s);
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CONTRAR1 WHERE CrNoZAVOD <> 0 OR CrPublicas <> 0"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE macegap <> 0"_s), u"0"_s);
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0);
}

// A contra-recibo another program is changing is left to it: nothing of the
// assignment is written, its invoices included, and the clerk is told.
TEST_P(ZavodAssignment, AContraReciboHeldElsewhereIsLeftToIt)
{
    const auto previous = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 5 WHERE CrNumCore = 101"_s), 0);
    Z::Assignment a = Automatic(101, 55);
    a.mode = 2;
    a.item = 211;
    Z::Execute(a);
    ASSERT_EQ(other->commit(), 0);
    other.reset();
    qv::data::SetLockWaitHook(previous);
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].contains(u"Otro usuario está modificando el contra recibo 101"_s))
        << messages[0].toStdString();
    EXPECT_EQ(Cr(101), u"5/0/0/0/0/0"_s);
    EXPECT_EQ(Inv("F-1"), u"0/0"_s);
    EXPECT_EQ(Line("M-1"), u"0"_s);
}

// Another program writes the contra-recibo's open invoice, or its open maize
// line, and does not commit; the assignment meets it through the program's
// own "Registro ocupado" window and the clerk presses its "Cancelar": the
// window is not shown again, nothing of the assignment stays (the contra-
// recibo's ZAVOD undone with it), and the clerk is told what another program
// writes, not left without a word. On the embedded engine the other program
// holds the whole database: the contra-recibo's own read finds it held at
// once, without a window, and says so.
TEST_P(ZavodAssignment, AnInvoiceOrLineHeldElsewhereGivesTheAssignmentUpAndSaysSo)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const struct {
        const char* held;
        const char* what;
    } cases[] = {{"UPDATE ZEP.FFACTURAS1 SET FFolioFiscal = FFolioFiscal WHERE FactNumero = 'F-1'", "las facturas"},
                 {"UPDATE ZEP.MAIZ1 SET maestatu = maestatu WHERE madocumento = 'M-1'", "las líneas de maíz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QString::fromLatin1(c.held)), 0) << other->error().message.toStdString();
        messages.clear();
        Z::Assignment a = Automatic(101, 55);
        a.mode = 2;
        a.item = 211;
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            Z::Execute(a);
            ASSERT_EQ(window.Shown(), server ? 1 : 0) << messages.join(u'|').toStdString();
            if (server) {
                ASSERT_GE(window.SinceCancel(), 0) << "the clerk pressed Cancelar";
                EXPECT_LT(window.SinceCancel(), 1000) << "the assignment went on after the clerk gave up";
            }
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(messages, QStringList{server ? u"Otro usuario está modificando %1 del contra recibo 101: no se asignó "
                                                 "el número de zavod."_s.arg(QString::fromUtf8(c.what))
                                               : u"Otro usuario está modificando el contra recibo 101: no se asignó el "
                                                 "número de zavod."_s});
        EXPECT_EQ(Cr(101), u"0/0/0/0/0/0"_s);
        EXPECT_EQ(Inv("F-1"), u"0/0"_s);
        EXPECT_EQ(Line("M-1"), u"0"_s);
    }
}

// The screen as the clerk fills it: the contra-recibo shown, the year the
// server's, a ZAVOD number required; in December "Manual" takes a budget
// item of the contra-recibo's year only, shows its chapter and assigns it
// without the portal; outside December and January the mode stays automatic.
TEST_P(ZavodAssignment, TheScreenChecksWhatItCanAndHandsTheAssignmentOn)
{
    single_window::RegisterZavodAssignmentScreens();
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::WVUPONECEGAP::Declaration()), QStringList());
    EXPECT_EQ(qv::screens::CheckDeclaration(single_window::WVUSELECCCR::Panel()), QStringList());
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    const auto open = [&](single_window::WVUPONECEGAP& s) {
        s.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short b = 1, u = 1;
        QString r = kRfc, name = u"Limpieza industrial"_s, user = u"OTRO"_s;
        int supplier = 10000, number = 101;
        qv::Date date = qv::Date::fromYmd(2026, 11, 20, 10, 30);
        qv::Currency amount = C("1160.01");
        s.QVObjDsp(b, u, r, supplier, name, number, date, amount, user);
        Pump();
    };

    day_.emplace(QDate(2026, 3, 10));
    {
        single_window::WVUPONECEGAP screen;
        open(screen);
        EXPECT_EQ(screen.Values().TextOf(u"edtQVVCPprovnombre"_s), u"LIMPIEZA INDUSTRIAL"_s);
        EXPECT_EQ(screen.Values().DateOf(u"edtQVVCrFecha"_s), qv::Date::fromYmd(2026, 11, 20));
        EXPECT_EQ(screen.Values().WholeOf(u"edtQVVCgayo"_s), 2026);   // the year of the run's day
        EXPECT_FALSE(screen.Values().RadioButton(u"radQVVZavod"_s, 2)->isEnabled());
        EXPECT_FALSE(screen.Control(u"edtQVVPartcve"_s)->isEnabled());
        zeptest::Press(&screen, u"Btn_enter"_s);
        Pump();
        EXPECT_EQ(messages, QStringList{u"Debe capturar un número de Zavod para poder continuar..."_s});
        EXPECT_TRUE(screen.isOpen());
        screen.Unload();
        Pump();
    }

    day_.emplace(QDate(2026, 12, 19));
    single_window::WVUPONECEGAP screen;
    open(screen);
    messages.clear();
    zeptest::Type(&screen, u"edtQVVCgayo"_s, u"2026"_s);
    zeptest::Type(&screen, u"edtQVVCgFolioDef"_s, u"55"_s);
    QWidget* manual = screen.Values().RadioButton(u"radQVVZavod"_s, 2);
    ASSERT_TRUE(manual->isEnabled());
    QTest::mouseClick(manual, Qt::LeftButton);
    Pump();
    ASSERT_TRUE(screen.Control(u"edtQVVPartcve"_s)->isEnabled());
    zeptest::Type(&screen, u"edtQVVPartcve"_s, u"351"_s);   // in the catalog for 2025 only
    zeptest::Press(&screen, u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(messages,
              QStringList{u"Debe capturar un número de partida presupuestal valido para poder continuar..."_s});
    EXPECT_TRUE(screen.isOpen());
    messages.clear();
    zeptest::Type(&screen, u"edtQVVPartcve"_s, u"211"_s);
    zeptest::Press(&screen, u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(messages, QStringList{kDone});
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(Cr(101), u"55/211/2000/1/0/1"_s);
    EXPECT_EQ(Inv("F-1"), u"55/0"_s);
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0);   // manual: the portal is not told
}

INSTANTIATE_TEST_SUITE_P(Engines, ZavodAssignment, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
