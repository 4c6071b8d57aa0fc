// Invoices made from the receipts of a folio range.
#include "QueryDb.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "revenue/queries/PCREAFAC_MOD.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace querytest;

namespace {

class FolioRange : public QueryDbTest {
protected:
    void SetUp() override
    {
        QueryDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({Insert(Doc{.numser = "FA", .numfact = "00000999", .client = 9, .date = "2026-10-01"}),
              Insert(Doc{.numser = "RC", .numfact = "00000005", .tipdoc = 2, .client = 5, .date = "2026-12-01", .bank = 2, .account = "11111111111"}),
              Insert(Line{.numser = "RC", .numfact = "00000005", .tipdoc = 2, .consfac = 1, .quantity = "1", .price = "10", .item = 5}),
              Insert(Line{.numser = "RC", .numfact = "00000005", .tipdoc = 2, .consfac = 2, .quantity = "3", .price = "20", .item = 6}),
              Insert(Doc{.numser = "RC", .numfact = "00000006", .tipdoc = 2, .client = 6, .date = "2026-12-02"}),
              Insert(Line{.numser = "RC", .numfact = "00000006", .tipdoc = 2, .quantity = "1", .price = "60"}),
              Insert(Doc{.numser = "RB", .numfact = "00000006", .tipdoc = 2, .client = 16, .date = "2026-12-02"}),
              Insert(Doc{.numser = "RC", .numfact = "00000009", .tipdoc = 2, .client = 19, .date = "2026-12-03"})});
    }
    // "series-number client lines" of the invoices of branch 7 made from
    // receipts (the series R...), by folio and series.
    QStringList Invoices()
    {
        QStringList out;
        const QString invoices = QStringLiteral("FROM ZEP.FACT WHERE emfc = 7 AND tipdoc = 1 AND numser LIKE 'R%'");
        const int n = Peek("SELECT COUNT(*) " + invoices).toInt();
        for (int i = 0; i < n; ++i) {
            const QString key = Peek(QStringLiteral("SELECT RTRIM(numser) || '-' || numfact %1 ORDER BY numfact, numser "
                                                    "LIMIT 1 OFFSET %2").arg(invoices).arg(i));
            const QString series = key.section('-', 0, 0), number = key.section('-', 1);
            const QString where = QStringLiteral("emfc = 7 AND scfc = 3 AND numser = '%1' AND numfact = '%2' "
                                                 "AND tipcte = 2 AND tipdoc = 1").arg(series, number);
            out << key + ' ' + Peek("SELECT ncliente FROM ZEP.FACT WHERE " + where) + ' '
                       + Peek("SELECT COUNT(*) FROM ZEP.FACT1 WHERE " + where);
        }
        return out;
    }
};

// Each invoice is numbered in its own series (the receipt's), after the
// highest folio of that series in any document, the receipts included (a
// series and folio name one document), as the fiscal-documents panel numbers
// it; the series passed by the caller names none of them.
TEST_P(FolioRange, ReceiptsBecomeInvoicesNumberedInTheirOwnSeries)
{
    short emfc = 7, scfc = 3, alfc = 1;
    QString numser = QStringLiteral("FA");
    EXPECT_EQ(PCREAFAC_MOD::CreateInvoices(emfc, scfc, alfc, numser, 5, 8), 3);
    // In folio order; within a folio, series order. Each keeps its own series.
    EXPECT_EQ(Invoices(), (QStringList{"RB-00000007 16 0", "RC-00000010 5 2", "RC-00000011 6 1"}));
    EXPECT_EQ(numser, "RC");
    EXPECT_EQ(Peek("SELECT SUM(cantidad * puni) FROM ZEP.FACT1 WHERE emfc = 7 AND numser = 'RC' "
                   "AND numfact = '00000010' AND tipdoc = 1")
                  .toDouble(),
              70.0);
    // The receipts stay as they were; the caller's series got nothing.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE emfc = 7 AND tipdoc = 2"), "4");
    EXPECT_EQ(Peek("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = 7 AND numser = 'FA'"), "00000999");

    // Run again: numbered on after what the first run wrote.
    EXPECT_EQ(PCREAFAC_MOD::CreateInvoices(emfc, scfc, alfc, numser, 9, 9), 1);
    EXPECT_EQ(Peek("SELECT ncliente FROM ZEP.FACT WHERE emfc = 7 AND numser = 'RC' AND numfact = '00000012' "
                   "AND tipdoc = 1"),
              "19");
    // A range the wrong way round creates nothing.
    EXPECT_EQ(PCREAFAC_MOD::CreateInvoices(emfc, scfc, alfc, numser, 8, 5), 0);
}

TEST_P(FolioRange, InvoicesOfTheSeriesInAnyWarehouseOrClientTypeAreNumberedAfter)
{
    // The panel issued RC-00001000 in warehouse 0 and RB-00000004 for a client
    // of type 3: the range, in warehouse 1, never takes their folios.
    Exec({"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, fecfact) "
          "VALUES (7, 3, 0, 'RC', '00001000', 2, 1, 777, '2026-12-05')",
          "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, fecfact) "
          "VALUES (7, 3, 1, 'RB', '00000004', 3, 1, 888, '2026-12-05')"});
    short emfc = 7, scfc = 3, alfc = 1;
    QString numser = QStringLiteral("FA");
    EXPECT_EQ(PCREAFAC_MOD::CreateInvoices(emfc, scfc, alfc, numser, 5, 6), 3);
    // (RB-00000004 is of client type 3: no client of type 2 under its key.)
    EXPECT_EQ(Invoices(), (QStringList{"RB-00000004  0", "RB-00000007 16 0", "RC-00001000 777 0", "RC-00001001 5 2",
                                       "RC-00001002 6 1"}));
    EXPECT_EQ(Peek("SELECT COUNT(DISTINCT numser || numfact) FROM ZEP.FACT WHERE emfc = 7 AND tipdoc = 1 "
                   "AND numser LIKE 'R%'"),
              "5");
}

TEST_P(FolioRange, ReceiptWhoseLinesCannotBeCopiedStopsTheRunAndKeepsNothing)
{
    // A stray invoice line left without its header under RC-00000011, the
    // number the run gives receipt RC-00000006 (after RC-00000010 and
    // RB-00000007): that invoice's header is written, its lines are not.
    Exec({Insert(Line{.numser = "RC", .numfact = "00000011", .consfac = 1, .quantity = "1", .price = "1"})});
    short emfc = 7, scfc = 3, alfc = 1;
    QString numser = QStringLiteral("FA");
    messages.clear();
    EXPECT_EQ(PCREAFAC_MOD::CreateInvoices(emfc, scfc, alfc, numser, 5, 6), 0);
    EXPECT_EQ(Shown("No fue posible copiar las partidas del recibo RC-00000006"), 1) << messages.join(" | ").toStdString();
    // Nothing of the run is kept, not even the first invoice.
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE emfc = 7 AND tipdoc = 1 AND numser LIKE 'R%'"), "0");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT1 WHERE emfc = 7 AND tipdoc = 1 AND numser LIKE 'R%'"), "1");
}

