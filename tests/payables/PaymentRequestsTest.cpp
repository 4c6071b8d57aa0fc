// The payment vouchers of the payment requests on both engines, against the
// services simulator: a central supplier's request with one contra-recibo of
// two delivery-note lines (1,000.00 + 160.00 VAT with a UUID, 200.00 without),
// a branch supplier's, a financial institution's, and the change of payment
// kind; then the voucher rules themselves.

#include "tests/support/Programs.h"
#include "tests/support/Refusal.h"
#include "tests/support/SiteIsolation.h"
#include "tests/support/Simulator.h"
#include "tests/support/SoapFailureCases.h"
#include "tests/support/StampingTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "payables/payment_requests/PCEGAPINSTITUCIONESANVO_MOD.h"
#include "payables/payment_requests/PCEGAPPAGONACIONALSUCS_MOD.h"
#include "payables/payment_requests/PCEGAPPAGONACIONAL_MOD.h"
#include "payables/payment_requests/PCPMODPAGOTEMP_MOD.h"
#include "payables/payment_requests/WCPTEMPORAL.h"
#include "common/zavod/raridevodizido_FolioZavodNacional_WS.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"
#include "runtime/net/SOAPParm_mod.h"

#include "security/SecurityProgram.h"
#include "runtime/data/IgnoreStatus.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <memory>

using namespace payables::payment_requests;
using namespace Qt::StringLiterals;
using zeptest::Sim;

namespace {

// Makes payment vouchers from rows it inserts itself and checks what a run leaves: header, lines,
// request marks, service calls and opened pages. The fixture empties the tables, has the folio
// service start at 345 and builds a request (PROVTEM), its contra-recibos (CORE1) and their lines
// (CARGA1), tied together by supplier, request number and contra-recibo number. SetUp runs once
// per test, so a test that loops over cases cleans tables, simulator and opened pages itself. The
// plain tests at the end call the rule functions and the folio client without the fixture.
const QString kFolioService = u"folio_zavod_nacional"_s;
constexpr std::int32_t kSupplier = 9901;
// Request() stores this number as text with a blank on either side (' 4401 ' in tperiodo),
// ContraRecibo() as a plain number in coresolicitud. A run that pairs the two therefore has to
// read the padded text as a number.
constexpr std::int32_t kRequest = 4401;

// The year the program reads from the run's clock (the same reading, not the system date).
int Year() { return qv::clock::Today().year(); }
// The day that Request() writes to tfechpag and ContraRecibo() to corevennafin. Taking the year
// from the same clock keeps the three equal in whatever year the tests run.
qv::Date PayDay() { return qv::Date::fromYmd(Year(), 12, 18); }

// The base fixture's messages and opened gather over a whole test. A test that judges a later run
// by them has to clear them first, or it counts what an earlier run showed or opened.
class PaymentRequests : public zeptest::StampingTest {
protected:
    PaymentRequests()
        : StampingTest({.demo = true,
                        .resetTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZEP.PROVTEM"_s,
                                        u"ZEP.CARGA1"_s, u"ZEP.CORE1"_s, u"ZEP.AJUSTE1"_s,
                                        u"ZEP.CPCONCEPTOS"_s}},
                       {u"Default"_s, u"Finanzas"_s},
                       {{u"zavod_print"_s, u"zavod.zep.test"_s}, {u"zavod_print_qa"_s, u"zavodqa.zep.test"_s}})
    {
    }

    void SetUp() override
    {
        StampingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The simulator is shared with the other tests. Answer() puts a service back to its normal
        // replies and Clear() forgets its recorded calls, so neither a fault nor a call count left
        // by an earlier test reaches this one.
        for (const QString& s : {kFolioService, u"penalties"_s, u"zavod_print"_s}) {
            Sim().Answer(s);
            Sim().Clear(s);
        }
        // The tests write 345 as a literal in the folio, the portal text and the print address.
        // The service counts on from its first folio, so a loop that needs 345 again for its next
        // case repeats this call.
        Sim().Behave(kFolioService, u"answer"_s, {{u"first"_s, 345}});
        qv::security::Session::Start(u"CAPTURA"_s);
        // Each test brings its own requests, contra-recibos and lines, and
        // counts the vouchers it makes: the demo's vouchers are set aside.
        Exec({u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s,
              u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown also when SetUp returned early on a failure, so End() can be
        // reached without the Start() of this fixture having run.
        qv::security::Session::End();
        StampingTest::TearDown();
    }

    // A request of the supplier with origin branch and unit, and its row's own branch and unit.
    void Request(short branch, short unit, short provcls, const char* iden, const char* ttipo,
                 std::int32_t supplier = kSupplier, const char* bank = "BANORTE")
    {
        // %1 and %2 each appear twice, so the row's own place and its origin are the same. A test
        // that needs them apart updates tsuccveorig and tuopcverig afterwards, as the
        // institution's cases do: row of 7/1, origin 1/1. The amount is fixed at 1360.00 and
        // tprefolio starts at 0, which the tests read as having no voucher.
        Exec({QStringLiteral("INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, "
                             "tprovnom, tcoreiden, tperiodo, timporcr, tfechpag, tprovbco, tprovcta, tnumcbe, tclave, "
                             "tstatus, ttipo, tprefolio, tprovayo) VALUES (%1, %2, %1, %2, %3, %4, 'ABARROTES DEL "
                             "NORTE', '%5', ' %6 ', 1360.00, '%7-12-18 00:00:00', '%8', '0123456789', "
                             "'012345678901234567', 'PM', 0, '%9', 0, 0)")
                  .arg(branch)
                  .arg(unit)
                  .arg(provcls)
                  .arg(supplier)
                  .arg(QLatin1String(iden))
                  .arg(kRequest)
                  .arg(Year())
                  .arg(QLatin1String(bank), QLatin1String(ttipo))});
    }
    // A contra-recibo of the request, marked for payment.
    void ContraRecibo(short branch, short unit, std::int32_t number, const char* iden, const char* status = "C",
                      double total = 1360.00, std::int32_t bank = 0)
    {
        // A bank other than 0 also changes the owner of the row. ContraRecibo(1, 1, 700, "C", "P",
        // 900.00, 3) gives a contra-recibo of supplier 1 with corebanco 3, while the default bank
        // 0 gives one of supplier 9901. corecegappaga starts at 0, and the tests take a value
        // other than 0 as the mark of a voucher.
        Exec({QStringLiteral("INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, "
                             "corestat, corepaga, coreiden, coresolicitud, coreieps, coreajufolio, coreimtot, "
                             "corebanco, corevennafin, corefrxs, corecegappaga) VALUES (%1, %2, %3, 1, %4, 50, %5, "
                             "'%6', 'S', '%7', %8, 0, 0, %9, %10, '%1-12-18 00:00:00', '%1-11-23 00:00:00', 0)")
                  .arg(Year())
                  .arg(branch)
                  .arg(unit)
                  .arg(bank == 0 ? kSupplier : 1)
                  .arg(number)
                  .arg(QLatin1String(status), QLatin1String(iden))
                  .arg(kRequest)
                  .arg(total, 0, 'f', 2)
                  .arg(bank)});
    }
    void NoteLine(short branch, short unit, std::int32_t cr, std::int32_t note, double amount, double vat,
                  const char* uuid, const char* iden)
    {
        // cr has to be the corenume of a contra-recibo inserted with ContraRecibo(), since crecib
        // carries the link between the two. The fixed values are chosen to be found again in the
        // voucher line: item 21101 in CGMPARTCVE, invoice A1234 in CGMFACTFOLIO, 77 in
        // CgmFolioCECOPRE. A uuid of one blank stands for a line without one.
        Exec({QStringLiteral("INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, "
                             "notent, linea, imprne, ivarne, impieps, impcen, factur, fchrne, facfec, facven, crecib, "
                             "status1, tipago, parpre, pedido, FacturUUID, rnececopre, rnenedoctopena) VALUES (%1, %2, "
                             "%3, 1, %4, 'A01', 1, %5, 1, %6, %7, 0, 0, 'A1234', '%1-11-23 00:00:00', "
                             "'%1-11-23 00:00:00', '%1-12-18 00:00:00', %8, 'I', '%9', 21101, 'P-55', '%10', 77, "
                             "'PEN-1')")
                  .arg(Year())
                  .arg(branch)
                  .arg(unit)
                  .arg(kSupplier)
                  .arg(note)
                  .arg(amount, 0, 'f', 2)
                  .arg(vat, 0, 'f', 2)
                  .arg(cr)
                  .arg(QLatin1String(iden), QLatin1String(uuid))});
    }
    void Supplier()
    {
        // PROV is not among the tables the constructor names for resetting, so the supplier is
        // deleted before it is inserted and a repeated call leaves one row. Its provrfc comes back
        // as CGMFACTRFC of the voucher lines, and the area 10 set for 1/1 as their CGMAREACVE.
        Exec({QStringLiteral("DELETE FROM ZEP.PROV WHERE provnum = %1").arg(kSupplier),
              QStringLiteral("INSERT INTO ZEP.PROV (provcls, provnum, provrfc) VALUES (1, %1, 'ANO900101AB1')")
                  .arg(kSupplier)});
        Area(1, 1, 10);
    }
    void Area(short branch, short unit, int area)
    {
        // CONTROL2 is not reset between tests either. Deleting the place first makes a second call
        // replace the area instead of adding a second row for the same place.
        Exec({QStringLiteral("DELETE FROM ZEP.CONTROL2 WHERE crempres = %1 AND crsucurs = %2 AND cralmace = 0")
                  .arg(branch)
                  .arg(unit),
              QStringLiteral("INSERT INTO ZEP.CONTROL2 (crempres, crsucurs, cralmace, ap) VALUES (%1, %2, 0, %3)")
                  .arg(branch)
                  .arg(unit)
                  .arg(area)});
    }
    // The central fixture: the request and its contra-recibo 500 of two lines.
    void Central(const char* ttipo = "L")
    {
        // The amounts agree with each other: 1,000.00 + 160.00 VAT + 200.00 = 1,360.00, which is
        // both the request's timporcr and the default total of contra-recibo 500. A change to one
        // of the lines has to be carried to the totals.
        Supplier();
        Request(1, 1, 1, "C", ttipo);
        ContraRecibo(1, 1, 500, "C");
        NoteLine(1, 1, 500, 10, 1000.00, 160.00, "1A2B3C4D-0000-4000-8000-000000000001", "C");
        NoteLine(1, 1, 500, 11, 200.00, 0, " ", "C");
    }
    VoucherResult RunCentral()
    {
        return PCEGAPPAGONACIONAL_MOD::Execute(1, kSupplier, 1, 1, 0, u"C"_s, PayDay());
    }
    QString Count(const QString& table) { return Peek(u"SELECT COUNT(*) FROM "_s + table); }
    QString Header(const char* column)
    {
        // There is no WHERE here, so the answer is definite only while ZAVOD holds a single
        // header. Tests that make several vouchers empty the table between them. The trimming
        // takes away the padding of fixed-width columns.
        return Peek(QStringLiteral("SELECT %1 FROM ZOZIDIZER3.ZAVOD").arg(QLatin1String(column))).trimmed();
    }
    QString Line(int consec, const char* column)
    {
        // The line is found by its number alone, without the folio, so this too expects the lines
        // of one voucher in the table. A number that no line has reads as an empty text, which is
        // how a test shows that the numbering skipped it.
        return Peek(QStringLiteral("SELECT %1 FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMCONSEC = %2")
                        .arg(QLatin1String(column))
                        .arg(consec))
            .trimmed();
    }
    // For runs that must leave no trace. It demands tprefolio 0 in every request row, so it does
    // not suit a test that put a folio there itself. The mark in CORE1 (corecegappaga) is not
    // looked at here; the tests that depend on it ask for it on their own.
    void ExpectNothingWritten()
    {
        EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "0");
        EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "0");
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprefolio <> 0"_s), "0");
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(Sim().Calls(u"cfdi_polizas"_s).isEmpty());
    }
};

