// The voucher of the contra-recibos a financial institution discounted, on
// both engines against the services simulator: the institution's own
// contra-recibos, delivery-note lines and adjustments, the folio service, the
// CFDI portal and the print page.

#include "tests/support/Programs.h"
#include "tests/support/Refusal.h"
#include "tests/support/SiteIsolation.h"
#include "tests/support/Simulator.h"
#include "tests/support/StampingTest.h"
#include "tests/support/WaitWindow.h"

#include "payables/discount_zavod/PCREACEGAPDESCONZ2BANCO_MOD.h"

#include "security/SecurityProgram.h"

#include "runtime/core/Clock.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <memory>

using namespace payables::discount_zavod;
using namespace Qt::StringLiterals;
using zeptest::Sim;

namespace {

// The same simulated service is set up in SetUp and upset in the folio cases further down, so both
// must name it alike.
const QString kFolioService = u"folio_zavod_nacional"_s;
// This number serves twice: as the provnum of the class 5 row that SetUp puts in ZEP.PROV, from
// which the voucher takes its beneficiary name, and as the corebanco of the contra-recibos. Run
// asks for the same number.
constexpr short kBank = 77;
constexpr std::int32_t kSupplier = 9911;

int Year() { return qv::clock::Today().year(); }
// The day must match the coredescontado that ContraRecibo writes ('%1-03-05') and the fechcr that
// NoteLine writes. If it moves, Run finds no contra-recibos to pay, and the FECHA expected in the
// portal's XML changes too.
qv::Date Discounted() { return qv::Date::fromYmd(Year(), 3, 5); }

class DiscountZavod : public zeptest::StampingTest {
protected:
    // The tables named here are the ones the tests fill or read back. The zavod_print entry
    // supplies the host zavod.zep.test, which the first test expects at the front of the page's
    // address.
    DiscountZavod()
        : StampingTest({.demo = true,
                        .resetTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZEP.CARGA1"_s,
                                        u"ZEP.CORE1"_s, u"ZEP.AJUSTE1"_s, u"ZEP.CPCONCEPTOS"_s, u"ZEP.PROV"_s}},
                       {u"Default"_s, u"Finanzas"_s}, {{u"zavod_print"_s, u"zavod.zep.test"_s}})
    {
    }

    void SetUp() override
    {
        StampingTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be looked at here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The simulator is reached through one shared Sim(), so what an earlier test set or
        // recorded there is put aside first. ExpectNothingWritten relies on this when it requires
        // that cfdi_polizas has no calls.
        for (const QString& s : {kFolioService, u"cfdi_polizas"_s}) {
            Sim().Answer(s);
            Sim().Clear(s);
        }
        // The tests look for folio 345 in the header, in the marks, in the XML and in the page's
        // address, and the duplicate case plants a header with that number.
        Sim().Behave(kFolioService, u"answer"_s, {{u"first"_s, 345}});
        // The session's user ends up in the header: the first test reads CAPTURA back from
        // CgUsuCta.
        qv::security::Session::Start(u"CAPTURA"_s);
        // Each test brings its own contra-recibos and counts its own voucher.
        Exec({u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZEP.AJUSTE1"_s,
              u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
              QStringLiteral("DELETE FROM ZEP.PROV WHERE provcls = 5 AND provnum = %1").arg(kBank),
              QStringLiteral("INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (5, %1, 'BANCO DEL AHORRO')")
                  .arg(kBank)});
    }
    void TearDown() override
    {
        // The session is closed before the base class takes its own setup down, the reverse of
        // SetUp. GoogleTest calls TearDown even when SetUp returned early, so this can run without
        // a session having been started.
        qv::security::Session::End();
        StampingTest::TearDown();
    }

