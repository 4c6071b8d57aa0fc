// The VAT-complement list's year at its edges: the drafts of the last second
// of a year and of the first of the next fall each in their own year.
#include "PenaltyDb.h"
#include "tests/support/UserInput.h"

#include "revenue/penalty/WABCNNOTACARGOIVA.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>

using namespace penaltytest;
using revenue::WABCNNOTACARGOIVA;

namespace {

// Checks which year the list gives a draft to when its time lies on a boundary. Four drafts are
// stored a second apart in pairs around two year ends, then one open panel is asked for each year
// in turn and its rows are compared with the expected numbers.
class VatListYear : public PenaltyDbTest {};

TEST_P(VatListYear, AYearTakesItsDraftsFromItsFirstMomentToItsLast)
{
    const QString amount = QStringLiteral("12.50");
    const struct {
        const char* number;
        const char* date;
    } drafts[] = {{"00000711", "2018-12-31 23:59:59"},
                  {"00000712", "2019-01-01 00:00:00"},
                  {"00000713", "2019-12-31 23:59:59"},
                  {"00000714", "2020-01-01 00:00:00"}};
    for (const auto& d : drafts) {
        // The draft is added with its day only, the first ten characters; the UPDATE below then
        // puts in the full time, such as 23:59:59, that the case depends on.
        AddDraft({.number = QString::fromLatin1(d.number), .date = QString::fromLatin1(d.date).left(10)},
                 {{"1", "100", "0.16", "0", 0, amount}});
        Exec({QStringLiteral("UPDATE ZEP.FACTTMP SET fecfacttmp = '%1' WHERE numfacttmp = '%2'")
                  .arg(QString::fromLatin1(d.date), QString::fromLatin1(d.number))});
    }

    WABCNNOTACARGOIVA panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1, warehouse = 0;
    panel.QVObjDsp(branch, unit, warehouse);
    Pump();
    // Chosen once and kept for all the years, as the loop changes only the year. Without a filter
    // type the list stays empty.
    zeptest::Choose(&panel, QStringLiteral("cmbQVVTipofiltro"), 0);   // "Factura"
    // A failure inside Choose would not end this test by itself, so it stops here.
    ASSERT_FALSE(HasFailure());
    auto* year = panel.findChild<QLineEdit*>(QStringLiteral("edtQVVAyofact"));
    ASSERT_TRUE(year);
    // 2017 comes last and expects nothing, so rows left over from 2020 would show.
    const struct {
        const char* year;
        QStringList listed;
    } cases[] = {{"2018", {"00000711"}},
                 {"2019", {"00000712", "00000713"}},
                 {"2020", {"00000714"}},
                 {"2017", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        year->setFocus();
        year->selectAll();
        QTest::keyClicks(year, QString::fromLatin1(c.year));
        // The typed year takes effect with this button, not while typing.
        QTest::mouseClick(panel.Button(QStringLiteral("Btn_cance1")), Qt::LeftButton);
        Pump();
        QStringList listed;
        for (int r = 0; r < panel.Model()->rowCount(); ++r)
            listed << panel.Model()->cellText(r, 4);
        // Sorted because the order of the rows is not part of this check.
        listed.sort();
        EXPECT_EQ(listed, c.listed);
    }
    panel.Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, VatListYear, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
