// The concept catalogs printed from their screens' "Imprimir": the output
// chosen in the report dialog, the rows in key order in capitals, the
// income report's header from the control tables.
#include "tests/reports/ReportSupport.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"

#include "revenue/concepts/ConceptScreens.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using qv::data::Engine;
using zeptest::EngineName;

namespace {

// Each test prints a screen through Print and checks the texts that come back, so the assertions
// work on strings in page order, not on positions.
class ConceptReports : public zeptest::ScreenTest {
protected:
    // The tables listed for reset are the ones the tests below write to; a test that changes
    // another table should add it here.
    ConceptReports()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONCEPFAC"_s, u"ZEP.CONCEPTO"_s, u"ZEP.CONTROL2"_s}}) {}
    void SetUp() override
    {
        revenue::RegisterConceptScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        CloseViewers();
        ScreenTest::TearDown();
    }
    static void CloseViewers()
    {
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
    }
    // Opens the screen, presses "Imprimir" and answers the dialog with
    // "Pantalla": the texts of each page the viewer shows ({} without viewer);
    // `cut` keeps the texts its painting cuts.
    template <class S>
    QList<QStringList> Print()
    {
        // A viewer left from an earlier call would be read as this call's result: the second print
        // of the payment test would get the first one's page instead of none.
        CloseViewers();
        S screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen.QVObjDsp();
        Pump();
        bool asked = false;
        // Set up before the click, because the click brings up the dialog; `asked` then proves
        // that it appeared.
        reporttest::AnswerDialog(0, {}, false, &asked);
        QTest::mouseClick(screen.template findChild<QPushButton*>(u"Btn_print"_s), Qt::LeftButton);
        Pump();
        EXPECT_TRUE(asked);
        QList<QStringList> pages;
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        // Reassigned on every call and empty without a viewer, so an empty `cut` means something
        // only once the page count is checked.
        cut = viewers.isEmpty() ? QStringList() : zeptest::CutTexts(viewers.first()->document());
        if (!viewers.isEmpty())
            for (const auto& page : viewers.first()->document().pages) {
                QStringList texts;
                for (const auto& item : page.items)
                    if (item.kind == qv::report::ItemKind::Text)
                        texts << item.text;
                pages << texts;
            }
        screen.Unload();
        Pump();
        return pages;
    }
    QStringList cut;
};

TEST_P(ConceptReports, IncomeConceptsUnderTheInstallationsCompanyInCapitals)
{
    // Clearing the flag everywhere first leaves warehouse 1/1/1 as the only flagged row, whose
    // name the header must show. The new concept is in lower case so that the capitals have to
    // come from the report.
    Exec({u"UPDATE ZEP.CONTROL2 SET cralmsuc = 0"_s,
          u"UPDATE ZEP.CONTROL2 SET cralmsuc = 1, crnomalm = 'ALMACEN GENERAL' WHERE crempres = 1 AND crsucurs = 1 "
          "AND cralmace = 1"_s,
          u"INSERT INTO ZEP.CONCEPFAC (cvecon, desconce) VALUES (50, 'renta de equipo')"_s});
    const QList<QStringList> pages = Print<revenue::TCONCEPFAC>();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(cut, QStringList());
    const QStringList& p = pages.first();
    for (const QString& t : {u"VELMORA OFICINAS CENTRALES"_s, u"ALMACÉN ALMACEN GENERAL"_s,
                             u"CATÁLOGO DE CONCEPTOS DE INGRESOS"_s, u"RENTA DE EQUIPO"_s, u"SIN CONCEPTO"_s})
        EXPECT_TRUE(p.contains(t)) << t.toStdString() << ": " << p.join(u'|').toStdString();
    // Keys in order, each before its description.
    QStringList keys;
    for (const char* k : {"0", "1", "2", "15", "40", "50"})
        keys << QString::fromLatin1(k);
    QStringList printed;
    // Starts after the column heading so that header texts can't pass for keys. If the heading is
    // missing, indexOf gives -1, i starts at 0 and the loop never runs, leaving `printed` empty
    // and the comparison failing. Expecting 2 before 15 tells numeric order from text order, which
    // would give 0, 1, 15, 2.
    for (qsizetype i = p.indexOf(u"Descripción"_s) + 1; i > 0 && i < p.size(); ++i)
        if (keys.contains(p[i]))
            printed << p[i];
    EXPECT_EQ(printed, keys);
}

TEST_P(ConceptReports, PaymentConceptsInBlocksAndAnEmptyCatalogPrintsNoPage)
{
    QList<QStringList> pages = Print<revenue::TCONCEPTO>();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(cut, QStringList());
    const QStringList& p = pages.first();
    // Counts whole texts equal to the heading, one for each of three blocks; longer texts
    // containing the word don't add to it.
    EXPECT_EQ(p.count(u"Concepto"_s), 3);
    for (const QString& t : {u"250"_s, u"REEMBOLSO DE GASTOS"_s, u"DE VIAJE"_s, u"NACIONALES"_s, u"REP. 11"_s})
        EXPECT_TRUE(p.contains(t)) << t.toStdString() << ": " << p.join(u'|').toStdString();

    Exec({u"DELETE FROM ZEP.CONCEPTO"_s});
    // The dialog must still appear for the empty table, as Print checks `asked` here too.
    pages = Print<revenue::TCONCEPTO>();
    EXPECT_TRUE(pages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, ConceptReports, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