TEST_P(PaymentRequests, CentralRequestBecomesVoucherWithLinesMarksAndPage)
{
    Central();
    // A row of the supplier whose periods are no number: left alone, no fault.
    Exec({QStringLiteral("INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, "
                         "tcoreiden, tperiodo, tclave, tstatus, tprefolio) VALUES (1, 1, 1, 1, 2, %1, 'C', "
                         "'SEMANAS 50-51', 'PM', 0, 0)")
              .arg(kSupplier)});
    const VoucherResult r = RunCentral();
    ASSERT_EQ(r.outcome, Outcome::Done) << r.messages.join(u'\n').toStdString();
    EXPECT_EQ(r.folio, 345);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join(u'\n').toStdString();

    // Only the first element names std::pair. The element type of the list is taken from it, and
    // the bare braces after it are converted to that type, so the first one cannot be shortened
    // like the others.
    for (const auto& [column, value] :
         {std::pair{"SUCCVE", "1"}, {"UNICVE", "1"}, {"CGTPODOC", "12"}, {"CGSTATUS", "11"}, {"CGFOLIO", "345"},
          {"CGFOLIODEF", "345"}, {"CGAREASOLCVE", "961"}, {"CGTPOPAGO", "1"}, {"CgCveBanco", "19"},
          {"CGUSUCTA", "CAPTURA"}, {"CGNUMBEN", "9901"}, {"CgDiasPlazo", "2"}, {"CGFOLIOCOMPROBA", "40"}}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(Header(column), QLatin1String(value));
    }
    EXPECT_EQ(Header("CGAYO").toInt(), Year());
    EXPECT_EQ(Header("CGCONCEPTO"), "PAGO DE CONTRA RECIBOS VENCIDOS. FAVOR DE DEPOSITAR EN EL BANCO: BANORTE, EN LA "
                                    "CUENTA: 0123456789,    Cuenta CLABE: 012345678901234567");

    // Two expense lines, one counter value skipped, the VAT line.
    EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "3");
    EXPECT_EQ(Line(1, "CGMIMPORTE").toDouble(), 1000.00);
    EXPECT_EQ(Line(1, "CGMPARTCVE"), "21101");
    // The invoice of the note line and the number of its contra-recibo, joined by a slash: A1234
    // and 500.
    EXPECT_EQ(Line(1, "CGMFACTFOLIO"), "A1234/500");
    EXPECT_EQ(Line(1, "CGMFACTRFC"), "ANO900101AB1");
    EXPECT_EQ(Line(1, "CGMAREACVE"), "10");
    EXPECT_EQ(Line(1, "CgmFolioCECOPRE"), "77");
    EXPECT_EQ(Line(1, "CGMFACTLUGEXP"), QString::fromUtf8("CIUDAD DE MÉXICO"));
    EXPECT_EQ(Line(2, "CGMIMPORTE").toDouble(), 200.00);
    EXPECT_EQ(Line(3, "CGMIMPORTE"), QString());
    // One VAT line and not two, because the second note has no VAT. The three lines add up to
    // 1,000.00 + 200.00 + 160.00 = 1,360.00, the amount of the request. The item is the one
    // VatItem gives for 160 on 1000.
    EXPECT_EQ(Line(4, "CGMIMPORTE").toDouble(), 160.00);
    EXPECT_EQ(Line(4, "CGMPARTCVE"), "39908064");

    // The request rows carry the folio and year; the portal and the
    // penalties service were told after the commit; the page opened.
    EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM WHERE tprovcls = 1"_s), "345");
    EXPECT_EQ(Peek(u"SELECT tprovayo FROM ZEP.PROVTEM WHERE tprovcls = 1"_s).toInt(), Year());
    EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM WHERE tprovcls = 2"_s), "0");
    const QJsonArray polizas = Sim().Calls(u"cfdi_polizas"_s);
    ASSERT_EQ(polizas.size(), 2);   // the expense and VAT lines with the UUID
    const QString xml = polizas.at(0).toObject().value(u"Strxml"_s).toString();
    for (const QString& a : {u"UUID=\"1A2B3C4D-0000-4000-8000-000000000001\""_s, u"CONTRARECIBO=\"500\""_s,
                             u"ZAVOD=\"345\""_s, QStringLiteral("ANIO=\"%1\"").arg(Year()),
                             QStringLiteral("FECHA=\"18/12/%1\"").arg(Year())})
        EXPECT_TRUE(xml.contains(a)) << a.toStdString() << " in " << xml.toStdString();
    // Two calls for one contra-recibo: as many as its note lines, both of which carry the penalty
    // document PEN-1.
    EXPECT_EQ(Sim().Calls(u"penalties"_s).size(), 2);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(),
              QStringLiteral("http://zavod.zep.test/zepV3/servlet/oimprimecegapnacional_prov?1,1,%1,345,12").arg(Year()));

    // A second run for the same request is refused, naming its voucher: no
    // second folio, no second payment order for the same contra-recibos.
    opened.clear();
    const VoucherResult again = RunCentral();
    EXPECT_EQ(again.outcome, Outcome::HasVoucher);
    EXPECT_EQ(again.messages, QStringList{u"La solicitud de pago 4401 ya tiene el ZAVOD 345; no se elaboró otro"_s});
    // The calls were not cleared after the first run, so one recorded call in all means that the
    // refused run asked for no folio.
    EXPECT_EQ(Sim().Calls(kFolioService).size(), 1);
    EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "1");
    EXPECT_TRUE(opened.isEmpty());
}

// One request, one voucher, for each of the three vouchers: a request whose
// rows carry a voucher's folio gets no second one (named, no folio asked,
// nothing written); and when another run's voucher for it is being written
// (its folio in the rows, not yet committed) the run waits for the rows and
// then refuses the same way, writing nothing under the folio it took.
TEST_P(PaymentRequests, ARequestWithItsVoucherGetsNoSecondOne)
{
    constexpr std::int32_t kBank = 3;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<VoucherResult()> run;
    };
    const Case cases[] = {
        {"central", [this] { Central(); }, [this] { return RunCentral(); }},
        {"branch",
         [this] {
             Supplier();
             Request(44, 2, 1, "L", " ");
             ContraRecibo(44, 2, 600, "L");
             NoteLine(44, 2, 600, 20, 300.00, 0, " ", "L");
         },
         [] {
             std::int32_t provnum = kSupplier;
             short branch = 44, unit = 2, kind = 1;
             QString iden = u"L"_s;
             qv::Date day = PayDay();
             return PCEGAPPAGONACIONALSUCS_MOD::Execute(provnum, branch, unit, kind, iden, day);
         }},
        {"institution",
         [this] {
             Exec({u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = 3"_s,
                   u"INSERT INTO ZEP.PROV (provcls, provnum, provrfc) VALUES (5, 3, 'BAN850101XX1')"_s});
             Request(7, 1, 5, "C", "T", kBank, "BBVA BANCOMER");
             // The voucher is asked for with the row's own place 7/1 but belongs to the origin
             // 1/1, where contra-recibo 700 lies. Request() writes one place into both pairs of
             // columns, hence this correction; without a WHERE it relies on the request being the
             // sole row.
             Exec({u"UPDATE ZEP.PROVTEM SET tsuccveorig = 1, tuopcverig = 1"_s});
             ContraRecibo(1, 1, 700, "C", "P", 900.00, kBank);
         },
         [] {
             std::int32_t provnum = kBank;
             short branch = 7, unit = 1, kind = 1;
             QString iden;
             qv::Date day = PayDay();
             return PCEGAPINSTITUCIONESANVO_MOD::Execute(provnum, branch, unit, kind, iden, day);
         }},
    };
    const QString seen = u"La solicitud de pago 4401 ya tiene el ZAVOD %1; no se elaboró otro"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clear() forgets the calls of the case before, and Behave() starts the series at 345
        // again. c.arrange() comes last because the deletions would take its rows away.
        const auto fresh = [&] {
            Exec({u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s,
                  u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
            Sim().Clear(kFolioService);
            Sim().Behave(kFolioService, u"answer"_s, {{u"first"_s, 345}});
            opened.clear();
            c.arrange();
        };

        // its voucher is in its rows already
        fresh();
        // A folio other than the service's 345, so the message can only have taken its number from
        // the request's row.
        Exec({u"UPDATE ZEP.PROVTEM SET tprefolio = 3456"_s});
        const VoucherResult has = c.run();
        EXPECT_EQ(has.outcome, Outcome::HasVoucher);
        EXPECT_EQ(has.messages, QStringList{seen.arg(3456)});
        EXPECT_TRUE(Sim().Calls(kFolioService).isEmpty());
        // The tables are asked one by one because ExpectNothingWritten() would trip over the folio
        // this test itself put in tprefolio.
        EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "0");
        EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "0");
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corecegappaga <> 0"_s), "0");
        EXPECT_TRUE(opened.isEmpty());

        // another run's voucher being written for it
        fresh();
        VoucherResult during;
        WhileOtherHolds(u"UPDATE ZEP.PROVTEM SET tprefolio = 777"_s,
                        [&] { during = c.run(); },
                        "the voucher waited for the request's rows");
        // Unlike in the first half, the folio calls are not checked: the run may already have
        // asked for one when it met the held rows. What counts is that nothing was stored and that
        // the rows still carry the other program's 777.
        EXPECT_EQ(during.outcome, Outcome::HasVoucher);
        EXPECT_EQ(during.messages, QStringList{seen.arg(777)});
        EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "0");
        EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "0");
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corecegappaga <> 0"_s), "0");
        EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM"_s), "777");
        EXPECT_TRUE(opened.isEmpty());
    }
}

