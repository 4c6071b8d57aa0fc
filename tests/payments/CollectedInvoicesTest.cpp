// The collected amount of an invoice and the invoices a collections
// spreadsheet names: the amount never passes the document's total, the
// spreadsheet mark leaves the document alone, and the reset by series and
// number.

#include "PaymentsDb.h"
#include "tests/support/WaitWindow.h"

#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/payments/ReceiptBalances.h"
#include "common/lookups/PZEPAREAS_MOD.h"
#include "runtime/data/IgnoreStatus.h"

#include <functional>

using namespace paymentstest;

namespace {

// Runs the collection modules on a test database, once for each engine, and reads the tables back
// to see what they stored. A test first puts its rows into a known state with Exec, then calls a
// module's Execute and compares columns through Peek. FactSaldoAct holds what an invoice has
// collected, and DoctoB is the mark that the payment and compensation steps change. Collected()
// selects by series alone, so it relies on FPG having a single invoice; the test that adds a
// second one reads each by its number.
class CollectedInvoices : public PaymentsDbTest {
protected:
    QString Collected() { return Peek("SELECT FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG'"); }
};

TEST_P(CollectedInvoices, TheCollectedAmountGrowsButNeverPastTheTotal) {
    // FPG-00000201 totals 1,500.50; the demo has it collected whole.
    Exec({"UPDATE ZEP.FACT SET FactSaldoAct = 0 WHERE numser = 'FPG'"});
    // Amounts go in as decimal text, so 1300.51 reaches Currency without passing through a double
    // and the limit is tested to the exact cent.
    const auto collect = [](const char* amount) {
        return PMARCAFOLIOSING_MOD::Execute(1, 1, 0, QStringLiteral("FPG"), QStringLiteral("00000201"),
                                            qv::Currency::fromText(QString::fromLatin1(amount)));
    };
    EXPECT_TRUE(collect("150.00"));
    EXPECT_EQ(Collected().toDouble(), 150.0);
    // Execute adds to the stored amount instead of replacing it: 150.00 and then 50.00 leave
    // 200.00 collected, with 1,300.50 still open.
    EXPECT_TRUE(collect("50.00"));
    EXPECT_EQ(Collected().toDouble(), 200.0);
    // One cent over the balance: refused, nothing changes.
    EXPECT_FALSE(collect("1300.51"));
    EXPECT_EQ(Collected().toDouble(), 200.0);
    // The limit is inclusive: 200.00 + 1,300.50 gives exactly the total of 1,500.50 and is
    // accepted.
    EXPECT_TRUE(collect("1300.50"));
    EXPECT_EQ(Collected().toDouble(), 1500.5);
}

// A document marked as paid, by its payment receipt or by a compensation
// receipt, is paid for the total its electronic invoice carries: the lines'
// amounts in cents, the freight withholding summed from the lines' cents.
TEST_P(CollectedInvoices, APaidDocumentTakesTheTotalItsInvoiceCarries) {
    // Rates are fractions, but the discount is a whole percentage. In the first case 3 x 10.005
    // rounds to 30.02 and 10 % takes off 3.00; IEPS is 8 % of 27.02, or 2.16, and VAT is 16 % of
    // 29.18, or 4.67, because vatOnIeps adds the IEPS to its base. Rounding only at the end would
    // give 33.84 instead of 33.85. In the second case the withholding is 4 % of 1234.57, or 49.38.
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
        // Deleting the lines after the first leaves one line, so the total depends on this case's
        // values alone. Resetting DoctoB and FactSaldoAct keeps the previous case's result from
        // passing as this one's.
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
        // The same inputs go through ComputeDocument, so the invoice's own total and the amount
        // both modules store are held to one expected figure.
        const revenue::documents::LineInput line{qv::Currency::fromText(QString::fromLatin1(c.quantity)),
                                                 qv::Currency::fromText(QString::fromLatin1(c.price)),
                                                 qv::Currency::fromText(QString::fromLatin1(c.vat)),
                                                 qv::Currency::fromText(QString::fromLatin1(c.ieps)), c.vatOnIeps == 1};
        const auto invoice = revenue::documents::ComputeDocument(
            {line}, revenue::documents::TaxOptions::ForCfdi(qv::Currency::fromText(QString::fromLatin1(c.discount)),
                                                             c.retban == 1, false));
        EXPECT_EQ(invoice.total, qv::Currency::fromText(QString::fromLatin1(c.total)));   // to the cent, nothing beyond

        // Set again in each round, so the second case doesn't depend on how the first run left the
        // receipt's flag.
        Exec({"UPDATE ZEP.FACT SET FacSaldosPend = 1 WHERE numser = 'RPG' AND numfact = '00000001'"});
        EXPECT_EQ(PFAC_RECI_ACT_MOD::Execute(1, 1, QStringLiteral("RPG"), QStringLiteral("00000001")).state,
                  revenue::payments::Balances::Applied);
        EXPECT_EQ(Peek("SELECT DoctoB FROM ZEP.FACT WHERE numser = 'FPG'"), "6");
        EXPECT_EQ(Collected().toDouble(), QString::fromLatin1(c.total).toDouble());

        // The compensation route starts from DoctoB 1 and ends at 5, where the receipt route ended
        // at 6. The collected amount is zeroed so that the figure read afterwards must come from
        // this run, and the payment date falls inside the November range passed below.
        Exec({"UPDATE ZEP.FACT SET DoctoB = 1, FactSaldoAct = 0, FechaPagoB = '2026-11-10 00:00:00' "
              "WHERE numser = 'FPG'"});
        EXPECT_EQ(PACT_FAC_RECI_MOD::Execute(1, 1, rfc, qv::Date::fromYmd(2026, 11, 1), qv::Date::fromYmd(2026, 11, 30))
                      .state,
                  revenue::payments::Balances::Applied);
        EXPECT_EQ(Peek("SELECT DoctoB FROM ZEP.FACT WHERE numser = 'FPG'"), "5");
        EXPECT_EQ(Collected().toDouble(), QString::fromLatin1(c.total).toDouble());
    }
}

