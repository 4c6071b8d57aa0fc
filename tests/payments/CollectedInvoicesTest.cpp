// The collected amount of an invoice and the invoices a collections
// spreadsheet names: the amount never passes the document's total, the
// spreadsheet mark leaves the document alone, and the reset by series and
// number.

#include "PaymentsDb.h"

#include "revenue/collected_invoice_selection/CollectedInvoices.h"

using namespace paymentstest;

namespace {

class CollectedInvoices : public PaymentsDbTest {
protected:
    QString Collected() { return Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG'"); }
};

TEST_P(CollectedInvoices, TheCollectedAmountGrowsButNeverPastTheTotal) {
    // FPG-00000201 totals 1,500.50; the demo has it collected whole.
    Exec({"UPDATE ZEP.FACT SET FactSaldoAct = 0 WHERE numser = 'FPG'"});
    const auto collect = [](const char* amount) {
        return PMARCAFOLIOSING_MOD::Execute(1, 1, 0, QStringLiteral("FPG"), QStringLiteral("00000201"),
                                            qv::Currency::fromText(QString::fromLatin1(amount)));
    };
    EXPECT_TRUE(collect("150.00"));
    EXPECT_EQ(Collected().toDouble(), 150.0);
    EXPECT_TRUE(collect("50.00"));
    EXPECT_EQ(Collected().toDouble(), 200.0);
    // One cent over the balance: refused, nothing changes.
    EXPECT_FALSE(collect("1300.51"));
    EXPECT_EQ(Collected().toDouble(), 200.0);
    EXPECT_TRUE(collect("1300.50"));
    EXPECT_EQ(Collected().toDouble(), 1500.5);
}

TEST_P(CollectedInvoices, TheSpreadsheetMarkKeepsTheFoundKeyOnItsLineAndTheResetUsesSeriesAndNumber) {
    Exec({"DELETE FROM ZEP.PASECFDIPAGO",
          "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L1', 'FPG ', '00000201 ')",
          "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L2', 'FPG', '00000999')",
          "UPDATE ZEP.FACT SET f_Calle = 'AV. DEL CLIENTE 5' WHERE numser = 'FPG'"});
    PMARCAEXCEL_MOD::Execute();
    EXPECT_EQ(Peek("SELECT NOEXISTE FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'"), "S");
    EXPECT_EQ(Peek("SELECT EXCNUMFACT FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'").trimmed(), "00000201");
    EXPECT_EQ(Peek("SELECT EXCTIPDOC FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'"), "1");
    EXPECT_EQ(Peek("SELECT NOEXISTE FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L2'"), "N");
    EXPECT_EQ(Peek("SELECT EXCNUMFACT FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L2'"), "");
    // The client's street stays as it was.
    EXPECT_EQ(Peek("SELECT f_Calle FROM ZEP.FACT WHERE numser = 'FPG'").trimmed(), "AV. DEL CLIENTE 5");

    PACT_SALDOS_MOD::Execute();
    EXPECT_EQ(Collected().toDouble(), 0.0);
}

TEST_P(CollectedInvoices, AreaNamesComeFromTheCatalog) {
    QString name = QStringLiteral("old");
    PZEPAREAS_MOD::Execute(1, 1, 10, name);
    EXPECT_EQ(name, "DIRECCION");
    PZEPAREAS_MOD::Execute(1, 1, 99, name);
    EXPECT_EQ(name, "");
}

INSTANTIATE_TEST_SUITE_P(Engines, CollectedInvoices, zeptest::BothEngines(), EngineName);

} // namespace