// A request is paid whole: the supplier's voucher and the institution's give
// no voucher for a request one of whose contra-recibos another path holds
// (discounted to a bank, paid by another cheque, its supplier paid), naming
// each and writing nothing; also when that mark is being written by another
// program while the voucher runs (it waits for the row and sees it).
TEST_P(PaymentRequests, ARequestWithAContraReciboAnotherPathHoldsGetsNoVoucher)
{
    constexpr std::int32_t kBank = 3;
    // Contra-recibo 500 stays payable and the marks below touch 501 alone. A run that paid what it
    // could would make a voucher for 500, so the refusal shows that the request is taken as a
    // whole.
    const auto central = [this] {
        Central();
        ContraRecibo(1, 1, 501, "C");
    };
    const auto runCentral = [this] { return RunCentral(); };
    const auto institution = [this] {
        Exec({u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = 3"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provrfc) VALUES (5, 3, 'BAN850101XX1')"_s});
        Request(7, 1, 5, "C", "T", kBank, "BBVA BANCOMER");
        Exec({u"UPDATE ZEP.PROVTEM SET tsuccveorig = 1, tuopcverig = 1"_s});
        ContraRecibo(1, 1, 700, "C", "P", 900.00, kBank);
        ContraRecibo(1, 1, 701, "C", "P", 250.00, kBank);
    };
    const auto runInstitution = [] {
        std::int32_t provnum = kBank;
        short branch = 7, unit = 1, kind = 1;
        QString iden;
        qv::Date day = PayDay();
        return PCEGAPINSTITUCIONESANVO_MOD::Execute(provnum, branch, unit, kind, iden, day);
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<VoucherResult()> run;
        QString mark;   // what another path wrote on the contra-recibo
        bool held;      // written by another program while the voucher runs
        QString told;
    };
    const QString discount = u"UPDATE ZEP.CORE1 SET corestat = 'P', corebanco = 77 WHERE corenume = 501"_s;
    const QString cheque = u"UPDATE ZEP.CORE1 SET corestat = 'P', corepaga = 'P', corenuche = 4444, coreimche = "
                           "1360 WHERE corenume = 501"_s;
    const QString supplier = u"UPDATE ZEP.CORE1 SET corenuche = 4444 WHERE corenume = 701"_s;
    // Joined to the reason by a line break, so each case expects one message of two lines and not
    // two messages.
    const QString none = u"\nNo se elaboró el ZAVOD de la solicitud de pago 4401"_s;
    const Case cases[] = {
        {"discounted", central, runCentral, discount, false,
         u"El contra recibo 501 está descontado al banco 77; no se aplicó."_s + none},
        {"paid by another cheque", central, runCentral, cheque, false,
         u"El contra recibo 501 ya está pagado; no se aplicó."_s + none},
        {"discounted meanwhile", central, runCentral, discount, true,
         u"El contra recibo 501 está descontado al banco 77; no se aplicó."_s + none},
        {"the institution's, its supplier paid", institution, runInstitution, supplier, false,
         u"El contra recibo 701 ya tiene registrado un pago al proveedor; no se aplicó."_s + none},
        {"the institution's, its supplier paid meanwhile", institution, runInstitution, supplier, true,
         u"El contra recibo 701 ya tiene registrado un pago al proveedor; no se aplicó."_s + none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s,
              u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
        Sim().Clear(kFolioService);
        Sim().Behave(kFolioService, u"answer"_s, {{u"first"_s, 345}});
        opened.clear();
        c.arrange();
        VoucherResult r;
        if (c.held) {
            // The mark is written in an open transaction, and the run starts before it is
            // committed. A run that relied on what it had read before it got the row would miss
            // the mark and pay 501 or 701 a second time.
            WhileOtherHolds(c.mark, [&] { r = c.run(); }, "the voucher waited for the contra-recibo's row");
        } else {
            Exec({c.mark});
            r = c.run();
        }
        // Held is the outcome when a committed mark of another path was seen. It differs from
        // HasVoucher, where the request itself carries a folio, and from Busy, where the clerk
        // gave up waiting for a row.
        EXPECT_EQ(r.outcome, Outcome::Held);
        EXPECT_EQ(r.messages, QStringList{c.told});
        ExpectNothingWritten();
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corecegappaga <> 0"_s), "0");
    }
}

// The supplier's voucher and the institution's while another program writes
// the request's rows or one of its contra-recibos and does not commit (on the
// embedded engine: it holds the database, met by the request's locked read
// first); the clerk presses "Cancelar" on the program's own "Registro
// ocupado" window. No voucher is made and nothing written, and the clerk is
// told that another user holds the request or its contra-recibos, never that
// it could not be read.
TEST_P(PaymentRequests, AVoucherGivenUpOnRowsAnotherProgramHoldsSaysWhoseAndWritesNothing)
{
    constexpr std::int32_t kBank = 3;
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString request = u"Otro usuario está modificando la solicitud de pago 4401; no se elaboro el ZAVOD"_s;
    const QString contraRecibos =
        u"Otro usuario está modificando los contra recibos de la solicitud de pago 4401; no se elaboro el ZAVOD"_s;
    const auto institution = [this] {
        Exec({u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = 3"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provrfc) VALUES (5, 3, 'BAN850101XX1')"_s});
        Request(7, 1, 5, "C", "T", kBank, "BBVA BANCOMER");
        Exec({u"UPDATE ZEP.PROVTEM SET tsuccveorig = 1, tuopcverig = 1"_s});
        ContraRecibo(1, 1, 700, "C", "P", 900.00, kBank);
    };
    const auto runInstitution = [] {
        std::int32_t provnum = kBank;
        short branch = 7, unit = 1, kind = 1;
        QString iden;
        qv::Date day = PayDay();
        return PCEGAPINSTITUCIONESANVO_MOD::Execute(provnum, branch, unit, kind, iden, day);
    };
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<VoucherResult()> run;
        // The statements set a column to its own value: they take the lock on the row without
        // changing data, so whatever differs afterwards was written by the voucher's run.
        const char* held;   // what the other program writes
        QString told;       // on the server
    } cases[] = {
        {"the supplier's, its request rows held", [this] { Central(); }, [this] { return RunCentral(); },
         "UPDATE ZEP.PROVTEM SET timporcr = timporcr", request},
        {"the supplier's, a contra-recibo held", [this] { Central(); }, [this] { return RunCentral(); },
         "UPDATE ZEP.CORE1 SET coreimtot = coreimtot WHERE corenume = 500", contraRecibos},
        {"the institution's, a contra-recibo held", institution, runInstitution,
         "UPDATE ZEP.CORE1 SET coreimtot = coreimtot WHERE corenume = 700", contraRecibos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s,
              u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
        Sim().Clear(kFolioService);
        Sim().Behave(kFolioService, u"answer"_s, {{u"first"_s, 345}});
        opened.clear();
        c.arrange();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QString::fromLatin1(c.held)), 0);
        VoucherResult r;
        {
            // The window object answers the wait in the clerk's place for as long as it lives. The
            // block keeps it to this one run, and GaveUpAtOnce() has to be asked before the block
            // ends.
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            r = c.run();
            EXPECT_TRUE(window.GaveUpAtOnce());
        }
        // The lock is given back before the next case, whose DELETE statements on the same tables
        // would otherwise have to wait for it.
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(r.outcome, Outcome::Busy);
        EXPECT_EQ(r.messages, QStringList{server ? c.told : request});
        ExpectNothingWritten();
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corecegappaga <> 0"_s), "0");
    }
}