TEST_P(CollectedInvoices, TheSpreadsheetMarkKeepsTheFoundKeyOnItsLineAndTheResetUsesSeriesAndNumber) {
    // L1 has trailing spaces in its series and number and must still match FPG-00000201, while L2
    // names a number for which no invoice is found. The street gets a known value so that a change
    // to it would be noticed.
    Exec({"DELETE FROM ZEP.PASECFDIPAGO",
          "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L1', 'FPG ', '00000201 ')",
          "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L2', 'FPG', '00000999')",
          "UPDATE ZEP.FACT SET f_Calle = 'AV. DEL CLIENTE 5' WHERE numser = 'FPG'"});
    qv::data::IgnoreStatus(PMARCAEXCEL_MOD::Execute(), "the case checks what the run left in the tables and told the clerk");
    // Read the column by its values, not its name: S marks a line whose document was found, N one
    // whose document was not.
    EXPECT_EQ(Peek("SELECT NOEXISTE FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'"), "S");
    EXPECT_EQ(Peek("SELECT EXCNUMFACT FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'").trimmed(), "00000201");
    EXPECT_EQ(Peek("SELECT EXCTIPDOC FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'"), "1");
    EXPECT_EQ(Peek("SELECT NOEXISTE FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L2'"), "N");
    EXPECT_EQ(Peek("SELECT EXCNUMFACT FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L2'"), "");
    // The client's street stays as it was.
    EXPECT_EQ(Peek("SELECT f_Calle FROM ZEP.FACT WHERE numser = 'FPG'").trimmed(), "AV. DEL CLIENTE 5");

    // Works from the spreadsheet lines still in the table. The demo has this invoice fully
    // collected, so the zero read next is this run's doing.
    qv::data::IgnoreStatus(PACT_SALDOS_MOD::Execute(), "the case checks what the run left in the tables and told the clerk");
    EXPECT_EQ(Collected().toDouble(), 0.0);
}

