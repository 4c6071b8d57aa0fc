// The movements summary by RFC: one row per RFC (trimmed, upper case) of the
// unit's series in the chosen year, with its sums and balance.
#include "ReceivablesDb.h"

#include "revenue/receivables/WRES_CXC_RFC.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace receivablestest;
using revenue::WRES_CXC_RFC;

namespace {

class RfcSummary : public ReceivablesDbTest {
protected:
    // The panel opened at branch 7 unit 3, the year 2020 typed and read (F5).
    void OpenOnYear2020(WRES_CXC_RFC& panel)
    {
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 7, unit = 3;
        QString environment;
        panel.QVObjDsp(branch, unit, environment);
        Pump();
        QLineEdit* year = panel.Field(QStringLiteral("edtQVVAniofis"));
        year->setFocus();
        year->selectAll();
        QTest::keyClicks(year, QStringLiteral("2020"));
        QTest::mouseClick(panel.Button(QStringLiteral("Btn_refresh")), Qt::LeftButton);
        Pump();
    }
};

TEST_P(RfcSummary, OneRowPerRfcWithItsSums)
{
    Exec({
        Insert(Mov{.folio = "00000001", .subtotal = "1000", .vat = "160"}),                        // invoice 1160
        Insert(Mov{.folio = "00000002", .subtotal = "1000", .vat = "160", .reten = 1, .rfc = " abc800101xy1"}),  // 1120
        Insert(Mov{.folio = "00000003", .type = 3, .origin = "NC"}),                                // credit 116
        Insert(Mov{.folio = "00000004", .type = 4, .origin = "ND"}),                                // charge 116
        Insert(Mov{.folio = "00000005", .type = 2, .subtotal = "500", .vat = "0", .origin = "RC"}), // receipt 500
        Insert(Mov{.folio = "00000006", .type = 3, .cancelled = "X", .origin = "NC"}),              // cancelled 116
        Insert(Mov{.folio = "00000007", .rfc = "FLL900202AB3"}),                                    // another RFC
        // Not counted: another year, another series.
        Insert(Mov{.folio = "00000008", .date = "2021-01-01"}),
        Insert(Mov{.folio = "00000009", .origin = "FZ"}),
    });
    WRES_CXC_RFC panel;
    OpenOnYear2020(panel);
    ASSERT_EQ(panel.Model()->rowCount(), 2);
    const auto row = [&](int r) {
        QStringList out;
        for (int c = WRES_CXC_RFC::ColRfc; c < WRES_CXC_RFC::ColCount; ++c)
            out << panel.Model()->cellText(r, c);
        return out;
    };
    EXPECT_EQ(row(0), (QStringList{"ABC800101XY1", "ABARROTES DEL NORTE", "2,280.00", "116.00", "116.00", "116.00",
                                   "500.00", "1,780.00"}));
    EXPECT_EQ(row(1), (QStringList{"FLL900202AB3", "FERRETERIA LA LLAVE", "116.00", "0.00", "0.00", "0.00", "0.00",
                                   "116.00"}));
    panel.Unload();
}

// More RFCs than a page: the first page at once (the movements without an RFC
// in a row of their own before it), the next ones as the grid scrolls to its
// end, each RFC with its own sums and the name of the client that has it.
TEST_P(RfcSummary, MoreRfcsThanAPageAreReadAsTheGridScrolls)
{
    constexpr int kRfcs = 230;
    const auto rfcOf = [](int n) { return QStringLiteral("XYZ%1").arg(n, 3, 10, QLatin1Char('0')); };
    QStringList rows;
    for (int n = 1; n <= kRfcs; ++n) {
        // Written in either case, with a blank in front or not: one row each.
        const QString rfc = n % 2 ? QStringLiteral(" ") + rfcOf(n).toLower() : rfcOf(n);
        const QString folio = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        rows << Insert(Mov{.folio = folio, .subtotal = QString::number(n), .rfc = rfc});
        if (n % 5 == 0)
            rows << Insert(Mov{.folio = folio, .type = 2, .subtotal = QStringLiteral("50"), .vat = QStringLiteral("0"),
                               .rfc = rfc, .origin = QStringLiteral("RC")});
    }
    rows << Insert(Mov{.folio = QStringLiteral("00009999"), .rfc = QStringLiteral(" ")});
    rows << QStringLiteral("INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr) "
                           "VALUES (7, 3, 40, 'ABARROTES XYZ', 'xyz200')");
    Exec(rows);

    WRES_CXC_RFC panel;
    OpenOnYear2020(panel);
    const auto* model = panel.Model();
    ASSERT_EQ(model->rowCount(), 1 + WRES_CXC_RFC::PageSize);

    QTableView* grid = panel.Grid();
    grid->setFocus();
    grid->setCurrentIndex(model->index(0, WRES_CXC_RFC::ColRfc));
    for (int i = 0; i < 5 && model->rowCount() < 1 + kRfcs; ++i) {
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        Pump();
    }
    ASSERT_EQ(model->rowCount(), 1 + kRfcs);
    const auto row = [&](int r) {
        QStringList out;
        for (int c = WRES_CXC_RFC::ColRfc; c < WRES_CXC_RFC::ColCount; ++c)
            out << model->cellText(r, c);
        return out;
    };
    EXPECT_EQ(row(0), (QStringList{"", "", "116.00", "0.00", "0.00", "0.00", "0.00", "116.00"}));
    for (int n = 1; n <= kRfcs; ++n) {
        SCOPED_TRACE(n);
        const QString invoiced = QStringLiteral("%1.00").arg(n + 16);
        const QString paid = n % 5 ? QStringLiteral("0.00") : QStringLiteral("50.00");
        const QString balance = QStringLiteral("%1.00").arg(n + 16 - (n % 5 ? 0 : 50));
        EXPECT_EQ(row(n), (QStringList{rfcOf(n), n == 200 ? QStringLiteral("ABARROTES XYZ") : QString(), invoiced,
                                       "0.00", "0.00", "0.00", paid, balance}));
    }

    // F5 reads the list again from its first page.
    QTest::keyClick(grid, Qt::Key_F5);
    Pump();
    EXPECT_EQ(model->rowCount(), 1 + WRES_CXC_RFC::PageSize);
    EXPECT_EQ(model->cellText(1, WRES_CXC_RFC::ColRfc), rfcOf(1));
    panel.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, RfcSummary, zeptest::BothEngines(), EngineName);

} // namespace
