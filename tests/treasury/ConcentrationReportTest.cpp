// The branch's concentration reports on the viewer: the summary per deposit
// concept and the detailed listing, over the dates typed in their prompt,
// sent and unsent concentrations alike, and a cancelled prompt printing nothing.
#include "tests/support/ScreenTest.h"

#include "treasury/concentration/RCONCENTRACIONREC_MOD.h"
#include "treasury/concentration/RRESUMENCON_MOD.h"
#include "treasury/concentration/WREP_CONSOLIDA.h"
#include "treasury/concentration/WRESUMENCON.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/Dialogs.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using treasury::WREP_CONSOLIDA;

namespace {

// Drives each report from its entry call or its panel, and checks the text items of the document
// left in the viewer. A modal prompt blocks the call that opens it, so its answer is queued on a
// timer first and runs inside the prompt's own event loop. The open viewers are shared by the
// whole process: Cut() reads the last one and leaves it open, while Pages() reads it and closes
// them all, so Cut() must come first. Expected fragments are searched in order on the single page,
// which checks grouping and sequence as well as amounts.
class ConcentrationReports : public zeptest::ScreenTest {
protected:
    ConcentrationReports() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONCENTRACION"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
    }
    void TearDown() override
    {
        // Called for its side effect: a test stopped by an ASSERT may leave viewers open, and they
        // must go before the base class tears down.
        Pages();
        ScreenTest::TearDown();
    }
    // Types the two dates into the prompt once it shows, then OK (or Cancel).
    void AnswerPrompt(const QString& first, const QString& last, bool ok = true)
    {
        // Must be queued before the call that shows the prompt. The strings are captured by copy
        // because this function has returned by the time the timer fires. An ASSERT inside the
        // lambda leaves only the lambda, not the test.
        QTimer::singleShot(0, zeptest::ThisTest(), [=] {
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            for (int i = 0; i < 2; ++i) {
                QLineEdit* box = dlg->AskTBox[i];
                box->setFocus();
                // Selecting first makes the typed date replace whatever the box already holds.
                box->selectAll();
                QTest::keyClicks(box, i == 0 ? first : last);
            }
            QTest::mouseClick(dlg->findChild<QPushButton*>(ok ? u"AskBtn0"_s : u"AskBtn1"_s), Qt::LeftButton);
        });
    }
    // The texts the painting of the last report shown cuts (the viewers stay).
    static QStringList Cut()
    {
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        // With no viewer open the placeholder text makes a comparison with an empty list fail, so
        // a report that never showed can't pass as one with nothing cut.
        return viewers.isEmpty() ? QStringList{u"no report shown"_s} : zeptest::CutTexts(viewers.last()->document());
    }
    // The texts of the last report shown, page by page (the viewers are closed).
    static QStringList Pages()
    {
        QStringList pages;
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (!viewers.isEmpty())
            for (const auto& page : viewers.last()->document().pages) {
                QStringList texts;
                for (const auto& item : page.items)
                    if (item.kind == qv::report::ItemKind::Text)
                        texts << item.text;
                // Items are joined with one space and runs of blanks collapsed, so an expected
                // fragment can span several neighbouring items, such as a concept and its amount.
                pages << texts.join(u' ').simplified();
            }
        // Every viewer goes, not just the one read, so the next call can't pick up an earlier
        // report.
        for (auto* v : viewers)
            delete v;
        return pages;
    }
};

