// Two programs at once on one database: issuing in one series, taking draft
// numbers, making invoices from a folio range beside the panel, and stamping
// one document. Each worker reports when each of its operations started and
// ended; every test first shows that the two really overlapped.
#include "IssueDb.h"

#include "revenue/cfdi/CfdiSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <tuple>
#include <vector>
#include "support/BuildPaths.h"

using namespace issuetest;

namespace {

struct Operation {
    qint64 start = 0, end = 0;
    QString result;
};

// The operations a worker reported.
std::vector<Operation> Operations(const QString& output)
{
    std::vector<Operation> ops;
    for (const QString& line : output.split(u'\n')) {
        const QStringList f = line.trimmed().split(u' ');
        if (f.size() >= 4 && f[0] == QLatin1String("op"))
            ops.push_back({f[2].toLongLong(), f[3].toLongLong(), f.mid(4).join(u' ')});
    }
    return ops;
}

class IssueConcurrency : public IssueDbTest {
protected:
    // Runs two workers that start at the same moment; their operations.
    std::pair<std::vector<Operation>, std::vector<Operation>> TwoPrograms(const QStringList& a, const QStringList& b,
                                                                          bool mustSucceed = true)
    {
        // Each worker says "ready" once started and waits for a word on its
        // input: both get it only when both are ready, however slow the
        // machine is to start them.
        const QString at = QStringLiteral("-");
        QProcess pa, pb;
        for (QProcess* p : {&pa, &pb})
            p->setProcessChannelMode(QProcess::SeparateChannels);
        pa.start(zeptest::BuildFile(QStringLiteral("tests/issue/issue_worker")), QStringList{a[0], settings.connInfo, at} + a.mid(1));
        pb.start(zeptest::BuildFile(QStringLiteral("tests/issue/issue_worker")), QStringList{b[0], settings.connInfo, at} + b.mid(1));
        QByteArray earlyA, earlyB;
        for (auto [p, early] : {std::pair{&pa, &earlyA}, std::pair{&pb, &earlyB}}) {
            while (!early->contains("ready\n") && p->state() != QProcess::NotRunning && p->waitForReadyRead(60000))
                *early += p->readAllStandardOutput();
            EXPECT_TRUE(early->contains("ready\n")) << "worker did not start: " << p->readAllStandardError().toStdString();
        }
        for (QProcess* p : {&pa, &pb})
            p->write("go\n");
        for (QProcess* p : {&pa, &pb}) {
            p->waitForBytesWritten(5000);   // a write is only queued until then
            p->closeWriteChannel();
        }
        QString outA, outB;
        for (auto [p, text, early] : {std::tuple{&pa, &outA, &earlyA}, std::tuple{&pb, &outB, &earlyB}}) {
            EXPECT_TRUE(p->waitForFinished(120000)) << "worker did not finish";
            *text = QString::fromUtf8(*early + p->readAllStandardOutput());
            if (mustSucceed)
                EXPECT_EQ(p->exitCode(), 0) << text->toStdString() << p->readAllStandardError().toStdString();
        }
        auto ops = std::make_pair(Operations(outA), Operations(outB));
        // They ran at the same time: each started before the other ended.
        EXPECT_FALSE(ops.first.empty() || ops.second.empty()) << outA.toStdString() << outB.toStdString();
        if (!ops.first.empty() && !ops.second.empty()) {
            EXPECT_LT(ops.first.front().start, ops.second.back().end) << "the first worker started after the second";
            EXPECT_LT(ops.second.front().start, ops.first.back().end) << "the second worker started after the first";
        }
        return ops;
    }
    static QStringList Results(const std::vector<Operation>& a, const std::vector<Operation>& b)
    {
        QStringList r;
        for (const auto* ops : {&a, &b})
            for (const Operation& o : *ops)
                r << o.result;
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
                {"issue", "ZC", QString::number(PerProgram + 1), QString::number(PerProgram)});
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
    const auto [a, b] = TwoPrograms({"drafts", QString::number(PerProgram)}, {"drafts", QString::number(PerProgram)});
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
    TwoPrograms({"range", "ZR", "501", QString::number(500 + Each)}, {"issue", "ZR", "101", QString::number(Each)});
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