    // Adds a contra-recibo discounted at kBank on the day Run asks for. The coreprefcegap column
    // is left out, so the row starts without a voucher mark. The adjustment argument is the folio
    // that ties it to ZEP.AJUSTE1, and ieps sets the coreieps flag.
    void ContraRecibo(std::int32_t number, double total, short branch = 1, short unit = 1, int adjustment = 0,
                      int ieps = 0)
    {
        // Each arg call fills the lowest numbered marker still left, in all the places it occurs,
        // so the calls must stay in the order of the numbers. The year, %1, is filled first and
        // lands in the three dates as well.
        Exec({QStringLiteral("INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, "
                             "corestat, corepaga, coreiden, coresolicitud, coreieps, coreajufolio, coreimtot, "
                             "corebanco, coredescontado, corevennafin, corefrxs, corecegappaga) VALUES (%1, %2, %3, "
                             "1, %4, 10, %5, 'P', 'S', 'C', 0, %6, %7, %8, %9, '%1-03-05 00:00:00', "
                             "'%1-03-05 00:00:00', '%1-02-01 00:00:00', 0)")
                  .arg(Year())
                  .arg(branch)
                  .arg(unit)
                  .arg(kSupplier)
                  .arg(number)
                  .arg(ieps)
                  .arg(adjustment)
                  .arg(total, 0, 'f', 2)
                  .arg(kBank)});
    }
    // Adds a delivery-note line of type 1 without IEPS, tied to its contra-recibo through crecib.
    // The invoice is named after the note, so note 1 gives F-1. The branch and unit should be
    // those given to ContraRecibo. The default uuid is a single blank, for a line without a CFDI.
    void NoteLine(std::int32_t cr, std::int32_t note, double amount, double vat, int parpre, const char* uuid = " ",
                  short branch = 1, short unit = 1)
    {
        Exec({QStringLiteral("INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, "
                             "notent, linea, imprne, ivarne, impieps, impcen, factur, fchrne, facfec, facven, crecib, "
                             "status1, fechcr, parpre, FacturUUID) VALUES (%1, %2, %3, 1, %4, 'A01', 1, %5, 1, %6, "
                             "%7, 0, 0, 'F-%5', '%1-02-01 00:00:00', '%1-02-01 00:00:00', '%1-03-01 00:00:00', %8, "
                             "'P', '%1-03-05 00:00:00', %9, '%10')")
                  .arg(Year())
                  .arg(branch)
                  .arg(unit)
                  .arg(kSupplier)
                  .arg(note)
                  .arg(amount, 0, 'f', 2)
                  .arg(vat, 0, 'f', 2)
                  .arg(cr)
                  .arg(parpre)
                  .arg(QLatin1String(uuid))});
    }
    // The three discounted contra-recibos of 100, 200 and 300.
    void Three()
    {
        // The totals agree with the lines below: 86.21 + 13.79 = 100 for 101, then 200 and 300
        // without VAT, 600 in all. Only 101 has a UUID, so it alone gives the portal something to
        // receive, and 103 has a budget item of its own.
        ContraRecibo(101, 100);
        ContraRecibo(102, 200);
        ContraRecibo(103, 300);
        NoteLine(101, 1, 86.21, 13.79, 21101, "1A2B3C4D-0000-4000-8000-000000000001");
        NoteLine(102, 2, 200, 0, 21101);
        NoteLine(103, 3, 300, 0, 21102);
    }
    DiscountResult Run() { return PCREACEGAPDESCONZ2BANCO_MOD::Execute(kBank, Discounted()); }
    // Counts come back as text, which is why the tests compare them with "0" or "3" and not with
    // numbers.
    QString Count(const QString& table) { return Peek(u"SELECT COUNT(*) FROM "_s + table); }
    // Reads one column of the voucher line with the given number. The value is trimmed so that
    // padding in a character column does not spoil the comparison.
    QString Line(int consec, const char* column)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMCONSEC = %2")
                        .arg(QLatin1String(column))
                        .arg(consec))
            .trimmed();
    }
    // A contra-recibo counts as marked once coreprefcegap holds a folio. Null and 0 both mean
    // unmarked, so rows fresh from ContraRecibo and rows set back to 0 count alike.
    QString Marks() { return Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE COALESCE(coreprefcegap, 0) <> 0"_s); }
    // Checks every place a voucher leaves a trace: header, lines, marks, page and portal. It looks
    // at totals, not at changes, so a caller must first clear what earlier runs left in the
    // tables, in opened and in the portal's calls, and remove any header it planted itself.
    void ExpectNothingWritten()
    {
        EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "0");
        EXPECT_EQ(Count(u"ZOZIDIZER3.CEGAPMOVTOS"_s), "0");
        EXPECT_EQ(Marks(), "0");
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(Sim().Calls(u"cfdi_polizas"_s).isEmpty());
    }
};