TEST_P(PaymentRequests, RunsThatStopBeforeTheFirstInsertWriteNothing)
{
    struct Case {
        const char* name;
        const char* ttipo;
        std::function<void()> arrange;
        const char* message;
        int folioCalls;   // recorded folio requests (-1: a fault is answered before it is recorded)
    };
    const Case cases[] = {
        {"unknown payment form", "X", [] {}, "No se puede identificar la forma de pago... ", 0},
        {"no request row", "L", [this] { Exec({u"DELETE FROM ZEP.PROVTEM"_s}); }, "No se encontro la solicitud", 0},
        {"folio fault", "L", [] { Sim().Fault(kFolioService, u"soap-env:server"_s); },
         "-20005 Error in server execution.", -1},
        {"folio 0", "L", [] { Sim().Behave(kFolioService, u"refuse"_s); }, "No se obtuvo el folio", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.PROVTEM"_s});
        // The order of the steps matters. Answer() first takes back the fault of the case before,
        // Central() then builds a request that could be paid, and c.arrange() comes last because
        // it spoils one thing of it, for instance by deleting the request row again.
        Sim().Answer(kFolioService);
        Sim().Clear(kFolioService);
        messages.clear();
        Central(c.ttipo);
        c.arrange();
        const VoucherResult r = RunCentral();
        // The cases end in different ways, so the outcome is only required not to be Done. What
        // tells them apart is the message shown, expected exactly once.
        EXPECT_NE(r.outcome, Outcome::Done);
        EXPECT_EQ(Shown(QString::fromLatin1(c.message)), 1) << messages.join(u'\n').toStdString();
        if (c.folioCalls >= 0)
            EXPECT_EQ(Sim().Calls(kFolioService).size(), c.folioCalls);
        ExpectNothingWritten();
    }
}

TEST_P(PaymentRequests, ExistingHeaderOrLineStopsTheRunAndWritesNothing)
{
    Central();
    struct Case {
        QString existing;
        const char* headers;
        const char* lines;
    };
    for (const Case& c :
         {Case{QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SucCve, UniCve, Cgayo, CgFolio, CgTpoDoc) VALUES (1, 1, "
                              "%1, 345, 12)"),
               "1", "0"},
          // a line of another voucher under the same key: the run's lines never join it
          Case{QStringLiteral("INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SucCve, UniCve, CgAyo, CgFolio, CgTpoDoc, "
                              "CgmConsec) VALUES (1, 1, %1, 345, 12, 2)"),
               "0", "1"}}) {
        const QString& existing = c.existing;
        SCOPED_TRACE(existing.toStdString());
        // The statement still holds %1 for the year. It is filled in here so that the existing row
        // has the same key as the voucher the run is about to write: 1, 1, this year, 345, 12.
        Exec({u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s, existing.arg(Year())});
        Sim().Clear(kFolioService);
        Sim().Behave(kFolioService, u"answer"_s, {{u"first"_s, 345}});
        const VoucherResult r = RunCentral();
        EXPECT_EQ(r.outcome, Outcome::Duplicate);
        // In the second case the foreign line is there but no header is, so a header the run may
        // have begun must be gone as well. The counts 1/0 and 0/1 are just the rows inserted
        // above.
        EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), QLatin1String(c.headers));
        EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), QLatin1String(c.lines));
        // The request stays unmarked and so remains open to a later run; a folio left here would
        // make that run answer HasVoucher.
        EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM"_s), "0");
        EXPECT_TRUE(Sim().Calls(u"cfdi_polizas"_s).isEmpty());
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_P(PaymentRequests, BranchVoucherBelongsToTheOriginWithTheBranchAreaAndState)
{
    Supplier();
    Area(44, 5, 55);
    // Unit 2 is left without an area on purpose, while unit 5 has 55. The lines of both units are
    // in one voucher, so an area carried over from one line to the other would show.
    Exec({u"DELETE FROM ZEP.CONTROL2 WHERE crempres = 44 AND crsucurs = 2"_s});
    Request(44, 2, 1, "L", " ");
    Request(44, 5, 1, "L", " ");
    ContraRecibo(44, 2, 600, "L");
    ContraRecibo(44, 5, 601, "L");
    ContraRecibo(43, 2, 602, "L");   // another branch: not paid by this voucher
    NoteLine(44, 2, 600, 20, 300.00, 0, " ", "L");
    NoteLine(44, 5, 601, 21, 400.00, 0, " ", "L");
    NoteLine(43, 2, 602, 22, 500.00, 0, " ", "L");
    std::int32_t provnum = kSupplier;
    short branch = 44, unit = 2, kind = 1;
    QString iden = u"L"_s;
    qv::Date day = PayDay();
    const VoucherResult r = PCEGAPPAGONACIONALSUCS_MOD::Execute(provnum, branch, unit, kind, iden, day);
    ASSERT_EQ(r.outcome, Outcome::Done) << r.messages.join(u'\n').toStdString();
    EXPECT_EQ(branch, 44);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(Header("SUCCVE"), "44");
    EXPECT_EQ(Header("UNICVE"), "2");
    // 3066 is the area of branch 44 in the table that FindBranchPlace reads, together with the
    // state VERACRUZ expected below as the place of issue. Neither comes from the CONTROL2 rows,
    // which supply the area of the lines.
    EXPECT_EQ(Header("CGAREASOLCVE"), "3066");
    EXPECT_EQ(Header("CGAREAREGPAGA"), "3066");
    EXPECT_EQ(Header("CGTPOPAGO"), "2");
    EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "2");
    EXPECT_EQ(Line(1, "CGMUNICVE"), "2");
    EXPECT_EQ(Line(1, "CGMAREACVE"), "0");   // no area for 44/2: 0, not the last one found
    EXPECT_EQ(Line(2, "CGMUNICVE"), "5");
    EXPECT_EQ(Line(2, "CGMAREACVE"), "55");
    EXPECT_EQ(Line(2, "CGMFACTLUGEXP"), "VERACRUZ");
    // The folio of the common series, whatever the branch.
    const QJsonObject asked = Sim().Calls(kFolioService).at(0).toObject();
    EXPECT_EQ(asked.value(u"Succve"_s).toString(), "1");
    EXPECT_EQ(asked.value(u"Unicve"_s).toString(), "1");
    // The lines of units 2 and 5 are both in the voucher, but the folio goes to the request row
    // whose origin is unit 2, the unit the run was called with. The row of unit 5 keeps 0 although
    // it has the same request number.
    EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM WHERE tuopcverig = 2"_s), "345");
    EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM WHERE tuopcverig = 5"_s), "0");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("oimprimecegapnacional_prov?44,2,%1,345,12").arg(Year())))
        << opened.first().toStdString();
}

TEST_P(PaymentRequests, InstitutionVoucherHasALinePerPaidContraRecibo)
{
    constexpr std::int32_t kBank = 3;
    Exec({u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = 3"_s,
          u"INSERT INTO ZEP.PROV (provcls, provnum, provrfc) VALUES (5, 3, 'BAN850101XX1')"_s});
    Request(7, 1, 5, "C", "T", kBank, "BBVA BANCOMER");
    Exec({u"UPDATE ZEP.PROVTEM SET tsuccveorig = 1, tuopcverig = 1"_s});
    ContraRecibo(1, 1, 700, "C", "P", 900.00, kBank);
    ContraRecibo(1, 1, 701, "C", "P", 0, kBank);   // nothing to pay: no line
    ContraRecibo(1, 1, 702, "C", "P", 250.00, kBank);
    // The bank's discount voucher moved their debt from the supplier to the
    // bank; this one pays that debt, due today.
    Exec({u"UPDATE ZEP.CORE1 SET coreprefcegap = 290"_s});
    std::int32_t provnum = kBank;
    short branch = 7, unit = 1, kind = 1;
    QString iden;
    qv::Date day = PayDay();
    const VoucherResult r = PCEGAPINSTITUCIONESANVO_MOD::Execute(provnum, branch, unit, kind, iden, day);
    ASSERT_EQ(r.outcome, Outcome::Done) << r.messages.join(u'\n').toStdString();
    // Execute writes back through its arguments, which is why they are variables: 7/1 went in and
    // the origin 1/1 comes out, and iden, empty at the call, returns as C.
    EXPECT_EQ(branch, 1);
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(iden, "C");
    EXPECT_EQ(Header("CGFOLIOCOMPROBA"), "41");
    EXPECT_EQ(Header("CgNumCore"), "123456");
    EXPECT_EQ(Header("CgCveBanco"), "2");
    EXPECT_EQ(Header("CGTPOPAGO"), "1");
    EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "2");
    EXPECT_EQ(Line(0, "CGMIMPORTE").toDouble(), 900.00);
    EXPECT_EQ(Line(0, "CGMFACTFOLIO"), "CR-700");
    EXPECT_EQ(Line(0, "CGMFACTRFC"), "BAN850101XX1");
    EXPECT_EQ(Line(0, "CGMPARTCVE"), "39909020");
    EXPECT_EQ(Line(1, "CGMIMPORTE").toDouble(), 250.00);
    // Three marks for two lines: 701 had nothing to pay and got no line, but it is closed with the
    // voucher all the same.
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corecegappaga = 345"_s), "3");
    EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM"_s), "345");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(QStringLiteral("oimprimecegapnacional_provinter?1,1,%1,345,12").arg(Year())));
}

// A credit contra-recibo of the institution is deducted by its own negative
// line, so the voucher pays the net and the credit is closed by what paid it;
// contra-recibos that net nothing make no voucher, take no folio and mark none.
TEST_P(PaymentRequests, InstitutionVoucherDeductsItsCreditContraRecibos)
{
    constexpr std::int32_t kBank = 3;
    struct Case {
        double first, credit;
        bool made;
    };
    // The nets are 1500 - 500 = 1000, 500 - 500 = 0 and 300 - 500 = -200. Only the one above zero
    // gives a voucher; the case of exactly 0 pins the border.
    for (const Case& c : {Case{1500.00, -500.00, true}, Case{500.00, -500.00, false}, Case{300.00, -500.00, false}}) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.credit);
        Exec({u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s,
              u"DELETE FROM ZOZIDIZER3.ZAVOD"_s, u"DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = 3"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provrfc) VALUES (5, 3, 'BAN850101XX1')"_s});
        // The series is not started anew here. The first case is the one that takes a folio, and
        // it gets the 345 set in SetUp; the other two must not ask for one.
        Sim().Clear(kFolioService);
        opened.clear();
        Request(7, 1, 5, "C", "T", kBank, "BBVA BANCOMER");
        Exec({u"UPDATE ZEP.PROVTEM SET tsuccveorig = 1, tuopcverig = 1"_s});
        ContraRecibo(1, 1, 700, "C", "P", c.first, kBank);
        ContraRecibo(1, 1, 701, "C", "P", c.credit, kBank);
        std::int32_t provnum = kBank;
        short branch = 7, unit = 1, kind = 1;
        QString iden;
        qv::Date day = PayDay();
        const VoucherResult r = PCEGAPINSTITUCIONESANVO_MOD::Execute(provnum, branch, unit, kind, iden, day);
        if (c.made) {
            ASSERT_EQ(r.outcome, Outcome::Done) << r.messages.join(u'\n').toStdString();
            EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "2");
            EXPECT_EQ(Line(0, "CGMIMPORTE").toDouble(), 1500.00);
            EXPECT_EQ(Line(1, "CGMIMPORTE").toDouble(), -500.00);
            EXPECT_EQ(Line(1, "CGMFACTFOLIO"), "CR-701");
            EXPECT_EQ(Peek(u"SELECT SUM(CGMIMPORTE) FROM ZOZIDIZER3.CEGAPMOVTOS"_s).toDouble(), 1000.00);
            EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corecegappaga = 345"_s), "2");
        } else {
            EXPECT_EQ(r.outcome, Outcome::NothingToPay);
            ASSERT_EQ(r.messages.size(), 1);
            EXPECT_TRUE(r.messages.first().contains(u"no se elaboro"_s)) << r.messages.first().toStdString();
            EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "0");
            EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "0");
            EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE corecegappaga <> 0"_s), "0");
            EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM"_s), "0");
            EXPECT_TRUE(Sim().Calls(kFolioService).isEmpty());
            EXPECT_TRUE(opened.isEmpty());
        }
    }
}

