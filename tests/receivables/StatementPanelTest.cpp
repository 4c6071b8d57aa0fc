// The statement panels driven like a user: the client chosen through the
// prompt lists its movements at once, the boxes follow the movement rules over
// the whole selection, the closing date reloads, printing keeps the boxes.
#include "ReceivablesDb.h"

#include "revenue/receivables/RCXCEDOCTA_MOD.h"
#include "revenue/receivables/StatementMovements.h"
#include "revenue/receivables/WCXC_EDOCTA.h"
#include "revenue/receivables/WLISTASELECCIONSALDO.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "tests/reports/ReportSupport.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace receivablestest;
using revenue::WCXC_EDOCTA;
using revenue::WCXC_EDOCTAGLOBAL;
using revenue::WLISTASELECCIONSALDO;

namespace {

class StatementPanel : public ReceivablesDbTest {
protected:
    void TearDown() override
    {
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
        ReceivablesDbTest::TearDown();
    }
    static QString Shown(WCXC_EDOCTA& panel, const char* field) { return panel.Field(QString::fromLatin1(field))->text(); }
    static QStringList Column(WCXC_EDOCTA& panel, int column)
    {
        QStringList out;
        for (int r = 0; r < panel.Model()->rowCount(); ++r)
            out << panel.Model()->cellText(r, column);
        return out;
    }
};

TEST_P(StatementPanel, PerUnitListsTheUnitsSeriesAndAppliesTheRules)
{
    Exec({
        Insert(Mov{.folio = "00000001"}),                                          // invoice: charge 116
        Insert(Mov{.folio = "00000002", .type = 4, .origin = "nd"}),               // charge note: charge 116
        Insert(Mov{.folio = "00000003", .type = 2, .subtotal = "50", .vat = "8", .origin = "RC"}),  // receipt: credit 58
        Insert(Mov{.folio = "00000004", .type = 3, .subtotal = "500", .vat = "80", .cancelled = "X", .origin = " NC"}),
        Insert(Mov{.folio = "00000005", .method = "PUE"}),                         // PUE: charge and credit
        Insert(Mov{.folio = "00000006", .cancelled = "X", .method = "PUE"}),       // cancelled PUE: credit only
        // Retention: 1000 + 160 - 40 = 1,120.00; of another branch and unit but the unit's series.
        Insert(Mov{.folio = "00000007", .subtotal = "1000", .vat = "160", .date = "2020-01-15", .reten = 1,
                   .rfc = " abc800101xy1", .branch = 5, .unit = 1}),
        // Not listed: another series of this unit's own branch and unit; after the closing date; another RFC.
        Insert(Mov{.folio = "00000008", .origin = "FZ"}),
        Insert(Mov{.folio = "00000009", .date = "2020-02-01"}),
        Insert(Mov{.folio = "00000010", .rfc = "ABC800101XY2"}),
    });
    WCXC_EDOCTA panel;
    Open(panel);
    EXPECT_EQ(Shown(panel, "edtQVVFechainicial"), "01/01/2020");
    EXPECT_EQ(Shown(panel, "edtQVVFechafinal"), "01/01/2020");
    EXPECT_EQ(panel.UnitSeries(), (QStringList{"FA", "nc", "ND", "RC"}));
    Choose(panel);
    // The client's name shows from its start.
    EXPECT_EQ(panel.Field(QStringLiteral("edtQVVRazon"))->cursorPosition(), 0);
    // Listed at once; the movement of 15/01/2020 is after the closing date.
    EXPECT_EQ(Column(panel, WCXC_EDOCTA::ColFolio),
              (QStringList{"00000001", "00000002", "00000003", "00000004", "00000005", "00000006"}));
    EXPECT_EQ(Column(panel, WCXC_EDOCTA::ColEstatus).value(3), "Cancelado");
    EXPECT_EQ(Column(panel, WCXC_EDOCTA::ColTotal).value(3), "580.00");
    EXPECT_EQ(Column(panel, WCXC_EDOCTA::ColTipo).value(1), "Nota Cargo");
    // Charges 116 + 116 + 116 (PUE); credits 58 + 116 (PUE) + 116 (cancelled PUE).
    EXPECT_EQ(Shown(panel, "edtQVVSumacargos"), "348.00");
    EXPECT_EQ(Shown(panel, "edtQVVSumaabonos"), "290.00");
    EXPECT_EQ(Shown(panel, "edtQVVSaldoxcobrar"), "1,308.50");   // 1,250.50 + 348 - 290

    QLineEdit* closing = panel.Field(QStringLiteral("edtQVVFechafinal"));
    closing->setFocus();
    closing->selectAll();
    QTest::keyClicks(closing, QStringLiteral("31/01/2020"));
    panel.Grid()->setFocus();   // leaving the date and entering the grid reloads
    Pump();
    ASSERT_EQ(panel.Model()->rowCount(), 7);
    // Branch 5 comes first in the grid's order.
    EXPECT_EQ(Column(panel, WCXC_EDOCTA::ColFolio).value(0), "00000007");
    EXPECT_EQ(Column(panel, WCXC_EDOCTA::ColRetencion).value(0), "40.00");
    EXPECT_EQ(Column(panel, WCXC_EDOCTA::ColTotal).value(0), "1,120.00");
    EXPECT_EQ(Shown(panel, "edtQVVSaldoxcobrar"), "2,428.50");

    // Printing on the screen ("Pantalla") keeps the boxes.
    bool asked = false;
    reporttest::AnswerDialog(0, {}, false, &asked);
    QTest::mouseClick(panel.Button(QStringLiteral("qvBtn49")), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(asked);
    Pump();
    EXPECT_EQ(Shown(panel, "edtQVVSaldoxcobrar"), "2,428.50");
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(zeptest::CutTexts(viewers.front()->document()), QStringList());
    QStringList texts;
    for (const auto& page : viewers.front()->document().pages)
        for (const auto& item : page.items)
            texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("ESTADO DE CUENTA")));
    // The charge note prints as "Factura"; the last running balance is the box's.
    EXPECT_EQ(texts.count(QStringLiteral("Factura")), 5);
    EXPECT_EQ(texts.count(QStringLiteral("Recibo")), 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("2,428.50")));
    panel.Unload();
}