TEST_P(DiscountZavod, DiscountedContraRecibosBecomeOneVoucherWithCounterEntryMarksAndPage)
{
    Three();
    const DiscountResult r = Run();
    // The messages are printed on failure because they tell why the run stopped, and the checks
    // below mean nothing without a voucher.
    ASSERT_EQ(r.outcome, DiscountOutcome::Done) << r.messages.join(u'\n').toStdString();
    EXPECT_EQ(r.folio, 345);
    EXPECT_EQ(r.contraRecibos, 3);

    EXPECT_EQ(Peek(u"SELECT CgTpoDoc FROM ZOZIDIZER3.ZAVOD"_s), "12");
    EXPECT_EQ(Peek(u"SELECT CgConcepto FROM ZOZIDIZER3.ZAVOD"_s).trimmed(), "CONTRA RECIBOS DESCONTADOS EN NAFIN");
    EXPECT_EQ(Peek(u"SELECT CgNomBen FROM ZOZIDIZER3.ZAVOD"_s).trimmed(), "BANCO DEL AHORRO");
    EXPECT_EQ(Peek(u"SELECT CgNumBen FROM ZOZIDIZER3.ZAVOD"_s), "77");
    EXPECT_EQ(Peek(u"SELECT CgUsuCta FROM ZOZIDIZER3.ZAVOD"_s).trimmed(), "CAPTURA");
    EXPECT_EQ(Peek(u"SELECT CgFolioDef FROM ZOZIDIZER3.ZAVOD"_s), "345");

    // Expense lines 1 to 3 under area 974, the VAT pass after a skipped number,
    // the counter-entry after two more skipped numbers (IEPS, bonus, bonus VAT,
    // complement passes write nothing).
    EXPECT_EQ(Line(1, "CGMPARTCVE"), "21101");
    EXPECT_EQ(Line(1, "CGMAREACVE"), "974");
    // The reference joins the invoice and the contra-recibo: F-1 from note 1, then 101.
    EXPECT_EQ(Line(1, "CGMFACTFOLIO"), "F-1/101");
    EXPECT_EQ(Line(1, "CGMCONTRATONUM"), "9911");
    EXPECT_EQ(Line(3, "CGMPARTCVE"), "21102");
    EXPECT_EQ(Line(5, "CGMPARTCVE"), "39908064");
    // The counter-entry is looked up by its budget item, so these checks do not depend on how many
    // numbers the passes skip before it.
    const QString counter = u"CGMPARTCVE = 7212020"_s;
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE "_s + counter), "1");
    // The counter-entry carries the three totals with the sign turned: -(100 + 200 + 300).
    EXPECT_EQ(Peek(u"SELECT CGMIMPORTE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE "_s + counter).toDouble(), -600.0);
    EXPECT_EQ(Peek(u"SELECT CGMAREACVE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE "_s + counter), "966");
    EXPECT_EQ(Peek(u"SELECT CGAREACONCVE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE "_s + counter), "966");
    EXPECT_EQ(Peek(u"SELECT CGMFACTFOLIO FROM ZOZIDIZER3.CEGAPMOVTOS WHERE "_s + counter).trimmed(), "N/A");
    // The voucher balances.
    EXPECT_EQ(Peek(u"SELECT SUM(CGMIMPORTE) FROM ZOZIDIZER3.CEGAPMOVTOS"_s).toDouble(), 0.0);

    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE coreprefcegap = 345"_s), "3");
    const QJsonArray polizas = Sim().Calls(u"cfdi_polizas"_s);
    ASSERT_EQ(polizas.size(), 2);   // the expense and VAT lines of the UUID
    const QString xml = polizas.at(0).toObject().value(u"Strxml"_s).toString();
    for (const QString& a : {u"CONTRARECIBO=\"101\""_s, u"ZAVOD=\"345\""_s,
                             QStringLiteral("FECHA=\"05/03/%1\"").arg(Year())})
        EXPECT_TRUE(xml.contains(a)) << a.toStdString() << " in " << xml.toStdString();
    ASSERT_EQ(opened.size(), 1);
    // The page's arguments are branch, unit, year, folio and document type, the same five values
    // that identify a header in the duplicate case below.
    EXPECT_EQ(opened.first(),
              QStringLiteral("http://zavod.zep.test/zepV3/servlet/oimprimecegapnacional_provdesc?1,1,%1,345,12")
                  .arg(Year()));

    // A second run pays none of them again, and takes no folio for an empty voucher.
    const QString vouchers = Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"_s);
    // The page of the first run is dropped, so the check at the end speaks of the second run
    // alone.
    opened.clear();
    // The three contra-recibos now carry 345 in coreprefcegap, so the run has nothing left to pay
    // and ends with Nothing and folio 0.
    const DiscountResult again = Run();
    EXPECT_EQ(again.outcome, DiscountOutcome::Nothing);
    EXPECT_EQ(again.contraRecibos, 0);
    EXPECT_EQ(again.folio, 0);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE coreprefcegap = 345"_s), "3");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"_s), vouchers);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(DiscountZavod, RunsStoppedBeforeTheVoucherWriteNothing)
{
    // Each case takes the three good contra-recibos and has arrange add a single upset, so the
    // outcome and message can be laid to that upset alone.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
        DiscountOutcome outcome;
    };
    const Case cases[] = {
        {"budget item 0", [this] { NoteLine(103, 9, 50, 0, 0); }, "Gasto: La partida no puede ser cero...",
         DiscountOutcome::MissingItem},
        {"branch outside the area table",
         [this] {
             // Branch 53 with unit 1 has no entry in the area table, as the AreaTable test also
             // checks. The three good contra-recibos are there as well, yet this one stops the
             // whole voucher.
             ContraRecibo(104, 10, 53, 1);
             NoteLine(104, 10, 10, 0, 21101, " ", 53, 1);
         },
         "No existe el área presupuestal", DiscountOutcome::UnknownArea},
        {"folio 0", [] { Sim().Behave(kFolioService, u"refuse"_s); }, "No se obtuvo el folio",
         DiscountOutcome::NoFolio},
        {"folio fault", [] { Sim().Fault(kFolioService, u"soap-env:server"_s); }, "No se obtuvo el folio",
         DiscountOutcome::NoFolio},
        {"folio used",
         [this] {
             // Plants a header under the folio the simulator is about to give out, so the run gets
             // its number and then finds it taken.
             Exec({QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SucCve, UniCve, Cgayo, CgFolio, CgTpoDoc) VALUES "
                                  "(1, 1, %1, 345, 12)")
                       .arg(Year())});
         },
         "El ZAVOD 345 ya existe", DiscountOutcome::Duplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CEGAPMOVTOS is not emptied here: no case may leave a line in it, and
        // ExpectNothingWritten would show one that did.
        Exec({u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
        // The refusal or fault set by one case would otherwise carry over to the next. The service
        // is put back to answering and given its folio again before arrange changes it.
        Sim().Answer(kFolioService);
        Sim().Clear(kFolioService);
        Sim().Behave(kFolioService, u"answer"_s, {{u"first"_s, 345}});
        messages.clear();
        Three();
        c.arrange();
        const DiscountResult r = Run();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1) << messages.join(u'\n').toStdString();
        // The planted header is removed before the check below, which wants ZAVOD empty. The run's
        // own lines and marks would still show.
        if (r.outcome == DiscountOutcome::Duplicate)
            Exec({u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
        ExpectNothingWritten();
    }
}

TEST_P(DiscountZavod, AdjustmentGrossAndVatMakeTwoLinesUnderTheirAreaAndConcept)
{
    // Concept 71 gives the budget item 7212030. The adjustment belongs to branch 41, unit 2, while
    // its contra-recibo is of branch 1, unit 1, so the area written shows which of the two was
    // used.
    Exec({u"DELETE FROM ZEP.CPCONCEPTOS WHERE conceptoid = 1 AND connumero = 71"_s,
          u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, conpartida) VALUES (1, 71, 7212030)"_s,
          QStringLiteral("INSERT INTO ZEP.AJUSTE1 (ajuanio, ajufolio, ajunumasg, ajunum, SucCve, UopCve, ajufecha, "
                         "ajuconcepto, ajuimpbru, ajuimpiva, ajufacturaUUID) VALUES (%1, 15, 1, 1, 41, 2, "
                         "'%1-02-10 00:00:00', 71, -500, -80, ' ')")
              .arg(Year())});
    // The contra-recibo has no delivery-note lines and a total of 0, and its adjustment folio 15
    // leads to the row above.
    ContraRecibo(482, 0, 1, 1, 15);
    const DiscountResult r = Run();
    ASSERT_EQ(r.outcome, DiscountOutcome::Done) << r.messages.join(u'\n').toStdString();
    const QString where = u" FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMPARTCVE = 7212030"_s;
    EXPECT_EQ(Peek(u"SELECT COUNT(*)"_s + where), "2");
    // Both lines share one item, so the VAT type tells them apart: 0 for the gross of -500 and 4
    // for the VAT of -80.
    EXPECT_EQ(Peek(u"SELECT CGMIMPORTE"_s + where + u" AND CGMTPOIVA = 0"_s).toDouble(), -500.0);
    EXPECT_EQ(Peek(u"SELECT CGMIMPORTE"_s + where + u" AND CGMTPOIVA = 4"_s).toDouble(), -80.0);
    // Area 266 is that of 41/2, the adjustment's own branch and unit; the contra-recibo's 1/1
    // would have given 974.
    EXPECT_EQ(Peek(u"SELECT MIN(CGMAREACVE)"_s + where), "266");
    // For an adjustment the reference is its folio and the contra-recibo, 15 and 482, where a
    // delivery note gives its invoice.
    EXPECT_EQ(Peek(u"SELECT MIN(CGMFACTFOLIO)"_s + where).trimmed(), "15/482");
}

