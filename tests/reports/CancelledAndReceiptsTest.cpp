// The cancelled-documents report and the income receipts reports, answered
// through their own parameter dialog (and the receipts panel) and read back
// from the viewer.
#include "ReportDb.h"
#include "ReportSupport.h"

#include "revenue/reports/RFACCAN_MOD.h"
#include "revenue/reports/RREPING_MOD.h"
#include "revenue/reports/WREPINGFECHAS.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace reporttest;

namespace {

// Adds nothing to the base fixture; the separate name gives these tests their own suite,
// instantiated for the engines at the end.
class Cancelled : public ReportDbTest {};

// The two dates of the dialog do not act alike. With 15/03/2020 to 20/05/2020 the document of
// 10/03/2020 is still listed, because the start counts from its month, while the one of 21/05/2020
// is left out, because the end counts to the day. The end day itself is included.
TEST_P(Cancelled, ListsTheCancelledDocumentsOfTheMonthsWithTheirReason)
{
    // Only 12 and 13 should be listed. Each of the others misses for one reason: 14 is a day past
    // the end, 15 is not cancelled, 16 has another document type and 17 belongs to unit 4. Folio
    // 12 also carries a replacing series and folio, which changes the text of its reason.
    Exec({Insert(Doc{.folio = "00000012", .date = "2020-03-10", .cancelfac = "X", .seriesX = "NC", .folioX = "123"}),
          Insert(Doc{.folio = "00000013", .date = "2020-05-20", .name = "Cliente Mayo", .cancelfac = "X"}),
          Insert(Doc{.folio = "00000014", .date = "2020-05-21", .cancelfac = "X"}),
          Insert(Doc{.folio = "00000015", .date = "2020-04-02", .name = "Cliente Activo"}),
          Insert(Doc{.folio = "00000016", .tipdoc = 3, .date = "2020-04-03", .cancelfac = "X"}),
          Insert(Doc{.folio = "00000017", .date = "2020-04-04", .cancelfac = "X", .unit = 4})});
    bool asked = false;
    // The answer is set up before Execute, since the dialog opens and closes within that call. The
    // flag shows that the dialog really appeared.
    AnswerDialog(0, {QStringLiteral("1"), QStringLiteral("15/03/2020"), QStringLiteral("20/05/2020")}, false, &asked);
    RFACCAN_MOD::Execute(7, 3);
    EXPECT_TRUE(asked);
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    // A cancelled document with seriesX and folioX names that note, here NC-123; one without them
    // gets the spaced-out word instead.
    for (const char* text : {"RELACIÓN DE FACTURAS CANCELADAS POR VELMORA DURANTE EL EJERCICIO 2020",
                             "DEL 15 DE MARZO AL 20 DE MAYO", "10/03/2020 CLIENTE UNO 12 FA CANCELADA CON NOTA:NC-123",
                             "20/05/2020 CLIENTE MAYO 13 FA C A N C E L A D A"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    for (const char* text : {"21/05/2020", "CLIENTE ACTIVO", "03/04/2020", "04/04/2020"})
        EXPECT_FALSE(page.contains(QString::fromUtf8(text))) << text;
    // indexOf gives -1 for a missing text, which would pass this comparison, so the order only
    // means something together with the presence checks above.
    EXPECT_LT(page.indexOf(QStringLiteral("10/03/2020")), page.indexOf(QStringLiteral("20/05/2020")));

    // Runs that match nothing say so and open no report: the values the
    // dialog proposes (type 0, no dates), an end month before the start
    // month, a type without cancelled documents in the period.
    const QStringList empties[] = {
        {},
        {QStringLiteral("1"), QStringLiteral("01/11/2019"), QStringLiteral("31/01/2020")},
        {QStringLiteral("4"), QStringLiteral("01/01/2020"), QStringLiteral("31/12/2020")},
    };
    // In the second set the dates themselves run forward, but their month numbers, 11 and 1, run
    // backward.
    for (const QStringList& texts : empties) {
        SCOPED_TRACE(texts.join(u' ').toStdString());
        // Messages pile up from run to run, so the list is emptied first; the comparison below
        // expects exactly one.
        messages.clear();
        AnswerDialog(0, texts);
        RFACCAN_MOD::Execute(7, 3);
        EXPECT_TRUE(ViewerPages().isEmpty());
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral("Ningún documento cumple con los filtros: no se generó el reporte.")});
    }
    // Cancelled: nothing opened, nothing said.
    messages.clear();
    AnswerDialog(0, {}, true);
    RFACCAN_MOD::Execute(7, 3);
    EXPECT_TRUE(ViewerPages().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

class Receipts : public ReportDbTest {
protected:
    void SetUp() override
    {
        ReportDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be tested here before any SQL is run.
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (7, 'SUCURSAL NUEVO LEON')"),
              QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (7, 3, 'UNIDAD "
                             "MONTERREY')")});
        // 10: 2 x 50, 10 % discount, IEPS 0.08 with VAT on it: 112.75.
        // 11: warehouse 3, 116.00. 12: freight of 100.05: 112.058 (printed
        // 112.06). 13: cancelled. 20: outside the folios and the dates.
        const auto doc = [](const char* folio, int warehouse, const char* date) {
            return Insert(Doc{.folio = folio, .tipdoc = 2, .date = date, .series = "RC", .warehouse = warehouse});
        };
        // Takes the line by value, so a caller fills in just the amounts and text while the key
        // fields are overwritten here. They must equal those given to doc for the same folio, the
        // warehouse included, as with 3 for folio 11.
        const auto line = [](const char* folio, int warehouse, Line l) {
            l.folio = folio;
            l.tipdoc = 2;
            l.series = "RC";
            l.warehouse = warehouse;
            return Insert(l);
        };
        // The updates come after the inserts because they find their rows by numfact. Receipt 20
        // shares an account with 10 and 11, so letting it in would also spoil that account's
        // 228.75.
        Exec({doc("00000010", 0, "2026-12-15"),
              line("00000010", 0, {.quantity = "2", .price = "50", .ieps = "0.08", .vatOnIeps = 1, .text = "ALTA"}),
              doc("00000011", 3, "2026-12-15"),
              line("00000011", 3, {.price = "100", .text = "PRIMERO"}),
              line("00000011", 3, {.consfac = 2, .price = "0", .vat = "0", .text = "ULTIMO RENGLON"}),
              doc("00000012", 0, "2026-12-15"), line("00000012", 0, {.price = "100.05"}),
              doc("00000013", 0, "2026-12-15"), line("00000013", 0, {.price = "500"}),
              doc("00000020", 0, "2026-12-20"), line("00000020", 0, {.price = "999"}),
              QStringLiteral("UPDATE ZEP.FACT SET DesctoFact = 10 WHERE numfact = '00000010'"),
              QStringLiteral("UPDATE ZEP.FACT SET retban = 1 WHERE numfact = '00000012'"),
              QStringLiteral("UPDATE ZEP.FACT SET cancelfac = 'X' WHERE numfact = '00000013'"),
              QStringLiteral("UPDATE ZEP.FACT SET ncuenta = '11111111111' WHERE numfact IN ('00000010', '00000011', "
                             "'00000020')"),
              QStringLiteral("UPDATE ZEP.FACT SET ncuenta = '22222222222' WHERE numfact IN ('00000012', "
                             "'00000013')")});
    }

    // Both tests use this because their selections, folios 10 to 13 and the single day 15/12/2026,
    // pick the same four receipts. Receipt 13 stays listed but adds nothing: account 11111111111
    // has 112.75 + 116.00 = 228.75, account 22222222222 has 112.06, and together they make 340.81.
    // Receipt 11 shows the text of its last line, not its first.
    void checkListing(const QString& page)
    {
        for (const char* text : {"UNIDAD MONTERREY", "10 15/12/2026 CLIENTE UNO 1 ALTA", "112.75",
                                 "11 15/12/2026 CLIENTE UNO 1 ULTIMO RENGLON", "116.00", "112.06",
                                 "13 15/12/2026 C A N C E L A D O", "0.00", "TOTAL: $ 340.81",
                                 "11111111111 $ 228.75", "22222222222 $ 112.06", "RECIBIO CONTABILIDAD"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("999"))) << page.toStdString();
    }
};

TEST_P(Receipts, DailyReportTotalsByAccountAddUpToTheGrandTotal)
{
    // The receipts are dated the 15th and are still listed under the 16th; the typed date is the
    // one printed in words in the heading, checked at the end.
    AnswerDialog(0, {QStringLiteral("16/12/2026"), QStringLiteral("10"), QStringLiteral("13")});
    RREPING_MOD::Execute(7, 3);
    EXPECT_EQ(ViewerCuts(), QStringList());
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    checkListing(pages[0]);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("16 de Diciembre de 2026")));
}

TEST_P(Receipts, DateRangePanelAsksTheOutputAndListsTheRange)
{
    revenue::reports::WREPINGFECHAS panel;
    // With this entry kind QVObjDsp returns while the panel is still on screen, which lets the
    // test type into it.
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 7, unit = 3;
    panel.QVObjDsp(branch, unit);
    Pump();
    auto* from = qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFecini")));
    auto* to = qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFecfin")));
    from->setFocus();
    QTest::keyClicks(from, QStringLiteral("15/12/2026"));
    to->setFocus();
    QTest::keyClicks(to, QStringLiteral("15/12/2026"));
    bool asked = false;
    // Must precede the click, because the dialog opens while the click is being handled. The empty
    // list accepts the values the dialog proposes.
    AnswerDialog(0, {}, false, &asked);
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(ViewerCuts(), QStringList());
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    // Receipt 20, dated 20/12/2026, falls outside the one-day range, so the listing matches that
    // of the folio run.
    checkListing(pages[0]);
}

// A TEST_P body runs only through an instantiation like this one, once for each engine that
// BothEngines supplies.
INSTANTIATE_TEST_SUITE_P(Engines, Cancelled, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, Receipts, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
