// The collected amount of an invoice and the invoices a collections
// spreadsheet names: the amount never passes the document's total, the
// spreadsheet mark leaves the document alone, and the reset by series and
// number.

#include "PaymentsDb.h"

#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/payments/ReceiptBalances.h"
#include "common/lookups/PZEPAREAS_MOD.h"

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

// A document marked as paid, by its payment receipt or by a compensation
// receipt, is paid for the total its electronic invoice carries: the lines'
// amounts in cents, the freight withholding summed from the lines' cents.
TEST_P(CollectedInvoices, APaidDocumentTakesTheTotalItsInvoiceCarries) {
    struct Case {
        const char *quantity, *price, *vat, *ieps;
        int vatOnIeps;
        const char* discount;
        int retban;
        const char* total;
    } cases[] = {
        {"3", "10.005", "0.16", "0.08", 1, "10", 0, "33.85"},       // 30.02 - 3.00 + 2.16 + 4.67
        {"1", "1234.5678", "0", "0", 0, "0", 1, "1185.19"},         // 1234.57 - 49.38
    };
    const QString rfc = Peek("SELECT rfcfact FROM ZEP.FACT WHERE numser = 'FPG'").trimmed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Exec({"DELETE FROM ZEP.FACT1 WHERE numser = 'FPG' AND consfac > 1",
              QStringLiteral("UPDATE ZEP.FACT1 SET cantidad = %1, puni = %2, ivalin = %3, TasaIeps = %4, IvaIeps = %5 "
                             "WHERE numser = 'FPG'")
                  .arg(QString::fromLatin1(c.quantity), QString::fromLatin1(c.price), QString::fromLatin1(c.vat),
                       QString::fromLatin1(c.ieps))
                  .arg(c.vatOnIeps),
              QStringLiteral("UPDATE ZEP.FACT SET DesctoFact = %1, retban = %2, factreten = 0, FactSaldoAct = 0, "
                             "DoctoB = 0 WHERE numser = 'FPG'")
                  .arg(QString::fromLatin1(c.discount))
                  .arg(c.retban)});
        const revenue::documents::LineInput line{qv::Currency::fromText(QString::fromLatin1(c.quantity)),
                                                 qv::Currency::fromText(QString::fromLatin1(c.price)),
                                                 qv::Currency::fromText(QString::fromLatin1(c.vat)),
                                                 qv::Currency::fromText(QString::fromLatin1(c.ieps)), c.vatOnIeps == 1};
        const auto invoice = revenue::documents::ComputeDocument(
            {line}, revenue::documents::TaxOptions::ForCfdi(qv::Currency::fromText(QString::fromLatin1(c.discount)),
                                                             c.retban == 1, false));
        EXPECT_EQ(invoice.total, qv::Currency::fromText(QString::fromLatin1(c.total)));   // to the cent, nothing beyond

        PFAC_RECI_ACT_MOD::Execute(1, 1, QStringLiteral("RPG"), QStringLiteral("00000001"));
        EXPECT_EQ(Peek("SELECT DoctoB FROM ZEP.FACT WHERE numser = 'FPG'"), "6");
        EXPECT_EQ(Collected().toDouble(), QString::fromLatin1(c.total).toDouble());

        Exec({"UPDATE ZEP.FACT SET DoctoB = 1, FactSaldoAct = 0, FechaPagoB = '2026-11-10 00:00:00' "
              "WHERE numser = 'FPG'"});
        PACT_FAC_RECI_MOD::Execute(1, 1, rfc, qv::Date::fromYmd(2026, 11, 1), qv::Date::fromYmd(2026, 11, 30));
        EXPECT_EQ(Peek("SELECT DoctoB FROM ZEP.FACT WHERE numser = 'FPG'"), "5");
        EXPECT_EQ(Collected().toDouble(), QString::fromLatin1(c.total).toDouble());
    }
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