// One line of each kind on one contra-recibo with IEPS: the budget item of
// the line its pass writes, or the pass's message and nothing written.
TEST_P(DiscountZavod, EachPassGivesItsBudgetItemOrStopsWithItsMessage)
{
    // A case sets either item, vatType and amount, or message; a message that is not null means
    // the run must stop. The amountColumn only labels a failed check.
    struct Case {
        const char* what;
        int tiporne;
        double imprne, ivarne, impieps, tasa;
        int linea, parpre;
        const char* amountColumn;   // the pass's amount: the line written under `item`
        double amount;
        int item;
        short vatType;
        const char* message;        // or the pass stops the run
    };
    // The VAT cases turn on the rate the amounts give. 159.50 on 1000 is 15.95 percent and still
    // goes to the item for 16. With linea 26 the IEPS joins the base: 172.80 on 1000 + 80 is 16
    // percent, while on 1000 alone it would be 17.28. 50 on a bonus of 500 is 10 percent, which
    // has no item and stops the run.
    const Case cases[] = {
        {"VAT at 16", 1, 1000, 160, 0, 0, 1, 21101, "ivarne", 160, 39908064, 4, nullptr},
        {"VAT at 16 of type 20", 20, 1000, 160, 0, 0, 1, 21101, "ivarne", 160, 7211064, 4, nullptr},
        {"VAT at 11", 1, 1000, 110, 0, 0, 1, 21101, "ivarne", 110, 39908073, 4, nullptr},
        {"VAT at 15.95", 1, 1000, 159.50, 0, 0, 1, 21101, "ivarne", 159.50, 39908064, 4, nullptr},
        {"VAT on imprne and IEPS of line 26", 1, 1000, 172.80, 80, 8, 26, 21101, "ivarne", 172.80, 39908064, 4,
         nullptr},
        {"IEPS at 3", 1, 1000, 0, 30, 3, 1, 21101, "impieps", 30, 39908275, 4, nullptr},
        {"IEPS at 3.5", 1, 1000, 0, 35, 3.5, 1, 21101, "impieps", 35, 39908076, 4, nullptr},
        {"IEPS at 4.5", 1, 1000, 0, 45, 4.5, 1, 21101, "impieps", 45, 39908077, 4, nullptr},
        {"IEPS at 8", 1, 1000, 0, 80, 8, 1, 21101, "impieps", 80, 39908082, 4, nullptr},
        {"IEPS at 2", 1, 1000, 0, 20, 2, 1, 21101, nullptr, 0, 0, 0, "La partida no puede ser cero IEPS ->"},
        {"bonus", 19, 500, 0, 0, 0, 1, 0, "imprne", 500, 7232031, 11, nullptr},
        {"bonus VAT at 16", 19, 500, 80, 0, 0, 1, 0, "ivarne", 80, 7211064, 11, nullptr},
        {"bonus VAT at 11", 19, 500, 55, 0, 0, 1, 0, "ivarne", 55, 7211073, 11, nullptr},
        {"bonus VAT at 10", 19, 500, 50, 0, 0, 1, 0, nullptr, 0, 0, 0, "IVA TIPO 19:La partida no puede ser cero"},
        {"complement VAT", 6, 0, 16, 0, 0, 1, 21105, "ivarne", 16, 21105, 4, nullptr},
        {"complement VAT without item", 6, 0, 16, 0, 0, 1, 0, nullptr, 0, 0, 0, "TIPO 6: La partida no puede ser cero"},
        {"VAT of type 9 without item", 9, 0, 16, 0, 0, 1, 0, nullptr, 0, 0, 0,
         "IVA GASTO: La partida no puede ser cero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets folio 345 again, so the header of the case before has to go or the run
        // would end as a duplicate. The old lines would upset the count of 1.
        Exec({u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s,
              u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
        Sim().Clear(kFolioService);
        messages.clear();
        opened.clear();
        // The coreieps flag is 1 in every case, also where the line has no IEPS, so one
        // arrangement serves all the passes.
        ContraRecibo(201, c.imprne + c.ivarne, 1, 1, 0, 1);
        // NoteLine fixes the type at 1, the line number at 1 and the IEPS at 0. These cases vary
        // all three and the IEPS rate, so the row is written out here.
        Exec({QStringLiteral("INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, "
                             "tiporne, notent, linea, imprne, ivarne, impieps, Tasaieps, impcen, factur, facfec, "
                             "crecib, status1, fechcr, parpre, FacturUUID) VALUES (%1, 1, 1, 1, %2, 'A01', %3, 77, "
                             "%4, %5, %6, %7, %8, 0, 'F-77', '%1-02-01 00:00:00', 201, 'P', '%1-03-05 00:00:00', "
                             "%9, ' ')")
                  .arg(Year())
                  .arg(kSupplier)
                  .arg(c.tiporne)
                  .arg(c.linea)
                  .arg(c.imprne, 0, 'f', 2)
                  .arg(c.ivarne, 0, 'f', 2)
                  .arg(c.impieps, 0, 'f', 2)
                  .arg(c.tasa, 0, 'f', 2)
                  .arg(c.parpre)});
        const DiscountResult r = Run();
        if (c.message) {
            EXPECT_EQ(r.outcome, DiscountOutcome::MissingItem);
            EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1) << messages.join(u'\n').toStdString();
            ExpectNothingWritten();
            continue;
        }
        ASSERT_EQ(r.outcome, DiscountOutcome::Done) << r.messages.join(u'\n').toStdString();
        // Item and VAT type together pick the pass's line out from the other lines of the same
        // voucher.
        const QString where = QStringLiteral(" FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMPARTCVE = %1 AND CGMTPOIVA = %2")
                                  .arg(c.item)
                                  .arg(c.vatType);
        EXPECT_EQ(Peek(u"SELECT COUNT(*)"_s + where), "1") << c.amountColumn;
        EXPECT_EQ(Peek(u"SELECT CGMIMPORTE"_s + where).toDouble(), c.amount);
    }
}

TEST(DiscountZavodRules, AreaTable)
{
    struct Case {
        short branch, unit;
        bool found;
        short area;
    };
    // The unit counts as much as the branch: 44/3 and 44/5 have different areas, and 1/2 is not
    // found although 1/1 is.
    for (const Case& c : {Case{1, 1, true, 974}, Case{41, 2, true, 266}, Case{44, 3, true, 3066},
                          Case{44, 5, true, 2866}, Case{45, 3, true, 666}, Case{50, 3, true, 766},
                          Case{1, 2, false, 0}, Case{53, 1, false, 0}}) {
        // Set to 0 before each call, so an area from the case before cannot pass for an answer; a
        // pair that is not found must leave 0 here.
        short area = 0;
        EXPECT_EQ(AreaOfBranchUnit(c.branch, c.unit, area), c.found) << c.branch << "/" << c.unit;
        EXPECT_EQ(area, c.area) << c.branch << "/" << c.unit;
    }
}

// Another program writes contra-recibo 102 of the day's three and does not
// commit; the voucher meets it through the program's own "Registro ocupado"
// window and the clerk presses its "Cancelar": the window is not shown
// again, the voucher is given up whole (no header, no line, no mark, nothing
// told to the portal, no page) and the clerk is told which contra-recibo
// another program is writing, not that another voucher paid it. On the
// embedded engine the other program holds the whole database: the first
// contra-recibo is what waits.
TEST_P(DiscountZavod, OneCancelAtAContraReciboAnotherProgramWritesGivesTheVoucherUp)
{
    Three();
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    // Setting the column to itself changes no value, but the write holds the row, or the whole
    // database on the embedded engine, until this connection ends its transaction.
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CORE1 SET corepaga = corepaga WHERE corenume = 102"_s), 0)
        << other->error().message.toStdString();
    DiscountResult r;
    {
        // The window lives only in this block, around the run it has to answer. The result is
        // declared outside so it can be checked afterwards.
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        r = Run();
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the voucher met the contra-recibo the other program holds once";
    }
    // The other program lets go only after the voucher was given up, so the run cannot have got
    // through because the row became free.
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(r.outcome, DiscountOutcome::Busy);
    // Comparing the whole list also proves that this is the only message. Postgres locks the row,
    // so the run passes 101 and stops at 102; the embedded engine already stops it at 101.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Otro usuario está modificando el contra recibo %1; no se elaboro")
                                        .arg(GetParam() == zeptest::Engine::Postgres ? 102 : 101)});
    ExpectNothingWritten();
}