TEST_P(PaymentRequests, PaymentKindMovesBetweenChequeAndDepositOnly)
{
    struct Case {
        short stored;
        const char* storedForm;
        short chosen;
        const char* status;
        const char* form;
    };
    // Of the stored kinds, 0 and 2 can change, and of the chosen ones 0 and 2 are accepted. Going
    // to 2 sets the form to L (0/T becomes 2/L), going to 0 empties it (2/L becomes 0 and blank).
    // Stored 1 and 3 keep both values, and choosing 1 changes nothing even from 0, so 0/J stays
    // 0/J.
    for (const Case& c : {Case{0, "T", 2, "2", "L"}, Case{2, "L", 0, "0", ""}, Case{0, " ", 0, "0", ""},
                          Case{1, "J", 2, "1", "J"}, Case{3, "L", 0, "3", "L"}, Case{0, "J", 1, "0", "J"}}) {
        SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.chosen);
        Exec({u"DELETE FROM ZEP.PROVTEM"_s});
        Request(1, 1, 1, "C", c.storedForm);
        Exec({QStringLiteral("UPDATE ZEP.PROVTEM SET tstatus = %1").arg(c.stored)});
        qv::data::IgnoreStatus(PCPMODPAGOTEMP_MOD::Execute(1, 1, 1, kSupplier, c.chosen), "the case checks what the run left in the tables and told the clerk");
        EXPECT_EQ(Peek(u"SELECT tstatus FROM ZEP.PROVTEM"_s), QLatin1String(c.status));
        EXPECT_EQ(Peek(u"SELECT ttipo FROM ZEP.PROVTEM"_s).trimmed(), QLatin1String(c.form));
    }
}

// The change of kind while another program writes the request row and does
// not commit: where it waits (on the server), the clerk gives up on the
// program's own wait window; the row keeps its kind and the clerk is told
// that another user holds it.
TEST_P(PaymentRequests, APaymentKindAnotherProgramHoldsStaysAndTheClerkIsTold)
{
    Exec({u"DELETE FROM ZEP.PROVTEM"_s});
    Request(1, 1, 1, "C", "T");
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.PROVTEM SET timporcr = timporcr"_s), 0);
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        EXPECT_FALSE(PCPMODPAGOTEMP_MOD::Execute(1, 1, 1, kSupplier, 2));
        // None or one: the window appears only where the write really waits. The false result, the
        // message and the untouched row below are demanded on both engines alike.
        EXPECT_LE(window.Shown(), 1);
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{u"Otro usuario está modificando la solicitud de pago del proveedor; NO se modificó "
                                    "el estatus del registro, intente más tarde..."_s});
    // Kind and form are read as one text, so a change of either shows: 0T is kind 0 with form T,
    // as inserted.
    EXPECT_EQ(Peek(u"SELECT tstatus || ttipo FROM ZEP.PROVTEM"_s), u"0T"_s);
}

// Every section over one contra-recibo with IEPS: an expense line with VAT
// and IEPS, a bonus line with its VAT, a VAT-complement line, and a bonus
// VAT line without a base, which shows the section's two messages and is not
// written.
TEST_P(PaymentRequests, SectionsNumberTheirLinesAndTakeTheirBudgetItems)
{
    Supplier();
    Request(1, 1, 1, "C", "L");
    ContraRecibo(1, 1, 500, "C");
    Exec({u"UPDATE ZEP.CORE1 SET coreieps = 80"_s});
    // facven is 31 December here, not the 18 December of the request and the contra-recibo. The
    // validity dates checked below can therefore be traced to the note line.
    const auto line = [&](short tiporne, std::int32_t note, const char* imprne, const char* ivarne,
                          const char* impieps, const char* rate) {
        Exec({QStringLiteral("INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, "
                             "notent, linea, imprne, ivarne, impieps, Tasaieps, impcen, factur, fchrne, facfec, facven, "
                             "crecib, status1, tipago, parpre, pedido, FacturUUID, rnececopre, rnenedoctopena) VALUES "
                             "(%1, 1, 1, 1, %2, 'A01', %3, %4, 1, %5, %6, %7, %8, 0, 'B77', '%1-11-23 00:00:00', "
                             "'%1-11-23 00:00:00', '%1-12-31 00:00:00', 500, 'I', 'C', 21103, 'P-9', ' ', 0, ' ')")
                  .arg(Year())
                  .arg(kSupplier)
                  .arg(tiporne)
                  .arg(note)
                  .arg(QLatin1String(imprne), QLatin1String(ivarne), QLatin1String(impieps), QLatin1String(rate))});
    };
    line(1, 11, "1000", "160", "80", "8");
    line(19, 12, "-100", "-16", "0", "0");
    line(6, 13, "0", "50", "0", "0");
    line(19, 14, "0", "-8", "0", "0");
    // No message waits on the user while the voucher's unit of work holds the database.
    int shownInWork = 0;
    // This handler stands in for the fixture's own, so it also adds the text to messages; without
    // that the Shown() checks at the end would find nothing. It counts the messages that arrive
    // while a unit of work is open, when a waiting clerk would keep the locks held.
    qv::ScopedMessageHandler watch([&](const qv::MessageRequest& m) {
        messages << m.text;
        shownInWork += qv::data::InUnitOfWork() ? 1 : 0;
        return qv::MsgAnswer::Ok;
    });
    const VoucherResult r = RunCentral();
    EXPECT_EQ(shownInWork, 0);
    ASSERT_EQ(r.outcome, Outcome::Done) << r.messages.join(u'\n').toStdString();
    struct Expected {
        int consec;
        const char *amount, *item, *rfc, *validity;
    };
    // Each section leaves one number free after its lines, so single lines land on 1, 3, 5, 7, 9
    // and 11: expense, its VAT, its IEPS, bonus, bonus VAT, VAT complement. The 80 of IEPS on 1000
    // is 8 %, which IepsItem maps to 39908082, and -16 on -100 gives 7211064. The complement has
    // no rate of its own and takes the line's item 21103. The bonus VAT line carries an RFC other
    // than the supplier's.
    for (const Expected& e : {Expected{1, "1000", "21103", "ANO900101AB1", "12-31"},
                              Expected{3, "160", "39908064", "ANO900101AB1", "12-31"},
                              Expected{5, "80", "39908082", "ANO900101AB1", "12-31"},
                              Expected{7, "-100", "7232031", "ANO900101AB1", "12-31"},
                              Expected{9, "-16", "7211064", "VEL850101AB1", "12-31"},
                              Expected{11, "50", "21103", "ANO900101AB1", "12-31"}}) {
        SCOPED_TRACE(e.consec);
        EXPECT_EQ(Line(e.consec, "CGMIMPORTE").toDouble(), QByteArray(e.amount).toDouble());
        EXPECT_EQ(Line(e.consec, "CGMPARTCVE"), QLatin1String(e.item));
        EXPECT_EQ(Line(e.consec, "CGMFACTRFC"), QLatin1String(e.rfc));
        EXPECT_TRUE(Line(e.consec, "CGMFACTVIGENCIA").contains(QLatin1String(e.validity)));
    }
    // Four notes give six lines: note 11 three, note 12 two, note 13 one. Note 14 has VAT without
    // a base and gives none.
    EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "6");
    EXPECT_TRUE(Line(7, "CGMFACTVIGENCIA").startsWith(QString::number(Year())));   // the bonus: its due date
    EXPECT_TRUE(Line(1, "CGMFACTVIGENCIA").startsWith(u"2029"_s));
    EXPECT_EQ(Shown(u"La Tasa no puede ser cero  IVA MOVTO 19->"_s), 1);
    EXPECT_EQ(Shown(u"La partida no puede ser cero  IVA MOVTO 19->"_s), 1);
    // Both messages about note 14 end in the same branch, unit and note number, so this ending is
    // found twice while each of the two openings above is found once.
    EXPECT_EQ(Shown(u"IVA MOVTO 19->         1          1         14"_s), 2);
}