TEST_P(ConcentrationReports, SummaryTotalsEachConceptOfTheRange)
{
    // Branch 7, unit 3: folio 1 (sent, concept 1, 9/12), 2 (concept 11, 17/12),
    // 3 (concept 2, Saturday 12/12). A second row of concept 11 outside the range.
    Exec({u"INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, "
          "bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, "
          "fechadepo, SucCve, UopCve) VALUES (4, 2026, '2026-12-18 00:00:00', 50.5, 11, 7211053, 'X', 72, "
          "'07200070003', 0, ' ', 50.50, 0, 11, 0, ' ', '0001-01-01 00:00:00', 7, 3)"_s});
    const struct {
        const char* what;
        const char* first;
        const char* last;
        QStringList lines;   // fragments in order on page 1
    } cases[] = {
        {"the whole week", "07/12/2026", "17/12/2026",
         {u"07/12/2026 17/12/2026"_s, u"1 VENTAS DE CONTADO 4,300.00"_s, u"2 COBRANZA 610.40"_s,
          u"11 DEVOLUCION DE OPORTUNIDADES 950.00"_s, u"Total 5,860.40"_s}},
        {"the Saturday alone", "12/12/2026", "12/12/2026", {u"2 COBRANZA 610.40"_s, u"Total 610.40"_s}},
        {"nothing in the range", "01/01/2026", "02/01/2026", {u"Sucursal"_s, u"Total 0.00"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerPrompt(QString::fromLatin1(c.first), QString::fromLatin1(c.last));
        short branch = 7, unit = 3;
        RRESUMENCON_MOD::Execute(branch, unit);
        const QStringList pages = Pages();
        ASSERT_EQ(pages.size(), 1);
        qsizetype at = 0;
        for (const QString& line : c.lines) {
            const qsizetype found = pages[0].indexOf(line, at);
            EXPECT_GE(found, 0) << line.toStdString() << " in " << pages[0].toStdString();
            // A miss gives -1, and the maximum then keeps the previous position, so the remaining
            // fragments are still checked from there.
            at = std::max<qsizetype>(at, found);
        }
        // Concept 11 takes one line in the week and none in the other two ranges.
        EXPECT_EQ(pages[0].count(u"DEVOLUCION"_s), QString::fromLatin1(c.what) == u"the whole week"_s ? 1 : 0);
    }
}

// Folio 3 is dated 12/12 and folio 2 17/12, so the expected sequence tells folio order from date
// order. The lines add up to 5,860.40, which the closing total shows as 5,860.
TEST_P(ConcentrationReports, ListingShowsEveryConcentrationInFolioOrderWithTheTotalInUnits)
{
    AnswerPrompt(u"01/12/2026"_s, u"31/12/2026"_s);
    short branch = 7, unit = 3;
    RCONCENTRACIONREC_MOD::Execute(branch, unit);
    const QStringList pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    const QString& p = pages[0];
    const qsizetype one = p.indexOf(u"1 09/12/2026 VENTAS DE CONTADO 4,300.00 VENTAS SEMANA 49"_s);
    const qsizetype two = p.indexOf(u"2 17/12/2026 DEVOLUCION DE OPORTUNIDADES 950.00 REINTEGRO OPORTUNIDADES"_s);
    const qsizetype three = p.indexOf(u"3 12/12/2026 COBRANZA 610.40 COBRANZA SABATINA"_s);
    EXPECT_GE(one, 0) << p.toStdString();
    EXPECT_GT(two, one);
    EXPECT_GT(three, two);
    EXPECT_TRUE(p.contains(u"Relación a Detalle de Concentración de Recursos"_s));
    EXPECT_TRUE(p.endsWith(u"Total del Período 5,860"_s)) << p.toStdString();

    // A cancelled prompt prints nothing.
    AnswerPrompt(u"01/12/2026"_s, u"31/12/2026"_s, false);
    // The same dates are typed as before, so only the button differs. The empty result relies on
    // the earlier Pages() having closed the first listing.
    RCONCENTRACIONREC_MOD::Execute(branch, unit);
    EXPECT_TRUE(Pages().isEmpty());
}

// Head office's consolidated reports over the week of 07/12/2026: branch 1's
// Monday and Saturday, branch 7's Wednesday and Saturday. A Saturday is in no
// day column but in every total; each total is the sum of its lines.
TEST_P(ConcentrationReports, ConsolidatedReportsCountWeekendsInEveryTotal)
{
    WREP_CONSOLIDA panel;
    // Set before the panel is displayed, as the test itself goes on to type into it.
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    zeptest::Type(&panel, u"edtQVVFecini"_s, u"07/12/2026"_s);
    zeptest::Type(&panel, u"edtQVVFecfin"_s, u"13/12/2026"_s);
    // Branch 1 has 15,000.00 on Monday and 2,500.50 on Saturday, 17,500.50 in all; branch 7 has
    // 4,300.00 + 610.40 = 4,910.40. The day columns of the general total add up to 19,300.00, and
    // the Saturdays' 3,110.90 brings it to 22,410.90.
    const struct {
        const char* what;
        int kind;
        QStringList fragments;
    } cases[] = {
        {"total per unit", 0,
         {u"17,500.50"_s, u"UNIDAD APODACA 4,910.40"_s, u"Total General -> 22,410.90"_s}},
        {"units by day", 1,
         {u"15,000.00 0.00 0.00 0.00 0.00 17,500.50"_s, u"0.00 0.00 4,300.00 0.00 0.00 4,910.40"_s,
          u"Total General -> 15,000.00 0.00 4,300.00 0.00 0.00 22,410.90"_s}},
        {"concepts by day", 2,
         {u"11 DEVOLUCION DE OPORTUNIDADES 0.00 0.00 0.00 0.00 0.00 2,500.50"_s,
          u"Total Sucursal 15,000.00 0.00 0.00 0.00 0.00 17,500.50"_s,
          u"2 COBRANZA 0.00 0.00 0.00 0.00 0.00 610.40"_s,
          u"Total Sucursal 0.00 0.00 4,300.00 0.00 0.00 4,910.40"_s,
          u"Total General -> 15,000.00 0.00 4,300.00 0.00 0.00 22,410.90"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The kind is the button's position among the panel's radio buttons; value() gives null
        // past the end, which the next line catches.
        auto* option = panel.findChildren<QRadioButton*>().value(c.kind);
        ASSERT_NE(option, nullptr);
        QTest::mouseClick(option, Qt::LeftButton);
        // No dates are typed here: OK accepts what the prompt already holds, and the expected
        // figures need that to be the week entered on the panel.
        QTimer::singleShot(0, zeptest::ThisTest(), [] {
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            QTest::mouseClick(dlg->findChild<QPushButton*>(u"AskBtn0"_s), Qt::LeftButton);
        });
        zeptest::Press(&panel, u"Reporte"_s);
        EXPECT_EQ(Cut(), QStringList());   // the period's label whole before its first date
        const QStringList pages = Pages();
        ASSERT_EQ(pages.size(), 1);
        qsizetype at = 0;
        for (const QString& f : c.fragments) {
            const qsizetype found = pages[0].indexOf(f, at);
            EXPECT_GE(found, 0) << f.toStdString() << " in " << pages[0].toStdString();
            at = std::max<qsizetype>(at, found);
        }
        // The panel stays open after a report, and the next case uses it again.
        EXPECT_TRUE(panel.isLoaded());
    }
    panel.Unload();
}

// Head office's summary: every code and both dates are needed; then each
// unit's concepts with its total, and the concepts over all of them.
TEST_P(ConcentrationReports, HeadOfficeSummaryGroupsByUnitThenConsolidates)
{
    // The guarded pointer turns null if the panel is deleted on closing, so the wait further down
    // accepts either a null pointer or an unloaded panel.
    QPointer<treasury::WRESUMENCON> panel = treasury::WRESUMENCON::Open();
    Pump();
    ASSERT_TRUE(panel && panel->isLoaded());
    // The final date is left out on purpose, so the first press is refused with a message and no
    // report.
    const struct {
        const char* field;
        const char* text;
    } typed[] = {{"edtQVVSuccvein", "1"}, {"edtQVVSuccvefi", "7"}, {"edtQVVUopcvein", "1"},
                 {"edtQVVUopcvefi", "3"}, {"edtQVVFecini", "07/12/2026"}};
    for (const auto& t : typed)
        zeptest::Type(panel, QString::fromLatin1(t.field), QString::fromLatin1(t.text));
    zeptest::Press(panel, u"Btn_enter1"_s);
    EXPECT_EQ(messages, QStringList{u"Faltan Datos por Capturar!"_s});
    EXPECT_TRUE(panel->isLoaded());
    EXPECT_TRUE(Pages().isEmpty());
    // Emptied so that the next check sees only what the second press reports.
    messages.clear();
    zeptest::Type(panel, u"edtQVVFecfin"_s, u"13/12/2026"_s);
    zeptest::Press(panel, u"Btn_enter1"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    // The panel closes once its report ran.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel || !panel->isLoaded(); }, 2000));
    const QStringList pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    const QString& p = pages[0];
    qsizetype at = 0;
    // The concept 2 line is expected twice, once under its unit and once in the consolidated part;
    // searching onward from the consolidated heading keeps the first from standing in for the
    // second. There concept 1 is 15,000.00 + 4,300.00 = 19,300.00.
    for (const QString& f : {u"1 VENTAS DE CONTADO 15,000.00"_s, u"11 DEVOLUCION DE OPORTUNIDADES 2,500.50"_s,
                             u"Total 17,500.50"_s, u"UNIDAD APODACA"_s, u"1 VENTAS DE CONTADO 4,300.00"_s,
                             u"2 COBRANZA 610.40"_s, u"Total 4,910.40"_s, u"Resúmen Consolidado del"_s,
                             u"1 VENTAS DE CONTADO 19,300.00"_s, u"2 COBRANZA 610.40"_s,
                             u"11 DEVOLUCION DE OPORTUNIDADES 2,500.50"_s, u"Total 22,410.90"_s}) {
        const qsizetype found = p.indexOf(f, at);
        EXPECT_GE(found, 0) << f.toStdString() << " in " << p.toStdString();
        at = std::max<qsizetype>(at, found);
    }
}

// A plain test outside the fixture, so it runs once and not per engine.
TEST(ConsolidatedPanel, DeclarationIsSound)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(WREP_CONSOLIDA::Declaration()), QStringList());
    EXPECT_EQ(qv::screens::CheckDeclaration(treasury::WRESUMENCON::Declaration()), QStringList());
}

} // namespace

// Repeats every TEST_P of the fixture for each engine, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ConcentrationReports, zeptest::BothEngines(), zeptest::EngineName);