// The bank discount voucher whose header, lines or contra-recibo marks the
// database refuses for the work itself, or whose commit it refuses, is not
// made and says so, the program going on: nothing of it is written, nothing
// told to the portal, no page; the next run, the cause gone, makes it.
TEST_P(DiscountZavod, AVoucherTheDatabaseRefusesIsToldAndLeavesNothing)
{
    using zeptest::Refusal;
    // One set of contra-recibos serves every refusal: a refused run must leave them unmarked, and
    // the last step takes the marks off again after a run that succeeds.
    Three();
    DiscountResult r;
    // The condition on NEW.coreprefcegap limits the refusal to updates that set a mark, so the
    // reset to 0 further down is not hit. In the commit case the insert itself goes through and
    // the refusal comes only when the transaction is committed.
    Refusal::EachCause(
        GetParam(), [this](const QStringList& sql) { Exec(sql); },
        {{"the header", u"ZOZIDIZER3.ZAVOD"_s, u"INSERT"_s, {}, Refusal::At::Statement},
         {"a line", u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"INSERT"_s, {}, Refusal::At::Statement},
         {"a contra-recibo's mark", u"ZEP.CORE1"_s, u"UPDATE"_s, u"NEW.coreprefcegap <> 0"_s, Refusal::At::Statement},
         {"the commit", u"ZOZIDIZER3.ZAVOD"_s, u"INSERT"_s, {}, Refusal::At::Commit}},
        [&] {
            // The successful run after the previous refusal opened a page and told the portal, and
            // both would fail ExpectNothingWritten here.
            opened.clear();
            Sim().Clear(u"cfdi_polizas"_s);
            r = Run();
        },
        [&](const Refusal::Step&, Refusal::Cause) {
            EXPECT_TRUE(qvcsgral_MOD::LibraryReady) << "the refusal ended the program";
            EXPECT_NE(r.outcome, DiscountOutcome::Done);
            // ASSERT returns from this lambda only; it keeps first() from being called on an empty
            // list.
            ASSERT_EQ(r.messages.size(), 1) << r.messages.join(u'|').toStdString();
            EXPECT_TRUE(r.messages.first().contains(u"no se elaboro"_s)) << r.messages.first().toStdString();
            ExpectNothingWritten();
        },
        [&] {
            EXPECT_EQ(r.outcome, DiscountOutcome::Done) << r.messages.join(u'\n').toStdString();
            EXPECT_EQ(Marks(), "3");
            // Takes the successful voucher away and unmarks its contra-recibos, so the next
            // refusal meets the same unpaid three and folio 345 is free again.
            Exec({u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
                  u"UPDATE ZEP.CORE1 SET coreprefcegap = 0"_s});
        });
}

