// The reports over the commercial system's invoices under collection
// control: a client's statement with its balances, the same client's
// invoices by branch and unit, and the summary by channel with its age bands.
#include "ReportDb.h"
#include "ReportSupport.h"

#include "revenue/reports/ClientStatements.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"

#include <QStringList>

using namespace reporttest;

namespace {

// Seeds invoices under collection control, runs three reports over them through their parameter
// dialogs and compares the text of the viewer's pages. SetUp prepares the names of one bank, one
// branch with its unit and one channel; each test then inserts its own rows with invoice(), queues
// the dialog's answer, calls Execute and reads the pages. The answer has to be queued first,
// because the report asks for it while Execute runs. Each test runs once for each database engine.
class ClientStatements : public ReportDbTest {
protected:
    void SetUp() override
    {
        ReportDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked here
        // before statements go to a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The names are stored in mixed case, while the reports are expected to print bank, branch
        // and unit in capitals.
        Exec({QStringLiteral("DELETE FROM ZEP.FACTURACIONKELD"), QStringLiteral("DELETE FROM ZEP.BCBANCO"),
              QStringLiteral("DELETE FROM CATALOGOS.CANAL"),
              QStringLiteral("INSERT INTO ZEP.BCBANCO (bnumban, bnomban) VALUES (2, 'Banco Norte')"),
              QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (5, 'Sucursal Occidente')"),
              QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (5, 2, 'Unidad "
                             "Guadalajara')"),
              QStringLiteral("INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes) VALUES (513, 'FONDEN ESTATAL')")});
    }

    // One invoice under collection control; date "" for none.
    static QString invoice(int branch, int unit, int folio, int client, int channel, const QString& date,
                           const char* total, int status, int form, int bank, int cheque)
    {
        // The markers are filled in ascending number, so the order of the arg calls counts:
        // channel goes before client, the reverse of the parameters. The date marker has no quotes
        // of its own, because its value is either a quoted timestamp or a bare NULL.
        return QStringLiteral("INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, "
                              "fecfactsc, canalsc, clientesc, totalivasc, totalfacturasc, Statussc, sisfactsc, "
                              "formapagosc, bancosc, numcheqsc) VALUES (%1, %2, 1, %3, 'K', %4, %5, %6, 0, %7, %8, "
                              "'KELD', %9, %10, %11)")
            .arg(branch)
            .arg(unit)
            .arg(folio)
            .arg(date.isEmpty() ? QStringLiteral("NULL") : u'\'' + date + QStringLiteral(" 00:00:00'"))
            .arg(channel)
            .arg(client)
            .arg(QString::fromLatin1(total))
            .arg(status)
            .arg(form)
            .arg(bank)
            .arg(cheque);
    }
};

TEST_P(ClientStatements, StatementBalancesEachInvoice)
{
    Exec({invoice(5, 2, 11, 40, 513, "2026-01-10", "1000", 1, 1, 2, 777),
          invoice(5, 2, 12, 40, 513, "2026-02-10", "250.5", 0, 3, 9, 0),
          invoice(5, 2, 13, 41, 513, "2026-02-10", "99", 0, 2, 2, 0)});
    AnswerDialog(0, {QStringLiteral("40")});
    REDOCTACLIENTE_MOD::Execute();
    const QString page = ViewerPages().join(u' ');
    for (const char* text :
         {// Collected: Debe = Haber, Saldo 0.00, cheque and bank.
          "10/01/2026 11 1,000.00 1,000.00 0.00 CHEQUE 777 BANCO NORTE",
          // Open: Haber 0.00; form 3 and an unknown bank print nothing.
          "10/02/2026 12 250.50 0.00 250.50 0", "Total 250.50"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("99.00"))) << "another client's invoice";

    // A client without invoices: the heading and a zero total.
    AnswerDialog(0, {QStringLiteral("7")});
    REDOCTACLIENTE_MOD::Execute();
    const QStringList empty = ViewerPages();
    // One page means that the pages of the first run are no longer in the list.
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].contains(QStringLiteral("Total 0.00"))) << empty[0].toStdString();
}