// The adjustment folio of a contra-recibo gives a line per amount of each of
// its rows: the gross and the VAT apart, the central branch on area 966, a
// branch on its unit's area; a concept without a budget item stops that
// contra-recibo's rows with its message and writes none of them.
TEST_P(PaymentRequests, AdjustmentRowsGiveTheirGrossAndVatLines)
{
    Central();
    Area(41, 3, 55);
    ContraRecibo(1, 1, 501, "C");
    // Contra-recibo and adjustments meet through the folio: 500 has 812 and 501 has 813. The two
    // concepts differ in their budget item, 51010009 for number 9 and 0 for number 8, and the 0 is
    // what stops folio 813.
    Exec({u"UPDATE ZEP.CORE1 SET coreajufolio = 812 WHERE corenume = 500"_s,
          u"UPDATE ZEP.CORE1 SET coreajufolio = 813 WHERE corenume = 501"_s,
          u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion, conpartida, conestatus) VALUES "
          "(1, 9, 'NOTA DE CREDITO', 51010009, 1)"_s,
          u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion, conpartida, conestatus) VALUES "
          "(1, 8, 'SIN PARTIDA', 0, 1)"_s});
    // ajupartida is 0 in every row inserted here, so the item 51010009 expected in the lines has
    // to come from the row's concept.
    const auto row = [&](std::int32_t folio, int numasg, short branch, short unit, short conceptNumber, const char* gross,
                         const char* vat, const char* uuid) {
        Exec({QStringLiteral("INSERT INTO ZEP.AJUSTE1 (ajuanio, ajufolio, ajunumasg, ajunum, ajufecha, ajuimpbru, "
                             "ajuimpiva, ajuconcepto, ajupartida, ajufacturaUUID, SucCve, UopCve) VALUES (%1, %2, %3, "
                             "%4, '%1-12-03 00:00:00', %5, %6, %7, 0, '%8', %9, %10)")
                  .arg(Year())
                  .arg(folio)
                  .arg(numasg)
                  .arg(4400 + numasg)
                  .arg(QLatin1String(gross), QLatin1String(vat))
                  .arg(conceptNumber)
                  .arg(QLatin1String(uuid))
                  .arg(branch)
                  .arg(unit)});
    };
    // Folio 812 gives three lines: 500 and 80 from its first row, -30 from the second, whose VAT
    // is 0, and none from the third, where both amounts are 0. Folio 813 gives none: its first row
    // has the concept without an item, and its second is not written either although its own
    // concept is complete.
    row(812, 1, 1, 1, 9, "500.00", "80.00", "7C0FFEE0-0000-4000-8000-000000000812");
    row(812, 2, 41, 3, 9, "-30.00", "0", " ");
    row(812, 3, 1, 1, 9, "0", "0", " ");
    row(813, 1, 1, 1, 8, "70.00", "11.20", " ");
    row(813, 2, 1, 1, 9, "10.00", "1.60", " ");

    const VoucherResult r = RunCentral();
    ASSERT_EQ(r.outcome, Outcome::Done) << r.messages.join(u'\n').toStdString();
    const QString adjustments = u"SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CgmFactFolio LIKE '81%'"_s;
    EXPECT_EQ(Peek(adjustments), "3");
    struct Expected {
        const char *amount, *vatType, *area, *unit, *uuid;
    };
    // The lines of folio 812 share the same CgmFactFolio, so the amount tells them apart. This
    // works because the three amounts differ; a new row that repeated one of them would make the
    // answer ambiguous.
    const auto adjustmentLine = [&](const char* amount, const char* column) {
        return Peek(QStringLiteral("SELECT %1 FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CgmFactFolio = '812/500' AND "
                                   "CgmImporte = %2")
                        .arg(QLatin1String(column), QLatin1String(amount)))
            .trimmed();
    };
    // The VAT stands in a line of its own under type 4, which is why CgmImporteIva is 0 in all
    // three. The lines of 1/1 are on 966 although Central() gave that place area 10, while the
    // line of 41/3 takes the 55 set with Area().
    for (const Expected& e : {Expected{"500", "0", "966", "1", "7C0FFEE0-0000-4000-8000-000000000812"},
                              Expected{"80", "4", "966", "1", "7C0FFEE0-0000-4000-8000-000000000812"},
                              Expected{"-30", "0", "55", "3", ""}}) {
        SCOPED_TRACE(e.amount);
        EXPECT_EQ(adjustmentLine(e.amount, "CgmTpoIva"), QLatin1String(e.vatType));
        EXPECT_EQ(adjustmentLine(e.amount, "CgmPartCve"), "51010009");
        EXPECT_EQ(adjustmentLine(e.amount, "CgmAreaCve"), QLatin1String(e.area));
        EXPECT_EQ(adjustmentLine(e.amount, "CgmUnicve"), QLatin1String(e.unit));
        EXPECT_EQ(adjustmentLine(e.amount, "CgmFactFolioCFDI"), QLatin1String(e.uuid));
        EXPECT_EQ(adjustmentLine(e.amount, "CgmImporteIva").toDouble(), 0.0);
    }
    EXPECT_EQ(Shown(u"La partida de ajuste no puede ser cero  ->         1          1        813"_s), 1);
    // The portal hears of the two lines of the adjustment's CFDI as well.
    EXPECT_EQ(Sim().Calls(u"cfdi_polizas"_s).size(), 4);
}

// The portal and the penalties service are told after the commit: their
// failures leave the voucher standing and are shown in one message.
TEST_P(PaymentRequests, ServicesThatFailAfterTheCommitAreToldInOneMessage)
{
    Central();
    Sim().Fault(u"cfdi_polizas"_s);
    Sim().HttpError(u"penalties"_s, 503);
    const VoucherResult r = RunCentral();
    // Put back before the checks, so that the simulator is in order again even if the ASSERT
    // further down leaves the test.
    Sim().Answer(u"cfdi_polizas"_s);
    Sim().Answer(u"penalties"_s);
    EXPECT_EQ(r.outcome, Outcome::Done);
    EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "1");
    EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "3");
    EXPECT_EQ(Peek(u"SELECT tprefolio FROM ZEP.PROVTEM"_s), "345");
    ASSERT_EQ(r.messages.size(), 1);
    // One message holds four notices: two for the UUID, from the expense and the VAT line, and two
    // for contra-recibo 500, from its two note lines.
    EXPECT_EQ(r.messages.first().count(u"No se informo al portal CFDI el UUID 1A2B3C4D-0000-4000-8000-000000000001"_s),
              2);
    EXPECT_EQ(r.messages.first().count(u"No se confirmo la penalizacion del contra recibo 500"_s), 2);
    EXPECT_EQ(opened.size(), 1);
}

// The panel as the clerk opens it: at the central office without a home
// branch, and at a branch; the "Pago" cell changed with its drop-down.
TEST_P(PaymentRequests, PanelListsTotalsAndChangesThePaymentKind)
{
    Request(1, 1, 1, "C", " ");
    Exec({QStringLiteral("INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, "
                         "tprovnom, tcoreiden, tperiodo, timporcr, tclave, tstatus, ttipo, tprefolio) VALUES (1, 1, 5, "
                         "1, 1, 9902, 'GRANOS DEL SUR', 'C', '4402', 640.50, 'PG', 1, 'J', 0)"),
          QStringLiteral("INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, "
                         "tprovnom, tcoreiden, tperiodo, timporcr, tclave, tstatus, ttipo, tprefolio) VALUES (1, 1, 1, "
                         "1, 1, 9903, 'NO SE LISTA', 'C', '4403', 99.00, 'T', 0, ' ', 0)")});
    payables::WCPTEMPORAL::Open(1, 1, 0, 0);
    Pump();
    payables::WCPTEMPORAL* p = payables::WCPTEMPORAL::Shown();
    ASSERT_TRUE(p);
    // p is captured by reference. After the panel is opened again and p is set anew, the same
    // lambda reads the new panel; a copy of p would point to the unloaded one.
    const auto list = [&](const char* name) { return qobject_cast<QComboBox*>(p->Form()->Widget(QLatin1String(name))); };
    EXPECT_EQ(list("dynQVVSucursal")->currentText(), "TODAS LAS SUCURSALES");
    EXPECT_EQ(list("cmbQVVUnidad")->currentText(), "TODAS LAS UNIDADES");
    EXPECT_EQ(list("cmbQVVUnidad")->count(), 1);
    EXPECT_EQ(list("cmbQVVPrograma")->currentText(), "TODOS");
    EXPECT_EQ(list("cmbQVVTcoreiden")->currentText(), "Central");
    EXPECT_TRUE(list("cmbQVVTcoreiden")->isEnabled());
    EXPECT_EQ(p->Form()->Label(u"edtQVVTotal"_s)->text(), "TOTAL A PAGAR:");
    // isHidden() asks whether the button itself was hidden, where isVisible() would also depend on
    // its window being on the screen.
    EXPECT_FALSE(qobject_cast<QPushButton*>(p->findChild<QPushButton*>(u"Btn_zavod_prov"_s))->isHidden());
    EXPECT_TRUE(p->findChild<QPushButton*>(u"Btn_zavod_sucursal"_s)->isHidden());
    // Programme "T" is never listed.
    ASSERT_EQ(p->Model()->rowCount(), 2);
    // 1,360.00 of supplier 9901 and 640.50 of 9902. The 99.00 of programme T are left out of the
    // sum as well as of the list.
    EXPECT_EQ(qobject_cast<QLineEdit*>(p->Form()->Widget(u"edtQVVTotal"_s))->text(), "2,000.50");
    EXPECT_EQ(p->Model()->cellText(0, payables::WCPTEMPORAL::ColPago), "Cheque");

    // Cheque -> Deposito through the cell's drop-down: kind 2, form "L".
    const auto choose = [&](int row, int downs) {
        zeptest::ClickCell(p->Grid(), p->Model()->index(row, payables::WCPTEMPORAL::ColPago));
        QTest::keyClick(p->Grid(), Qt::Key_F2);
        auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_Return);
        Pump();
        Pump();
    };
    choose(0, 2);
    EXPECT_EQ(Peek(QStringLiteral("SELECT tstatus FROM ZEP.PROVTEM WHERE tprovnum = %1").arg(kSupplier)), "2");
    EXPECT_EQ(Peek(QStringLiteral("SELECT ttipo FROM ZEP.PROVTEM WHERE tprovnum = %1").arg(kSupplier)), "L");
    EXPECT_EQ(p->Model()->cellText(0, payables::WCPTEMPORAL::ColPago), "Deposito");
    // A request the cheques module took keeps its kind, with the message.
    messages.clear();
    choose(1, 1);
    EXPECT_EQ(Shown(u"NO se puede modificar el estatus del registro, el movimiento ya se encuentra en el módulo "
                    "de CHEQUES"_s),
              1);
    // The refusal has to show in both places: the row keeps kind 1, and the cell, where another
    // value had been chosen, goes back to En caja.
    EXPECT_EQ(Peek(u"SELECT tstatus FROM ZEP.PROVTEM WHERE tprovnum = 9902"_s), "1");
    EXPECT_EQ(p->Model()->cellText(1, payables::WCPTEMPORAL::ColPago), "En caja");
    p->Unload();
    Pump();
    EXPECT_FALSE(payables::WCPTEMPORAL::Shown());

    // A user with a home branch and unit: that branch, fixed; its units with
    // "TODAS LAS UNIDADES" at the end, the home unit chosen; only its requests.
    payables::WCPTEMPORAL::Open(1, 1, 5, 1);
    Pump();
    p = payables::WCPTEMPORAL::Shown();
    ASSERT_TRUE(p);
    EXPECT_TRUE(list("dynQVVSucursal")->currentText().contains(u"JALISCO"_s));
    EXPECT_FALSE(list("dynQVVSucursal")->isEnabled());
    QComboBox* units = list("cmbQVVUnidad");
    EXPECT_TRUE(units->isEnabled());
    ASSERT_GE(units->count(), 2);
    EXPECT_EQ(units->itemText(units->count() - 1), "TODAS LAS UNIDADES");
    EXPECT_EQ(units->currentText().trimmed(), "Unidad Guadalajara");
    ASSERT_EQ(p->Model()->rowCount(), 1);
    // This request's row is stored under 1/1 and only its origin is 5/1, so the panel chooses by
    // origin.
    EXPECT_EQ(p->Model()->cellText(0, payables::WCPTEMPORAL::ColNumero), "9902");
    p->Unload();
    Pump();

    // At a branch the paying level is "Local" and fixed; only "Crea ZAVOD" shows.
    payables::WCPTEMPORAL::Open(41, 1, 0, 0);
    Pump();
    p = payables::WCPTEMPORAL::Shown();
    ASSERT_TRUE(p);
    EXPECT_EQ(list("cmbQVVTcoreiden")->currentText(), "Local");
    EXPECT_FALSE(list("cmbQVVTcoreiden")->isEnabled());
    EXPECT_TRUE(p->findChild<QPushButton*>(u"Btn_zavod_prov"_s)->isHidden());
    EXPECT_FALSE(p->findChild<QPushButton*>(u"Btn_zavod_sucursal"_s)->isHidden());
    // No request here has the paying level L, so the list is empty; the total then reads 0.00 and
    // is not left blank.
    EXPECT_EQ(p->Model()->rowCount(), 0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(p->Form()->Widget(u"edtQVVTotal"_s))->text(), "0.00");
    p->Unload();
    Pump();
}