// Two programs making the bank's discount voucher at the same moment, both held by a third
// at a contra-recibo's own row (on the embedded engine, by its write: the
// whole database) and let go together: one makes it, the other finds the contra-recibos paid,
// and no contra-recibo is paid twice; so at each isolation a site may give
// the database's sessions.
TEST_P(DiscountZavod, TwoProgramsMakingTheBanksVoucherMakeItOnce)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    for (const QString& level : zeptest::SiteIsolation::Levels(GetParam())) {
        SCOPED_TRACE(level.toStdString());
        // Each isolation level starts from three unpaid contra-recibos; those of the level before
        // are already marked.
        Exec({u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
        Three();
        // The level is put in place before the workers are started and stays for the whole round.
        const zeptest::SiteIsolation site(GetParam(), settings.connInfo, level);
        // The two vouchers are made by separate worker programs. They are told the engine, where
        // its database is, which voucher to make, and where to find this test's simulator.
        zeptest::Programs programs(u"payables_voucher_worker"_s,
                                   QStringList{server ? u"pg"_s : u"sqlite"_s,
                                               server ? settings.connInfo : settings.sqlitePath, u"discount"_s,
                                               Sim().LocationFile()});
        ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
        std::unique_ptr<qv::data::DriverConnection> held = OtherProgram();
        ASSERT_TRUE(held);
        // The row is held before Go, so neither worker can get past contra-recibo 101 early.
        ASSERT_EQ(held->exec(u"UPDATE ZEP.CORE1 SET corestat = corestat WHERE corenume = 101"_s), 0)
            << held->error().message.toStdString();
        programs.Go();
        // Without this wait one worker might finish before the other begins, and the two would
        // never compete.
        ASSERT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
        // The hold ends with a commit, not a rollback. On Postgres a transaction at repeatable
        // read or above that waited to write this row then gets a serialization failure, and the
        // voucher has to cope with that too.
        ASSERT_EQ(held->commit(), 0);
        ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
        QStringList outcomes;
        for (int k = 0; k < programs.Count(); ++k) {
            ASSERT_EQ(programs.Operations(k).size(), size_t(1)) << programs.Problem().toStdString();
            outcomes << programs.Operations(k)[0].gave.value(0);
        }
        // Either worker may win, so the two answers are sorted before they are compared.
        outcomes.sort();
        EXPECT_EQ(outcomes, (QStringList{u"made"_s, u"there"_s})) << programs.Problem().toStdString();
        // The answers are only what the workers say; the count of headers shows that a single
        // voucher was really written.
        EXPECT_EQ(Count(u"ZOZIDIZER3.ZAVOD"_s), "1");
    }
}

// Runs each TEST_P above once per engine, which GetParam tells them. AreaTable is a plain TEST and
// runs once, without a database.
INSTANTIATE_TEST_SUITE_P(Engines, DiscountZavod, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
