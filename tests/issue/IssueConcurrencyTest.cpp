// Two programs at once on one database: issuing in one series, taking draft
// numbers, making invoices from a folio range beside the panel, and stamping
// one document. Each worker reports when each of its operations started and
// ended; every test first shows that the two really overlapped, and where the
// work goes under a series lock, the test holds that lock until both
// programs wait for it.
#include "IssueDb.h"

#include "revenue/cfdi/CfdiSettings.h"

#include "runtime/data/Driver.h"
#include "tests/support/Programs.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>

#include <memory>
#include <utility>
#include <vector>

using namespace issuetest;

namespace {

using zeptest::Operation;

class IssueConcurrency : public IssueDbTest {
protected:
    // Runs two workers that start at the same moment; their operations. With
    // a series given, the test holds that series until both programs wait for
    // it: their first operations then both run once it is let go.
    std::pair<std::vector<Operation>, std::vector<Operation>> TwoPrograms(const QStringList& a, const QStringList& b,
                                                                          const QString& heldSeries = {})
    {
        zeptest::Programs programs(QStringLiteral("issue_worker"), {QStringList{a[0], settings.connInfo} + a.mid(1),
                                                                 QStringList{b[0], settings.connInfo} + b.mid(1)});
        const auto failed = [&](const char* what) {
            ADD_FAILURE() << what << ":\n" << programs.Problem().toStdString();
            return std::make_pair(std::vector<Operation>{}, std::vector<Operation>{});
        };
        if (!programs.Ready())
            return failed("the workers did not start");
        std::unique_ptr<qv::data::DriverConnection> held;
        if (!heldSeries.isEmpty() && !(held = HoldSeries(heldSeries)))
            return failed("the series could not be held");
        programs.Go();
        qint64 released = 0;
        if (held) {
            if (!programs.AllWaiting())
                return failed("the workers did not both wait for the series");
            released = QDateTime::currentMSecsSinceEpoch();
            EXPECT_EQ(held->commit(), 0);
        }
        EXPECT_TRUE(programs.Finish()) << programs.Problem().toStdString();
        // They ran at the same time: each started before the other ended; when
        // held, both first operations were waiting for the series as it was let go.
        EXPECT_TRUE(programs.Overlapped()) << programs.Problem().toStdString();
        if (held)
            EXPECT_TRUE(programs.FirstOperationsInProgressAt(released)) << programs.Problem().toStdString();
        return std::make_pair(programs.Operations(0), programs.Operations(1));
    }
    static QStringList Results(const std::vector<Operation>& a, const std::vector<Operation>& b)
    {
        QStringList r;
        for (const auto* ops : {&a, &b})
            for (const Operation& o : *ops)
                r << o.gave.join(u' ');
        return r;
    }
    // Invoice drafts of branch 1, unit 1, warehouse 1 numbered first .. last
    // (one line each), the client named by its number.
    void Drafts(const char* series, int first, int last)
    {
        QStringList sql;
        for (int n = first; n <= last; ++n) {
            const QString number = QString::number(n).rightJustified(8, QLatin1Char('0'));
            sql << QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                                  "tipdoctmp, consecfactmp, fecfacttmp, nclientetmp, nomclientetmp, c_CveFormaPago, "
                                  "c_CveMetodoPago) VALUES (1, 1, 1, '%3', '%1', 2, 1, %2, '2025-06-01 00:00:00', 10, "
                                  "'CLIENTE %2', 3, 'PUE')")
                       .arg(number)
                       .arg(n)
                       .arg(QString::fromLatin1(series))
                << QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                                  "tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, "
                                  "descriptmp) VALUES (1, 1, 1, '%3', '%1', 2, 1, 1, 1, %2, 0.16, 0, 0, 'ARTICULO')")
                       .arg(number)
                       .arg(n)
                       .arg(QString::fromLatin1(series));
        }
        Exec(sql);
    }
};

TEST_P(IssueConcurrency, TwoProgramsIssuingInOneSeriesGetDistinctConsecutiveFolios)
{
    constexpr int PerProgram = 50;
    Drafts("ZC", 1, 2 * PerProgram);
    QElapsedTimer clock;
    clock.start();
    TwoPrograms({"issue", "ZC", "1", QString::number(PerProgram)},
                {"issue", "ZC", QString::number(PerProgram + 1), QString::number(PerProgram)}, "ZEP.FACT/ZC");
    EXPECT_LT(clock.elapsed(), 60000);

    const QString docs = QStringLiteral("FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'ZC' AND tipdoc = 1");
    EXPECT_EQ(Count("SELECT COUNT(*) " + docs), 2 * PerProgram);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT numfact) " + docs), 2 * PerProgram);
    EXPECT_EQ(Peek("SELECT MIN(numfact) " + docs).trimmed(), "00000001");
    EXPECT_EQ(Peek("SELECT MAX(numfact) " + docs).trimmed(), "00000100");
    // Every draft went to exactly one document, every document has its line.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZC'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numsertmp = 'ZC'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT nomcliente) " + docs), 2 * PerProgram);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = 'ZC'"), 2 * PerProgram);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACT f WHERE f.numser = 'ZC' AND NOT EXISTS (SELECT 1 FROM ZEP.FACT1 l "
                    "WHERE l.emfc = f.emfc AND l.scfc = f.scfc AND l.alfc = f.alfc AND l.numser = f.numser "
                    "AND l.numfact = f.numfact AND l.tipcte = f.tipcte AND l.tipdoc = f.tipdoc)"),
              0);
}