// A list longer than a page: the grid reads it a page at a time, while
// "TOTAL A PAGAR:" adds up every request listed, as the list is first shown
// and after F5.
TEST_P(PaymentRequests, PanelTotalCoversRequestsNotReadYet)
{
    QStringList rows;
    // The amounts run from 1.25 to 250.25, because .25 is plain text after the marker %2. Their
    // sum is 250 * 251 / 2 = 31,375 plus 250 * 0.25 = 62.50, which makes the 31,437.50 expected
    // below.
    for (int i = 1; i <= 250; ++i)
        rows << QStringLiteral("INSERT INTO ZEP.PROVTEM (SucCve, UopCve, tsuccveorig, tuopcverig, tprovcls, tprovnum, "
                               "tprovnom, tcoreiden, tperiodo, timporcr, tclave, tstatus, ttipo, tprefolio) VALUES (1, "
                               "1, 1, 1, 1, %1, 'PROVEEDOR', 'C', '1', %2.25, 'PM', 0, ' ', 0)")
                    .arg(10000 + i)
                    .arg(i);
    Exec(rows);
    payables::WCPTEMPORAL::Open(1, 1, 0, 0);
    Pump();
    payables::WCPTEMPORAL* p = payables::WCPTEMPORAL::Shown();
    ASSERT_TRUE(p);
    auto* total = qobject_cast<QLineEdit*>(p->Form()->Widget(u"edtQVVTotal"_s));
    ASSERT_TRUE(total);
    // The test rests on this line: if the grid had read all 250 rows at once, a total made from
    // the rows in memory would also be right and would show nothing.
    EXPECT_LT(p->Model()->rowCount(), 250);
    EXPECT_EQ(p->Model()->cellText(0, payables::WCPTEMPORAL::ColNumero), "10001");
    EXPECT_EQ(total->text(), "31,437.50");
    p->Grid()->setFocus();
    QTest::keyClick(p->Grid(), Qt::Key_F5);
    Pump();
    EXPECT_EQ(total->text(), "31,437.50");
    p->Unload();
    Pump();
}

// The print address carries the unit in full (a unit from 10 up included)
// and the voucher type 12 on every branch.
TEST_P(PaymentRequests, PrintAddressCarriesTheWholeUnit)
{
    // The address puts the voucher type after the folio. Unit 12 is chosen with two digits, so a
    // unit cut to one digit would show as 1 or 2 in second place.
    EXPECT_EQ(PaymentPage(u"oimprimecegapnacional_prov"_s, 44, 12, 2026, 345),
              "http://zavod.zep.test/zepV3/servlet/oimprimecegapnacional_prov?44,12,2026,345,12");
    EXPECT_EQ(PaymentPage(u"oimprimecegapnacional_provinter"_s, 1, 1, 2016, 345),
              "http://zavod.zep.test/zepV3/servlet/oimprimecegapnacional_provinter?1,1,2016,345,12");
}

// The payment request's voucher whose header, lines or request rows the
// database refuses for the work itself, or whose commit it refuses, is not
// made and says so, the program going on: nothing of it is written, nothing
// told to the portal, no page; the next run, the cause gone, makes it.
TEST_P(PaymentRequests, AVoucherTheDatabaseRefusesIsToldAndLeavesNothing)
{
    using zeptest::Refusal;
    Central();
    VoucherResult r;
    // The last three functions are called in turn for each step and cause: the run, the check
    // after a refusal, and the check after the run that follows once the cause is gone. r is
    // shared among them by reference, so each check sees the run just before it.
    Refusal::EachCause(
        GetParam(), [this](const QStringList& sql) { Exec(sql); },
        {{"the header", u"ZOZIDIZER3.ZAVOD"_s, u"INSERT"_s, {}, Refusal::At::Statement},
         {"a line", u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"INSERT"_s, {}, Refusal::At::Statement},
         {"the request's rows", u"ZEP.PROVTEM"_s, u"UPDATE"_s, u"NEW.tprefolio <> 0"_s, Refusal::At::Statement},
         {"the commit", u"ZOZIDIZER3.ZAVOD"_s, u"INSERT"_s, {}, Refusal::At::Commit}},
        [&] {
            // ExpectNothingWritten() also looks at the opened pages and the portal's calls, and
            // the successful run of the step before has left both.
            opened.clear();
            Sim().Clear(u"cfdi_polizas"_s);
            r = RunCentral();
        },
        [&](const Refusal::Step&, Refusal::Cause) {
            EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
            EXPECT_NE(r.outcome, Outcome::Done);
            ASSERT_EQ(r.messages.size(), 1) << r.messages.join(u'|').toStdString();
            EXPECT_TRUE(r.messages.first().contains(u"no se elaboro"_s)) << r.messages.first().toStdString();
            ExpectNothingWritten();
        },
        [&] {
            EXPECT_EQ(r.outcome, Outcome::Done) << r.messages.join(u'\n').toStdString();
            // The voucher just made is removed and the request opened again. With its folio left
            // in tprefolio, the next step would end as HasVoucher and never reach the statement
            // that is to be refused.
            Exec({u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
                  u"UPDATE ZEP.PROVTEM SET tprefolio = 0, tprovayo = 0"_s});
        });
}

// Two programs making one payment request's voucher at the same moment, both held by a third
// at a contra-recibo's own row (on the embedded engine, by its write: the
// whole database) and let go together: one makes it, the other finds the request has its voucher,
// and no contra-recibo is paid twice; so at each isolation a site may give
// the database's sessions.
TEST_P(PaymentRequests, TwoProgramsMakingOneRequestsVoucherMakeItOnce)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    for (const QString& level : zeptest::SiteIsolation::Levels(GetParam())) {
        SCOPED_TRACE(level.toStdString());
        Exec({u"DELETE FROM ZEP.PROVTEM"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
        Central();
        // The isolation level is put in place before the programs are started, since it is their
        // sessions that are to work under it, and it is held by an object that lives until the end
        // of this round.
        const zeptest::SiteIsolation site(GetParam(), settings.connInfo, level);
        zeptest::Programs programs(u"payables_voucher_worker"_s,
                                   QStringList{server ? u"pg"_s : u"sqlite"_s,
                                               server ? settings.connInfo : settings.sqlitePath, u"request"_s,
                                               Sim().LocationFile()});
        ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
        std::unique_ptr<qv::data::DriverConnection> held = OtherProgram();
        ASSERT_TRUE(held);
        // The column is set to its own value: the row is locked but its content stays, so both
        // programs find contra-recibo 500 payable once they are let go.
        ASSERT_EQ(held->exec(u"UPDATE ZEP.CORE1 SET corestat = corestat WHERE corenume = 500"_s), 0)
            << held->error().message.toStdString();
        programs.Go();
        // The commit must wait for this. If one program had not yet reached the lock, the two
        // would run one after the other and the race under test would not take place.
        ASSERT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
        ASSERT_EQ(held->commit(), 0);
        ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
        QStringList outcomes;
        for (int k = 0; k < programs.Count(); ++k) {
            ASSERT_EQ(programs.Operations(k).size(), size_t(1)) << programs.Problem().toStdString();
            outcomes << programs.Operations(k)[0].gave.value(0);
        }
        // Which of the two wins is open, so the outcomes are sorted before they are compared: made
        // comes before there.
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{u"made"_s, u"there"_s})) << programs.Problem().toStdString();
        EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "1");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentRequests, zeptest::BothEngines(), zeptest::EngineName);

// ------------------------------------------------------------------ rules

TEST(PaymentVoucherRules, BudgetItemsByRate)
{
    using qv::Currency;
    const auto m = [](const char* t) { return Currency::fromText(QString::fromLatin1(t)); };
    struct Vat {
        const char *imprne, *ivarne, *impieps;
        short linea, tiporne;
        std::int32_t item;
    };
    // 160 on 1000 is 16 % and 110 is 11 %. In the case with IEPS, 172.80 is 16 % of 1000 + 80, not
    // of 1000 alone. Without a base there is no rate: type 10 then gives the line's own item 21101
    // and type 1 gives 39908064. Type 20 has an item of its own for the same 16 %.
    for (const Vat& v : {Vat{"1000", "160", "0", 1, 1, 39908064}, Vat{"1000", "160", "0", 1, 20, 7211064},
                         Vat{"1000", "110", "0", 1, 1, 39908073}, Vat{"1000", "80", "0", 1, 1, 39908064},
                         Vat{"1000", "172.80", "80", 26, 1, 39908064}, Vat{"0", "16", "0", 1, 10, 21101},
                         Vat{"0", "16", "0", 1, 1, 39908064},
                         // amounts far past any 64-bit product of theirs keep their rate
                         Vat{"100000000000000", "16000000000000", "0", 1, 20, 7211064},
                         Vat{"-900000000000000", "-99000000000000", "0", 1, 1, 39908073}}) {
        SCOPED_TRACE(testing::Message() << v.imprne << " " << v.ivarne << " " << v.tiporne);
        EXPECT_EQ(VatItem(m(v.imprne), m(v.ivarne), m(v.impieps), v.linea, v.tiporne, 21101), v.item);
    }
    struct Rate {
        const char* rate;
        std::int32_t item;
    };
    // Neither rounding nor exact matching alone describes this table: 3.5 shares the item of 4 and
    // 4.5 that of 5, but 8.5 and 9.5 have none although 8 and 9 do. The last two rates are the
    // ends of the money range and must give 0 without overflowing.
    for (const Rate& r : {Rate{"3", 39908275}, Rate{"3.5", 39908076}, Rate{"4", 39908076}, Rate{"4.5", 39908077},
                          Rate{"5", 39908077}, Rate{"6", 39908078}, Rate{"8", 39908082}, Rate{"9", 39908083},
                          Rate{"8.5", 0} /* to even: 8, not exactly 8 */, Rate{"9.5", 0}, Rate{"26.5", 0},
                          Rate{"-922337203685477.5808", 0}, Rate{"922337203685477.5807", 0}}) {
        SCOPED_TRACE(r.rate);
        EXPECT_EQ(IepsItem(m(r.rate)), r.item);
    }
    // Bonus amounts are negative on both sides, so the rate comes out positive: -16 on -100 is 16
    // and -11 is 11. A rate that is neither, such as 15, gives 0, which the voucher reports as a
    // budget item that cannot be zero.
    EXPECT_EQ(BonusVatItem(m("-100"), m("-16")), 7211064);
    EXPECT_EQ(BonusVatItem(m("-100"), m("-11")), 7211073);
    EXPECT_EQ(BonusVatItem(m("-100"), m("-15")), 0);
    EXPECT_EQ(BonusVatItem(m("-100"), m("-16.5")), 7211064);   // halves to even: 16
    EXPECT_EQ(BonusVatItem(m("-100"), m("-10.5")), 0);         // 10, not 11
    EXPECT_EQ(BonusVatItem(m("0"), m("-16")), 0);   // no base: no rate, the section's messages
}