TEST_P(ClientStatements, ProgrammeStatementListsKnownBranchesAndUnitsInOrder)
{
    Exec({invoice(5, 2, 22, 40, 513, "2026-01-10", "10", 0, 0, 0, 0),
          invoice(5, 2, 21, 40, 513, "2026-01-11", "20", 1, 2, 2, 555),
          invoice(6, 1, 23, 40, 513, "2026-01-12", "30", 0, 0, 0, 0)});   // branch 6 not in the view
    AnswerDialog(0, {QStringLiteral("40")});
    REDOCTAPE_MOD::Execute();
    const QString page = ViewerPages().join(u' ');
    // Invoice 21 is expected first although it was inserted later and has the later date: the list
    // follows the folio here.
    const int first = page.indexOf(QStringLiteral("11/01/2026 21 20.00 555 SUCURSAL OCCIDENTE UNIDAD GUADALAJARA 1 2"));
    const int second = page.indexOf(QStringLiteral("10/01/2026 22 10.00 0 SUCURSAL OCCIDENTE UNIDAD GUADALAJARA 1 0"));
    EXPECT_GE(first, 0) << page.toStdString();
    // indexOf gives -1 for a missing text, so this check also fails when the line of invoice 22 is
    // not printed.
    EXPECT_GT(second, first) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("30.00")));
}

TEST_P(ClientStatements, AnalysisSummaryAgesAndRefusesABadDate)
{
    const qv::Date entered = qv::Date::fromYmd(2026, 6, 30);
    // Counts back in day numbers, so month lengths need no care: 30 days before 30/06/2026 is
    // 31/05/2026, and 91 days before is 31/03/2026.
    const auto back = [&](int days) { return qvdtfun_mod::ToIsoDate(qv::Date::fromDaySeconds(entered.dayNumber() - days, 0)); };
    // Ages at the bands' edges; age 0 and a missing date count in no band.
    Exec({invoice(5, 2, 1, 40, 513, back(30), "1", 0, 0, 0, 0), invoice(5, 2, 2, 40, 513, back(31), "10", 0, 0, 0, 0),
          invoice(5, 2, 3, 40, 513, back(90), "100", 1, 0, 0, 0), invoice(5, 2, 4, 40, 513, back(91), "1000", 0, 0, 0, 0),
          invoice(5, 2, 5, 40, 513, back(0), "10000", 0, 0, 0, 0), invoice(5, 2, 6, 40, 513, "", "100000", 0, 0, 0, 0),
          invoice(6, 1, 7, 40, 901, back(5), "7", 1, 0, 0, 0)});
    AnswerDialog(0, {QStringLiteral("30/06/2026")});
    RANADOCU_MOD::Execute();
    const QString page = ViewerPages().join(u' ');
    // Each amount is a different power of ten, so a digit in a sum tells which invoice went in.
    // The bands add up to 1,111.00 of the 111,111.00; the other 110,000.00 is today's invoice and
    // the undated one. Collected invoices are aged too, as the 100.00 and the 7.00 show.
    for (const char* text :
         {// Debe, Haber (collected), Saldo, then "1 - 30", "31 - 60", "61 - 90", "90 ->".
          "5 2 513 FONDEN ESTATAL 111,111.00 100.00 111,011.00 1.00 10.00 100.00 1,000.00",
          "6 1 901 7.00 7.00 0.00 7.00 0.00 0.00 0.00", "Total 111,011.00"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text << "\n" << page.toStdString();

    // An empty date and a day that does not exist must each give one message and no page; clearing
    // the messages keeps the count to the current round.
    for (const char* bad : {"", "31/02/2026"}) {
        messages.clear();
        AnswerDialog(0, {QString::fromLatin1(bad)});
        RANADOCU_MOD::Execute();
        EXPECT_EQ(Shown(QStringLiteral("Fecha inválida")), 1) << bad;
        EXPECT_TRUE(ViewerPages().isEmpty()) << bad;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ClientStatements, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