TEST_P(IssueConcurrency, TwoProgramsTakingDraftNumbersNeverGetTheSameOne)
{
    // Invoice drafts of the unit's series FC, warehouse 1.
    const int before = Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND alfctmp = 1");
    constexpr int PerProgram = 40;
    const auto [a, b] = TwoPrograms({"drafts", QString::number(PerProgram)}, {"drafts", QString::number(PerProgram)},
                                    "ZEP.FACTTMP/1/1/1/FC/1");
    const QStringList numbers = Results(a, b);
    EXPECT_EQ(numbers.size(), 2 * PerProgram);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * PerProgram) << numbers.join(u' ').toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'FC' AND alfctmp = 1"), before + 2 * PerProgram);
}

TEST_P(IssueConcurrency, FolioRangeBesideThePanelGivesDistinctFolios)
{
    // Receipts ZR-00000501 .. 530 of warehouse 1 become invoices while the
    // panel of warehouse 1 issues invoice drafts ZR 101 .. 130: one series.
    constexpr int Each = 30;
    QStringList sql;
    for (int n = 501; n < 501 + Each; ++n)
        sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                              "nomcliente, fecfact) VALUES (1, 1, 1, 'ZR', '%1', 2, 2, %2, 'RECIBO %2', '2025-06-01')")
                   .arg(QString::number(n).rightJustified(8, QLatin1Char('0')))
                   .arg(n);
    Exec(sql);
    Drafts("ZR", 101, 100 + Each);
    TwoPrograms({"range", "ZR", "501", QString::number(500 + Each)}, {"issue", "ZR", "101", QString::number(Each)},
                "ZEP.FACT/ZR");
    const QString invoices = QStringLiteral("FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'ZR' AND tipdoc = 1");
    EXPECT_EQ(Count("SELECT COUNT(*) " + invoices), 2 * Each);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT numfact) " + invoices), 2 * Each);
    // A series and folio name one document: the invoices follow the receipts.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT numfact) FROM ZEP.FACT WHERE numser = 'ZR'"), 3 * Each);
    EXPECT_EQ(Peek("SELECT MAX(numfact) " + invoices).trimmed(), "00000590");
}

TEST_P(IssueConcurrency, TwoProgramsStampingOneDocumentSendItOnce)
{
    // An issued invoice never stamped; the service takes its time to answer.
    InsertIssued("ZQ", "00000001", 1);
    Exec({"UPDATE ZEP.FACT SET fecfact2 = '2025-06-01 10:00:00' WHERE numser = 'ZQ'"});
    Sim().Behave(zeptest::Simulator::Main, QStringLiteral("delay"), {{QStringLiteral("delay_ms"), 1500}});
    const QString folder = QDir::tempPath() + QStringLiteral("/zep-issue-worker-cfds");
    const QStringList stamp = {"stamp", Sim().LocationFile(), folder, "ZQ", "00000001", "1"};
    const auto [a, b] = TwoPrograms(stamp, stamp);
    const QStringList outcomes = Results(a, b);
    ASSERT_EQ(outcomes.size(), 2);
    // One program stamped it; the other was told it was being stamped.
    const QString stored = Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE numser = 'ZQ' AND numfact = '00000001'").trimmed();
    EXPECT_TRUE(LooksLikeUuid(stored)) << outcomes.join(u'|').toStdString();
    EXPECT_EQ(outcomes.count(stored), 1) << outcomes.join(u'|').toStdString();
    EXPECT_EQ(outcomes.filter(QStringLiteral("se está timbrando en otra sesión")).size(), 1)
        << outcomes.join(u'|').toStdString();
    EXPECT_EQ(Sim().Stamps("ZQ", "00000001"), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Polizas).size(), 1);
    EXPECT_EQ(Peek("SELECT FacTimbrando FROM ZEP.FACT WHERE numser = 'ZQ' AND numfact = '00000001'").trimmed(), "");
}

// Two programs at once need a server: PostgreSQL only.
INSTANTIATE_TEST_SUITE_P(Engines, IssueConcurrency, testing::Values(zeptest::Engine::Postgres), zeptest::EngineName);

} // namespace
