// The list of draft lines with a VAT-complement amount, driven like a user:
// what it lists for a year and the "Factura" filter, and when it reloads.
#include "PenaltyDb.h"

#include "revenue/penalty/WABCNNOTACARGOIVA.h"
#include "tests/support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace penaltytest;
using revenue::WABCNNOTACARGOIVA;

namespace {

class VatList : public PenaltyDbTest {
protected:
    static QStringList Drafts(WABCNNOTACARGOIVA& p)
    {
        QStringList out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            out << p.Model()->cellText(r, 4) + QLatin1Char('/') + p.Model()->cellText(r, 2);
        out.sort();
        return out;
    }
    static void Type(WABCNNOTACARGOIVA& p, const char* field, const QString& text)
    {
        auto* e = p.findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_TRUE(e) << field;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void Confirm(WABCNNOTACARGOIVA& p)
    {
        QTest::mouseClick(p.Button(QStringLiteral("Btn_cance1")), Qt::LeftButton);
        Pump();
    }
};

TEST_P(VatList, ListsTheLinesWithAVatComplementOfTheYearAndWarehouse)
{
    const QString amount = QStringLiteral("12.50");
    // Two lines with an amount and one without: listed twice.
    AddDraft({.number = QStringLiteral("00000701"), .date = QStringLiteral("2019-03-01"), .tipoCoreNE = 0},
             {{"1", "100", "0.16", "0", 0, amount}, {"1", "50", "0.16", "0", 0, amount}, {"1", "5"}});
    // Only lines without an amount: never listed.
    AddDraft({.number = QStringLiteral("00000702"), .date = QStringLiteral("2019-04-01"), .tipoCoreNE = 0},
             {{"1", "100"}});
    // Another warehouse, another year, another document type.
    AddDraft({.warehouse = 3, .number = QStringLiteral("00000703"), .date = QStringLiteral("2019-03-01")},
             {{"1", "100", "0.16", "0", 0, amount}});
    AddDraft({.number = QStringLiteral("00000704"), .date = QStringLiteral("2018-12-31")}, {{"1", "1", "0.16", "0", 0, amount}});
    AddDraft({.number = QStringLiteral("00000705"), .tipdoc = 4, .date = QStringLiteral("2019-05-01"), .series = QStringLiteral("ND")},
             {{"1", "1", "0.16", "0", 0, amount}});

    WABCNNOTACARGOIVA panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1, warehouse = 0;
    panel.QVObjDsp(branch, unit, warehouse);
    Pump();
    EXPECT_EQ(panel.Model()->rowCount(), 0);   // year 0, no filter

    // The year alone lists nothing: the filter type is still none.
    Type(panel, "edtQVVAyofact", QStringLiteral("2019"));
    Confirm(panel);
    EXPECT_EQ(panel.Model()->rowCount(), 0);

    // "Factura" chosen: nothing changes until the confirm.
    auto* combo = panel.findChild<QComboBox*>(QStringLiteral("cmbQVVTipofiltro"));
    ASSERT_TRUE(combo);
    zeptest::Choose(combo, 0);
    EXPECT_EQ(panel.Model()->rowCount(), 0);
    Confirm(panel);
    EXPECT_EQ(Drafts(panel), (QStringList{"00000701/0", "00000701/0"}));
    EXPECT_EQ(panel.Model()->cellText(0, 7), "MOLINOS DEL BAJIO SA");

    // Client and document numbers filter nothing and reload nothing; the same
    // year typed again reloads nothing; F5 always reloads.
    const int loads = panel.Loads();
    Type(panel, "edtQVVFnumcli", QStringLiteral("999"));
    Type(panel, "edtQVVFfactura3", QStringLiteral("702"));
    Type(panel, "edtQVVAyofact", QStringLiteral("2019"));
    Confirm(panel);
    EXPECT_EQ(panel.Loads(), loads);
    EXPECT_EQ(panel.Model()->rowCount(), 2);
    EXPECT_EQ(panel.AV14fnumcl, 999);
    panel.QVMoveMnu(4);
    EXPECT_EQ(panel.Loads(), loads + 1);

    // Another year; the warehouse of the session decides.
    Type(panel, "edtQVVAyofact", QStringLiteral("2018"));
    Confirm(panel);
    EXPECT_EQ(Drafts(panel), (QStringList{"00000704/0"}));
    panel.Unload();
    Pump();

    warehouse = 3;
    panel.QVObjDsp(branch, unit, warehouse);
    Pump();
    Type(panel, "edtQVVAyofact", QStringLiteral("2019"));
    zeptest::Choose(combo, 0);
    Confirm(panel);
    EXPECT_EQ(Drafts(panel), (QStringList{"00000703/3"}));
    // The list wrote nothing.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numfacttmp LIKE '000007%'"), "7");
    panel.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, VatList, zeptest::BothEngines(), EngineName);

} // namespace
