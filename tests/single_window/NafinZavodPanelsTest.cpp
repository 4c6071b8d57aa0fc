// The institution and discounted ZAVOD panels' declarations hold together as
// the engines read them (fields, buttons and the actions the panels give),
// and the institution panel's list groups and pages its rows, on both engines.
#include "tests/support/ScreenTest.h"

#include "single_window/nafin/NafinZavodTargets.h"
#include "single_window/nafin/WCEGAP_DESCONTADOS.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"

#include "runtime/screens/FormDecl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace qv::screens;
using namespace Qt::StringLiterals;

TEST(NafinZavodScreens, DeclarationsHoldTogether)
{
    // The loop below looks each form up by name in the registry, so the registration has to come
    // first.
    single_window::RegisterNafinZavodScreens();
    for (const char* object : {"WCEGAP_FACTORAJE1", "WCEGAP_DESCONTADOS"}) {
        const FormDecl* form = registry::FindForm(QString::fromLatin1(object));
        // ASSERT ends the test on a null form, which the next line would dereference.
        ASSERT_TRUE(form) << object;
        EXPECT_EQ(CheckDeclaration(*form), QStringList()) << object;
    }
    single_window::WCEGAP_FACTORAJE1 institution;
    single_window::WCEGAP_DESCONTADOS discounted;
    EXPECT_EQ(institution.MissingActions(), QStringList());
    EXPECT_EQ(discounted.MissingActions(), QStringList());
}

// Bank 37 falling due on 2027-01-15: a run of folio 51 whose first
// contra-recibo is not factored, a run of folio 52 split by one of folio 53,
// and 150 runs of their own (folios 100 to 249).
class InstitutionPanel : public zeptest::ScreenTest {
protected:
    InstitutionPanel() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.BANFA"_s}}) {}
    void SetUp() override
    {
        single_window::RegisterNafinZavodScreens();
        ScreenTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that call, so it is
        // checked here before anything is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UPELDORIX"_s);
        QStringList sql{u"INSERT INTO ZEP.BANFA (numbco, nombco) VALUES (37, 'FACTORAJE DE PRUEBA')"_s};
        // arg() fills the lowest-numbered marker left, so the chain follows the markers and not
        // the parameters: rfc %1, number %2, net %3, folio %4, factored %5.
        const auto cr = [](const char* rfc, int number, int folio, const char* factored, const char* net) {
            return u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, Crvencimiento, CrImpNetoFact, "
                   "CrStatus, CrTipoCR, CrFolio, CrBanco, CrFactoraje, CrZavodFinan) VALUES (2, 1, '%1', %2, "
                   "'2027-01-15 00:00:00', %3, 'P', 0, %4, 37, '%5', 0)"_s.arg(QLatin1String(rfc))
                .arg(number)
                .arg(QLatin1String(net))
                .arg(folio)
                .arg(QLatin1String(factored));
        };
        // A factoring date in year 0001 stands for not factored. Rows 1 and 3 both carry it, but
        // only row 1 comes before the first factored row of folio 51.
        sql << cr("AAA010101AA1", 1, 51, "0001-01-01 00:00:00", "100")
            << cr("AAA010101AA1", 2, 51, "2026-12-01 00:00:00", "200.50")
            << cr("AAA010101AA1", 3, 51, "0001-01-01 00:00:00", "300")
            << cr("AAA010101AA1", 4, 52, "2026-12-01 00:00:00", "10")
            << cr("AAA010101AA1", 5, 53, "2026-12-01 00:00:00", "20")
            << cr("AAA010101AA1", 6, 52, "2026-12-01 00:00:00", "30");
        // One row of 1.00 per folio, with a supplier and numbers above those of the six rows
        // before, so these groups are expected after them.
        for (int n = 0; n < 150; ++n)
            sql << cr("ZZZ010101AA1", 100 + n, 100 + n, "2026-12-01 00:00:00", "1");
        Exec(sql);
    }
    void TearDown() override
    {
        // TearDown also runs when the test was skipped or stopped before making the panel, hence
        // the null check; the events left by Unload are pumped while the panel still exists.
        if (panel && panel->isLoaded())
            panel->Unload();
        Pump();
        panel.reset();
        ScreenTest::TearDown();
    }
    // Replaces the field's text and leaves it with Tab, so that the panel sees the entry as a
    // user's; the name must exist, since the pointer isn't checked.
    void Type(const QString& field, const QString& text)
    {
        auto* e = panel->findChild<QLineEdit*>(field);
        e->setFocus();
        Pump();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    QString Cell(int row, int column) { return grid->model()->index(row, column).data().toString().trimmed(); }

    std::unique_ptr<single_window::WCEGAP_FACTORAJE1> panel;
    // Borrowed from the panel: set once it is displayed and not to be used after panel.reset().
    QTableView* grid = nullptr;
};

TEST_P(InstitutionPanel, RunsOfOneFolioFromTheirFirstFactoredRowPageByPage)
{
    panel = std::make_unique<single_window::WCEGAP_FACTORAJE1>();
    panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    // The panel opens with branch 1 although SetUp's rows have SucCve 2, and they are still
    // expected in the list.
    short branch = 1, unit = 1;
    QString user = u"ADMIN"_s, environment = u"Desarrollo"_s;
    panel->QVObjDsp(branch, unit, user, environment);
    Pump();
    grid = panel->Grid();
    Type(u"edtQVVCrvencimientov"_s, u"15/01/2027"_s);
    auto* banks = panel->findChild<QComboBox*>(u"dynQVVNobanco"_s);
    banks->setFocus();
    QTest::keyClicks(banks, u"FACTORAJE DE"_s);
    QTest::keyClick(banks, Qt::Key_Tab);
    Pump();
    QTest::mouseClick(panel->findChild<QPushButton*>(u"Btn_refresh"_s), Qt::LeftButton);
    Pump();
    ASSERT_EQ(grid->model()->rowCount(), 100) << "a page of rows";
    // folio 51 from its second row on; folio 52 twice around folio 53
    EXPECT_EQ(Cell(0, 7) + u' ' + Cell(0, 5), u"51 500.50"_s);
    EXPECT_EQ(Cell(1, 7) + u' ' + Cell(1, 5), u"52 10.00"_s);
    EXPECT_EQ(Cell(2, 7) + u' ' + Cell(2, 5), u"53 20.00"_s);
    EXPECT_EQ(Cell(3, 7) + u' ' + Cell(3, 5), u"52 30.00"_s);
    EXPECT_EQ(Cell(0, 4), u"FACTORAJE DE PRUEBA"_s);
    // The total covers the rows loaded so far: 500.50 + 10 + 20 + 30 for the first four, plus 96
    // of 1.00.
    EXPECT_EQ(panel->findChild<QLineEdit*>(u"edtQVVTotaldescontado"_s)->text().trimmed(), u"656.50"_s);
    grid->scrollToBottom();
    Pump();
    // Scrolling may load only part of the rest, so the model is asked until it has no more.
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    // Four groups from folios 51 to 53 and 150 single ones; the total grows by the 54 rows of 1.00
    // that the first page lacked.
    EXPECT_EQ(grid->model()->rowCount(), 154);
    EXPECT_EQ(panel->findChild<QLineEdit*>(u"edtQVVTotaldescontado"_s)->text().trimmed(), u"710.50"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, InstitutionPanel, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
