// Two programs issuing drafts of the same series at the same time: every
// draft gets its own folio, the folios are consecutive, no draft is lost and
// no document is half-written.
#include "IssueDb.h"

#include <QElapsedTimer>
#include <QProcess>

using namespace issuetest;

namespace {

class IssueConcurrency : public IssueDbTest {};

TEST_P(IssueConcurrency, TwoProgramsIssuingInOneSeriesGetDistinctConsecutiveFolios)
{
    constexpr int PerProgram = 50;
    QStringList sql;
    for (int n = 1; n <= 2 * PerProgram; ++n) {
        const QString number = QString::number(n).rightJustified(8, QLatin1Char('0'));
        sql << QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                              "tipdoctmp, consecfactmp, fecfacttmp, nclientetmp, nomclientetmp) VALUES (1, 1, 1, 'ZC', "
                              "'%1', 2, 1, %2, '2025-06-01 00:00:00', 10, 'CLIENTE %2')")
                   .arg(number)
                   .arg(n)
            << QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                              "tipdoctmp, consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, "
                              "descriptmp) VALUES (1, 1, 1, 'ZC', '%1', 2, 1, 1, 1, %2, 0.16, 0, 0, 'ARTICULO')")
                   .arg(number)
                   .arg(n);
    }
    Exec(sql);

    QElapsedTimer clock;
    clock.start();
    QProcess a, b;
    for (QProcess* p : {&a, &b})
        p->setProcessChannelMode(QProcess::MergedChannels);
    a.start(QStringLiteral(ISSUE_WORKER), {settings.connInfo, QStringLiteral("1"), QString::number(PerProgram)});
    b.start(QStringLiteral(ISSUE_WORKER),
            {settings.connInfo, QString::number(PerProgram + 1), QString::number(PerProgram)});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(60000)) << "worker did not finish";
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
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

// Two programs at once need a server: PostgreSQL only.
INSTANTIATE_TEST_SUITE_P(Engines, IssueConcurrency, testing::Values(zeptest::Engine::Postgres), zeptest::EngineName);

} // namespace