TEST(PaymentVoucherRules, AdjustmentWithGrossAndVatGivesTwoLines)
{
    using qv::Currency;
    // The order is part of the result: gross first under type 0, then the VAT under type 4. An
    // amount of zero gives no part, so 500 with no VAT is a single part and two zeros give an
    // empty list.
    const QList<AdjustmentPart> both = AdjustmentParts(Currency::fromInt(500), Currency::fromInt(80));
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].amount, Currency::fromInt(500));
    EXPECT_EQ(both[0].vatType, 0);
    EXPECT_EQ(both[1].amount, Currency::fromInt(80));
    EXPECT_EQ(both[1].vatType, 4);
    EXPECT_EQ(AdjustmentParts(Currency::fromInt(500), Currency()).size(), 1);
    EXPECT_TRUE(AdjustmentParts(Currency(), Currency()).isEmpty());
}

TEST(PaymentVoucherRules, BankCodesAndBranchTable)
{
    // The second argument is the code to keep when the name is not known: banorte in small letters
    // is not found and 2 comes back. Blanks at the end do not matter, but the name has to be
    // whole, so BBVA alone keeps the 0.
    EXPECT_EQ(BankCode(u"BANORTE"_s, 2), 19);
    EXPECT_EQ(BankCode(u"banorte"_s, 2), 2);
    EXPECT_EQ(BankCode(u"BBVA BANCOMER   "_s, 0), 2);
    EXPECT_EQ(BankCode(u"BBVA"_s, 0), 0);
    struct Place {
        short branch, unit, area;
        const char* state;
    };
    // Branch 45 appears with two units in different states, NAYARIT for unit 2 and COLIMA for unit
    // 3, so a search by branch alone would not do.
    for (const Place& p : {Place{41, 1, 2566, "SINALOA"}, Place{45, 2, 1866, "NAYARIT"}, Place{45, 3, 610, "COLIMA"},
                           Place{43, 3, 110, "AGUASCALIENTES"}, Place{52, 2, 2966, "TLAXCALA"},
                           Place{44, 4, 3066, "VERACRUZ"}, Place{47, 3, 2066, "OAXACA"}}) {
        BranchPlace found;
        ASSERT_TRUE(FindBranchPlace(p.branch, p.unit, found)) << p.branch << "/" << p.unit;
        EXPECT_EQ(found.area, p.area);
        EXPECT_EQ(found.state, QLatin1String(p.state));
    }
    BranchPlace none;
    EXPECT_FALSE(FindBranchPlace(30, 1, none));
    EXPECT_EQ(none.area, 0);
}

} // namespace

// ------------------------------------------------------------ folio client

namespace {

TEST(FolioZavodNacional, SendsTheFiveValuesAndTakesTheNextFolioOfTheSeries)
{
    // These tests have no fixture. Each one checks that the simulator runs, resets it, and puts
    // the service back to normal answers at its end for whoever comes next.
    ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
    Sim().Reset();
    Sim().Answer(kFolioService);
    Sim().Clear(kFolioService);
    // execute() reads its arguments and writes the answer into them, so each call works on copies
    // and the next one starts from the values given here. folio and definitive go out as 0.
    const auto ask = [](int year, short branch, short unit) {
        int y = year;
        qv::Currency folio, definitive;
        short b = branch, u = unit;
        raridevodizido_FolioZavodNacional_WS().execute(y, folio, definitive, b, u);
        EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode, 0);
        EXPECT_EQ(y, year);
        return folio;
    };
    EXPECT_EQ(ask(2024, 1, 1), qv::Currency::fromInt(1));
    EXPECT_EQ(ask(2024, 1, 1), qv::Currency::fromInt(2));
    EXPECT_EQ(ask(2024, 20, 3), qv::Currency::fromInt(1));   // a series of its own
    // The first of the three calls, made for 2024, branch 1, unit 1. The simulator keeps the
    // values as the text that was sent, hence the comparison with strings.
    const QJsonObject sent = Sim().Calls(kFolioService).at(0).toObject();
    for (const auto& [field, value] : {std::pair{"Cgayo", "2024"}, {"Folioeroga", "0"}, {"Cgfoliodef", "0"},
                                       {"Succve", "1"}, {"Unicve", "1"}})
        EXPECT_EQ(sent.value(QLatin1String(field)).toString(), QLatin1String(value)) << field;

    // An answer that names only the folio leaves the other values as sent; an
    // element of another namespace stops the reading.
    Sim().Raw(kFolioService,
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
              "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
              "<FolioZavodNacional_WS.ExecuteResponse xmlns=\"raridevodizido\"><x:Folioeroga xmlns:x=\"raridevodizido\">"
              "77.6</x:Folioeroga></FolioZavodNacional_WS.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s);
    int year = 2025;
    qv::Currency folio, definitive = qv::Currency::fromInt(9);
    short branch = 4, unit = 2;
    raridevodizido_FolioZavodNacional_WS().execute(year, folio, definitive, branch, unit);
    EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode, 0);
    // The prefix x is bound to the same namespace as the reply's default, so the element counts
    // although it is written differently. The fraction of 77.6 is kept, because a folio is money
    // here and not a whole number.
    EXPECT_EQ(folio, qv::Currency::fromText(u"77.6"_s));
    EXPECT_EQ(definitive, qv::Currency::fromInt(9));
    EXPECT_EQ(branch, 4);
    Sim().Raw(kFolioService,
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
              "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
              "<R xmlns=\"raridevodizido\"><Cgayo xmlns=\"otro\">1</Cgayo></R></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s);
    Sim().SetCancelOnError(2);
    raridevodizido_FolioZavodNacional_WS().execute(year, folio, definitive, branch, unit);
    EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode, 1);
    // The text names R, the wrapper element of this reply: the Cgayo inside it belongs to the
    // namespace otro and ends the reading there.
    EXPECT_TRUE(qv::net::SOAPParm_mod::SoapErrText.startsWith(u"Error reading R"_s));
    Sim().SetCancelOnError(0);
    Sim().Answer(kFolioService);
}

// Whole numbers of the answer are rounded halves away from zero; a branch,
// unit or year beyond its variable, or an amount beyond money's range, is a
// service error that changes none of the caller's values.
TEST(FolioZavodNacional, AValueBeyondItsVariableIsAServiceErrorAndChangesNothing)
{
    ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
    Sim().Reset();
    Sim().SetCancelOnError(2);
    const struct {
        const char* inner;
        bool read;
        short branch;
    } cases[] = {
        {"<Folioeroga>88</Folioeroga><Succve>-6.5</Succve>", true, -7},
        {"<Folioeroga>88</Folioeroga><Succve>70000</Succve>", false, 4},
        {"<Folioeroga>88</Folioeroga><Unicve>922337203685477.5807</Unicve>", false, 4},
        {"<Folioeroga>88</Folioeroga><Cgayo>2147483648</Cgayo>", false, 4},
        {"<Folioeroga>99999999999999999999</Folioeroga>", false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        Sim().Raw(kFolioService,
                  u"<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
                  "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                  "<FolioZavodNacional_WS.ExecuteResponse xmlns=\"raridevodizido\">"_s
                      + QLatin1String(c.inner)
                      + u"</FolioZavodNacional_WS.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s);
        int year = 2025;
        qv::Currency folio, definitive = qv::Currency::fromInt(9);
        short branch = 4, unit = 2;
        raridevodizido_FolioZavodNacional_WS().execute(year, folio, definitive, branch, unit);
        EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode == 0, c.read) << qv::net::SOAPParm_mod::SoapErrCode;
        // In the three failing cases that also send a folio, the 88 is valid and comes before the
        // bad value, yet folio stays 0. The answer is thus handed over as a whole, and not element
        // by element as it is read.
        EXPECT_EQ(folio, c.read ? qv::Currency::fromInt(88) : qv::Currency());
        EXPECT_EQ(branch, c.branch);
        EXPECT_EQ(unit, 2);
        EXPECT_EQ(year, 2025);
    }
    Sim().SetCancelOnError(0);
    Sim().Answer(kFolioService);
}

TEST(FolioZavodNacional, EveryFailureIsReportedWithItsCodeAndText)
{
    ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
    Sim().Reset();
    // The lambda is the call under test: it returns the folio as text when SoapErrCode is 0 and an
    // empty text otherwise, so the shared checks can tell an answer from a failure without knowing
    // this client.
    zeptest::CheckSoapFailures(Sim(), {"folio_zavod_nacional", "raridevodizido",
                                       "FolioZavodNacional_WS.ExecuteResponse", "Folioeroga", [] {
                                           int year = 2024;
                                           qv::Currency folio, definitive;
                                           short branch = 1, unit = 1;
                                           raridevodizido_FolioZavodNacional_WS().execute(year, folio, definitive,
                                                                                          branch, unit);
                                           return qv::net::SOAPParm_mod::SoapErrCode == 0 ? folio.toString()
                                                                                           : QString();
                                       }});
    Sim().Answer(kFolioService);
}

} // namespace