// Another program holds what the run's first folio waits for (on the server
// the lock of the series RC, as a program issuing RC documents holds it; on
// the embedded engine any uncommitted write of it, which holds the whole
// database); the clerk presses "Cancelar" in the program's own "Registro
// ocupado" window. Nothing is created and the message names what the other
// program holds.
TEST_P(FolioRange, AGivenUpFolioIsToldAsWhatTheOtherProgramHolds)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    std::unique_ptr<qv::data::DriverConnection> other;
    if (server) {
        other = HoldSeries(QStringLiteral("ZEP.FACT/RC"));
    } else {
        other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FA'"), 0)
            << other->error().message.toStdString();
    }
    ASSERT_TRUE(other);
    short emfc = 7, scfc = 3, alfc = 1;
    QString numser = QStringLiteral("FA");
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        EXPECT_EQ(PCREAFAC_MOD::CreateInvoices(emfc, scfc, alfc, numser, 5, 6), 0);
        ASSERT_TRUE(window.GaveUpAtOnce()) << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{server ? "No fue posible obtener el folio de la serie RC: otra sesión está emitiendo "
                                             "documentos de esa serie. No se creó ninguna factura; intente de nuevo."
                                           : "No fue posible obtener el folio de la serie RC: la base de datos está "
                                             "ocupada por otra sesión. No se creó ninguna factura; intente de nuevo."});
    EXPECT_EQ(Invoices(), QStringList());
}

TEST_P(FolioRange, RangeIsAskedAndCancelDoesNothing)
{
    struct Case {
        bool confirm;
        QString first, last;
        int invoices;
    };
    const Case cases[] = {{false, "5", "6", 0}, {true, "5", "5", 1}, {true, "abc", "", 0}};
    for (const Case& c : cases) {
        QTimer::singleShot(0, zeptest::ThisTest(), [&] {
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->windowTitle(), "Creación de Facturas");
            zeptest::Type(dlg, QStringLiteral("AskTBox0"), c.first);
            zeptest::Type(dlg, QStringLiteral("AskTBox1"), c.last);
            zeptest::Press(dlg, c.confirm ? QStringLiteral("AskBtn0") : QStringLiteral("AskBtn1"));
        });
        const QString before = Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE emfc = 7 AND tipdoc = 1");
        short emfc = 7, scfc = 3, alfc = 1;
        QString numser = QStringLiteral("FA");
        PCREAFAC_MOD::Execute(emfc, scfc, alfc, numser);
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.FACT WHERE emfc = 7 AND tipdoc = 1").toInt() - before.toInt(), c.invoices);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FolioRange, zeptest::BothEngines(), EngineName);

} // namespace