TEST_P(StatementPanel, ConsolidatedTakesEverySeries)
{
    Exec({Insert(Mov{.folio = "00000001"}), Insert(Mov{.folio = "00000008", .origin = "FZ", .branch = 5, .unit = 1})});
    WCXC_EDOCTAGLOBAL panel;
    Open(panel);
    Choose(panel);
    EXPECT_EQ(Column(panel, WCXC_EDOCTA::ColFolio), (QStringList{"00000008", "00000001"}));   // by branch first
    EXPECT_EQ(Shown(panel, "edtQVVSumacargos"), "232.00");
    panel.Unload();
}

// More movements than a page, with a withholding that leaves no whole cent:
// the boxes add the exact totals of every movement by the movement rules (as
// the movements read one by one add them), while the grid reads a page at a
// time, down to the last movement.
TEST_P(StatementPanel, BoxesAddEveryMovementExactlyWhileTheGridPages)
{
    QStringList sql;
    for (int i = 1; i <= 120; ++i)   // 0.37 + 0.05 - 0.0148 = 0.4052 each
        sql << Insert(Mov{.folio = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), .subtotal = "0.37",
                          .vat = "0.05", .reten = 1});
    sql << Insert(Mov{.folio = "00000901", .cancelled = "X"})                                          // nothing
        << Insert(Mov{.folio = "00000902", .subtotal = "10", .vat = "1.6", .cancelled = "X", .method = "PUE"})  // credit
        << Insert(Mov{.folio = "00000903", .subtotal = "10", .vat = "1.6", .method = "PUE"})           // both
        << Insert(Mov{.folio = "00000904", .type = 3, .subtotal = "2.5", .vat = "0.4", .series = "NC"});  // credit
    Exec(sql);
    revenue::receivables::StatementTotals byRow;
    for (const auto& m : revenue::receivables::LoadMovements(
             {.rfc = QStringLiteral("ABC800101XY1"), .first = qv::Date::fromYmd(2019, 1, 1),
              .last = qv::Date::fromYmd(2021, 1, 1)},
             QStringLiteral("T00001"), QStringLiteral("TEST")))
        byRow.Add(m);
    EXPECT_EQ(byRow.charges.toFixed(4), "60.2240");   // 120 x 0.4052 + 11.60
    EXPECT_EQ(byRow.credits.toFixed(4), "26.1000");

    WCXC_EDOCTAGLOBAL panel;
    Open(panel);
    Choose(panel);
    EXPECT_EQ(Shown(panel, "edtQVVSumacargos"), "60.22");
    EXPECT_EQ(Shown(panel, "edtQVVSumaabonos"), "26.10");
    EXPECT_EQ(Shown(panel, "edtQVVSaldoxcobrar"), "1,284.62");   // 1,250.50 + 60.224 - 26.10
    EXPECT_LT(panel.Model()->rowCount(), 124);
    panel.Grid()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::keyClick(panel.Grid(), Qt::Key_End, Qt::ControlModifier);
            return panel.Model()->rowCount() >= 124;
        },
        5000));
    EXPECT_EQ(panel.Model()->rowCount(), 124);
    EXPECT_EQ(Shown(panel, "edtQVVSumacargos"), "60.22");
    panel.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, StatementPanel, zeptest::BothEngines(), EngineName);

} // namespace