// Receipt RPG-00000001 pays FPG-00000201 and a second invoice FPG-00000202,
// both named by the collections spreadsheet; another program writes the
// second invoice (or the sheet's second line) and does not commit. Each step
// meets it through the program's own "Registro ocupado" window and the clerk
// presses its "Cancelar": the window is not shown again, none of the step's
// documents is written (the first undone with it) and the answer names the
// one another program writes. On the embedded engine the other program
// holds the whole database: the first is what waits.
TEST_P(CollectedInvoices, OneCancelAtADocumentAnotherProgramWritesWritesNoneOfTheStep) {
    // Postgres locks single rows, so a step gets through the first document and waits at the
    // second; the embedded engine already stops it at the first. This flag picks which of the two
    // answers to expect.
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString rfc = Peek("SELECT rfcfact FROM ZEP.FACT WHERE numser = 'FPG'").trimmed();
    // The second invoice copies the first one's header and lines under a new number, and a second
    // paid-document row, cxcNoPago 2, ties it to the receipt. Without that row the receipt would
    // pay only FPG-00000201 and never reach the held one.
    Exec({"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, "
          "rfcfact, fecfact, fecfact2, comentfact, FolioFiscal, CfdiVersion, f_CveFormaPago, f_CveMetodoPago, "
          "f_CveUsoCFDI, DesctoFact, retban, factreten, banpagare, numerbcopgo, numerctapgo, cancelfac, DoctoB, "
          "FactSaldoAct, ReferDePago, ZavodArea, ReciboFiscal) SELECT emfc, scfc, alfc, numser, '00000202', tipcte, "
          "tipdoc, ncliente, ncliente2, nomcliente, rfcfact, fecfact, fecfact2, comentfact, FolioFiscal, CfdiVersion, "
          "f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, banpagare, numerbcopgo, "
          "numerctapgo, cancelfac, DoctoB, FactSaldoAct, ReferDePago, ZavodArea, ReciboFiscal FROM ZEP.FACT WHERE "
          "numser = 'FPG' AND numfact = '00000201'",
          "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, "
          "ivalin, TasaIeps, IvaIeps) SELECT emfc, scfc, alfc, numser, '00000202', tipcte, tipdoc, consfac, cantidad, "
          "descrip, puni, ivalin, TasaIeps, IvaIeps FROM ZEP.FACT1 WHERE numser = 'FPG' AND numfact = '00000201'",
          "INSERT INTO ZEP.FACTCXC (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago, CxcNumSer, "
          "CxcNumFact, cxcFolioFiscal, cxcFechaPago, cxcFormaPago, cxcMetodoPago, cxcMoneda, cxcImporteFact, "
          "cxcImporte) SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, 2, CxcNumSer, '00000202', "
          "cxcFolioFiscal, cxcFechaPago, cxcFormaPago, cxcMetodoPago, cxcMoneda, cxcImporteFact, cxcImporte FROM "
          "ZEP.FACTCXC WHERE numser = 'RPG' AND numfact = '00000001' AND cxcNoPago = 1",
          "UPDATE ZEP.FACT SET FacSaldosPend = 1 WHERE numser = 'RPG' AND numfact = '00000001'",
          "DELETE FROM ZEP.PASECFDIPAGO",
          "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L1', 'FPG', '00000201')",
          "INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L2', 'FPG', '00000202')"});
    // Setting a column to itself changes no data, yet the update holds its lock until the
    // transaction ends.
    const QString invoice = "UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FPG' AND numfact = '00000202'";
    // Joins both invoices' marks and amounts, the sheet's first line and the receipt's flag into
    // one text, so a single comparison reveals a partial write. COALESCE gives an unmarked line a
    // visible dash.
    const auto state = [&] {
        return Peek("SELECT DoctoB || '/' || FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG' AND numfact = '00000201'")
               + u' '
               + Peek("SELECT DoctoB || '/' || FactSaldoAct FROM ZEP.FACT WHERE numser = 'FPG' AND numfact = '00000202'")
               + u' ' + Peek("SELECT COALESCE(NOEXISTE, '-') FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'")
               + u' ' + Peek("SELECT FacSaldosPend FROM ZEP.FACT WHERE numser = 'RPG' AND numfact = '00000001'");
    };
    // Each case pairs one step with the statement that blocks it. The first two steps answer with
    // the busy document's key alone, the spreadsheet steps with a whole sentence for the clerk.
    const struct Case {
        const char* name;
        const char* before;   // both invoices' DoctoB and FactSaldoAct
        QString held;
        std::function<QString()> run;
        QString first, second;   // the answer when the first or the second waits
    } cases[] = {
        {"the documents a payment receipt pays", "DoctoB = 0, FactSaldoAct = 0", invoice,
         // the receipt, read locked first, is what waits on the embedded engine
         [] { return PFAC_RECI_ACT_MOD::Execute(1, 1, QStringLiteral("RPG"), QStringLiteral("00000001")).busy; },
         "RPG-00000001", "FPG-00000202"},
        {"the documents compensation paid", "DoctoB = 1, FactSaldoAct = 0, FechaPagoB = '2026-11-10 00:00:00'", invoice,
         [&] {
             return PACT_FAC_RECI_MOD::Execute(1, 1, rfc, qv::Date::fromYmd(2026, 11, 1), qv::Date::fromYmd(2026, 11, 30))
                 .busy;
         },
         "FPG-00000201", "FPG-00000202"},
        {"the spreadsheet's balances", "DoctoB = 0, FactSaldoAct = 100", invoice, [] { return PACT_SALDOS_MOD::Execute(); },
         "Otro usuario está modificando la factura FPG-00000201; no se actualizó el saldo de ninguna factura.",
         "Otro usuario está modificando la factura FPG-00000202; no se actualizó el saldo de ninguna factura."},
        {"the spreadsheet's marks", "DoctoB = 0, FactSaldoAct = 0",
         "UPDATE ZEP.PASECFDIPAGO SET NUMSEREXC = NUMSEREXC WHERE FACTURAFOLIOEXC = 'L2'",
         [] { return PMARCAEXCEL_MOD::Execute(); },
         "Otro usuario está modificando el renglón L1 de la hoja; no se marcó ningún documento.",
         "Otro usuario está modificando el renglón L2 de la hoja; no se marcó ningún documento."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the other program takes its lock, or the setup itself would have to wait.
        // Clearing NOEXISTE lets a mark left behind by the step show up in state().
        Exec({QStringLiteral("UPDATE ZEP.FACT SET %1 WHERE numser = 'FPG'").arg(QLatin1String(c.before)),
              "UPDATE ZEP.PASECFDIPAGO SET NOEXISTE = NULL"});
        const QString before = state();
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(c.held), 0) << other->error().message.toStdString();
        QString answer;
        {
            // The window helper must exist before run() starts, because the step waits inside that
            // call until Cancelar is pressed. The block ends its life before the other program
            // lets go.
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            answer = c.run();
            ASSERT_TRUE(window.GaveUpAtOnce()) << "the step met the row the other program holds once";
        }
        // The other program rolls back and disconnects before state() is read, so its lock can't
        // hold up the reading and its own update can't count as a change.
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        EXPECT_EQ(answer, server ? c.second : c.first);
        EXPECT_EQ(state(), before) << "nothing of the step stays";
    }
}

TEST_P(CollectedInvoices, AreaNamesComeFromTheCatalog) {
    QString name = QStringLiteral("old");
    PZEPAREAS_MOD::Execute(1, 1, 10, name);
    EXPECT_EQ(name, "DIRECCION");
    // The name still holds DIRECCION from the call before, so the empty result shows that an area
    // missing from the catalog clears the text instead of leaving the old one.
    PZEPAREAS_MOD::Execute(1, 1, 99, name);
    EXPECT_EQ(name, "");
}

// Supplies the engine that GetParam() returns; without it the TEST_P cases above would have no
// engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, CollectedInvoices, zeptest::BothEngines(), EngineName);

} // namespace
