// Clerks' programs on the server, each with its own wait window left to
// wait (clerk_worker), whose statements wait for each other's rows:
// - circles of two, three and four clerks, their second writes 0 to 2
//   seconds apart, are each broken by one give-up, the server's own, at its
//   deadlock_timeout (the site's setting, a tenth of a second and a second
//   here), told in the clerk's words; the others' work is committed, and no
//   program opens a second session of its own;
// - a chain of waits that closes no circle (one program waits for a holder,
//   another for it) is never given up, however long the holder keeps its row;
// - a statement that waits keeps its place among the waiters: of a waiter
//   and a later waiter behind a holder, the first waiter writes first;
// - a program killed while its statement waits leaves nothing held: the
//   server ends its session within seconds, and another program's write of
//   its rows goes through.
#include "ProgramsOnTheServer.h"

#include "tests/support/Programs.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kCircle = u"el trabajo de otro programa esperaba el suyo y el suyo el de aquel"_s;

QString Update(int row, const QString& set = u"V = V + 1"_s)
{
    return u"sql:UPDATE ZEP.ZZ_CIRCLE SET %1 WHERE K = %2"_s.arg(set).arg(row);
}

class ClerksWaits : public zeptest::ProgramsOnTheServer {
protected:
    void SetUp() override
    {
        ProgramsOnTheServer::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DROP TABLE IF EXISTS ZEP.ZZ_CIRCLE"_s, u"CREATE TABLE ZEP.ZZ_CIRCLE (K integer PRIMARY KEY, V integer)"_s});
    }
    void TearDown() override
    {
        Exec({u"DROP TABLE IF EXISTS ZEP.ZZ_CIRCLE"_s});
        ProgramsOnTheServer::TearDown();
    }
    // The site's deadlock_timeout; the rows 0..n-1 at V = 0.
    void Prepare(int deadlockMs, int rows)
    {
        SetDeadlockTimeout(deadlockMs);
        Exec({u"DELETE FROM ZEP.ZZ_CIRCLE"_s});
        for (int k = 0; k < rows; ++k)
            Exec({u"INSERT INTO ZEP.ZZ_CIRCLE (K, V) VALUES (%1, 0)"_s.arg(k)});
    }
    // The programs run to their end, each one's one operation done.
    void AllDone(zeptest::Programs& run)
    {
        ASSERT_TRUE(run.Ready()) << run.Problem().toStdString();
        run.Go();
        ASSERT_TRUE(run.Finish(60000)) << "a program ended or hung: " << run.Problem().toStdString();
        for (int k = 0; k < run.Count(); ++k) {
            ASSERT_EQ(run.Operations(k).size(), size_t(1)) << run.Problem().toStdString();
            EXPECT_EQ(run.Operations(k)[0].gave, QStringList{u"done"_s}) << run.Problem().toStdString();
        }
    }
    // The programs' sessions as the server lists them while `run` runs, a
    // look every 20 ms: the most sessions any one program had at once, and
    // whether a session of the old kind that looks at the waits was there.
    struct Sessions {
        int mostOfOneProgram = 0;
        bool waitWatcher = false;
    };
    Sessions Watch(const std::function<void()>& run)
    {
        Sessions seen;
        std::atomic<bool> over{false};
        std::thread look([&] {
            PGconn* c = PQconnectdb(settings.connInfo.toUtf8().constData());
            while (!over && PQstatus(c) == CONNECTION_OK) {
                PGresult* r = PQexec(c, "SELECT application_name, count(*) FROM pg_stat_activity WHERE datname = "
                                        "current_database() AND (application_name LIKE 'CLERK%' OR application_name "
                                        "LIKE '%(esperas)') GROUP BY application_name");
                for (int i = 0; i < PQntuples(r); ++i) {
                    const QString name = QString::fromUtf8(PQgetvalue(r, i, 0));
                    if (name.endsWith(u"(esperas)"))
                        seen.waitWatcher = true;
                    else
                        seen.mostOfOneProgram = std::max(seen.mostOfOneProgram, atoi(PQgetvalue(r, i, 1)));
                }
                PQclear(r);
                QThread::msleep(20);
            }
            PQfinish(c);
        });
        run();
        over = true;
        look.join();
        return seen;
    }
};

TEST_P(ClerksWaits, CirclesOfTwoThreeAndFourAreBrokenByOneGiveUpAtTheServersDeadlockTimeout)
{
    struct Case {
        int clerks;
        int apartMs;      // between one clerk's second write and the next one's
        int deadlockMs;   // the site's deadlock_timeout
    } cases[] = {
        {2, 0, 100}, {3, 1000, 100}, {4, 667, 100}, {2, 2000, 1000}, {3, 0, 1000}, {4, 667, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 clerks, %2 ms apart, deadlock_timeout %3 ms").arg(c.clerks).arg(c.apartMs)
                         .arg(c.deadlockMs).toStdString());
        Prepare(c.deadlockMs, c.clerks);
        // each clerk writes his own row, then (once all have) the next one's
        std::vector<QStringList> programs;
        for (int k = 0; k < c.clerks; ++k) {
            QStringList steps{settings.connInfo, u"CLERK%1"_s.arg(k), Update(k), u"post:c%1"_s.arg(k)};
            for (int j = 0; j < c.clerks; ++j)
                steps << u"await:c%1"_s.arg(j);
            steps << u"sleep:%1"_s.arg(k * c.apartMs) << Update((k + 1) % c.clerks);
            programs.push_back(steps);
        }
        zeptest::Programs run(u"clerk_worker"_s, programs);
        ASSERT_TRUE(run.Ready()) << run.Problem().toStdString();
        const Sessions sessions = Watch([&] {
            run.Go();
            ASSERT_TRUE(run.Finish(60000)) << "a program ended or hung: " << run.Problem().toStdString();
        });
        if (HasFatalFailure())
            return;
        // the circle closed with the last second write
        qint64 closed = 0;
        for (int k = 0; k < run.Count(); ++k) {
            ASSERT_EQ(run.Operations(k).size(), size_t(1)) << run.Problem().toStdString();
            closed = std::max(closed, run.Operations(k)[0].start);
        }
        int refused = 0;
        for (int k = 0; k < run.Count(); ++k) {
            const zeptest::Operation& o = run.Operations(k)[0];
            const QString gave = o.gave.join(u' ');
            if (gave == u"done")
                continue;
            ++refused;
            EXPECT_EQ(gave, u"refused "_s + kCircle) << run.Problem().toStdString();
            // given up by the server once the clerk's own wait lasted its deadlock_timeout
            EXPECT_GE(o.end - o.start, c.deadlockMs - 20) << run.Problem().toStdString();
            EXPECT_LE(o.end - o.start, c.deadlockMs + 1500) << run.Problem().toStdString();
            EXPECT_GE(o.end, closed) << run.Problem().toStdString();
            // the others' work committed, the given-up clerk's undone
            for (int row = 0; row < c.clerks; ++row)
                EXPECT_EQ(Peek(u"SELECT V FROM ZEP.ZZ_CIRCLE WHERE K = %1"_s.arg(row)),
                          row == k || row == (k + 1) % c.clerks ? u"1"_s : u"2"_s)
                    << "row " << row;
        }
        EXPECT_EQ(refused, 1) << run.Problem().toStdString();
        EXPECT_EQ(sessions.mostOfOneProgram, 1) << "a program opened a second session";
        EXPECT_FALSE(sessions.waitWatcher) << "a program looked at the waits on a session of its own";
    }
}

TEST_P(ClerksWaits, AChainOfWaitsThatClosesNoCircleIsNeverGivenUp)
{
    Prepare(100, 2);
    // a holder keeps row 0 far past the deadlock_timeout; one clerk holds
    // row 1 and waits for row 0, another waits for row 1
    const std::vector<QStringList> programs{
        {settings.connInfo, u"CLERKH"_s, Update(0), u"post:held"_s, u"await:second"_s, u"sleep:2500"_s},
        {settings.connInfo, u"CLERK1"_s, u"await:held"_s, Update(1), u"post:first"_s, Update(0)},
        {settings.connInfo, u"CLERK2"_s, u"await:first"_s, u"waiting:CLERK1"_s, u"post:second"_s, Update(1)},
    };
    zeptest::Programs run(u"clerk_worker"_s, programs);
    AllDone(run);
    if (HasFatalFailure())
        return;
    // the waiters waited for the holder, well past the deadlock_timeout
    EXPECT_GE(run.Operations(1)[0].end - run.Operations(1)[0].start, 2000) << run.Problem().toStdString();
    EXPECT_EQ(Peek(u"SELECT V FROM ZEP.ZZ_CIRCLE WHERE K = 0"_s), u"2"_s);
    EXPECT_EQ(Peek(u"SELECT V FROM ZEP.ZZ_CIRCLE WHERE K = 1"_s), u"2"_s);
}

TEST_P(ClerksWaits, AWaitingStatementKeepsItsPlaceTheFirstWaiterWritesFirst)
{
    Prepare(1000, 1);
    // behind the holder of row 0, the first waiter appends 1, the later 2;
    // the holder lets go once both wait. The holder locks the row and leaves
    // it as it was: a row the holder rewrote is a new version of it once the
    // holder commits, and the server lets both waiters race for that new
    // version (each goes after it anew, whatever their places in the queue
    // for the old one), which is no clerk's order.
    const std::vector<QStringList> programs{
        {settings.connInfo, u"CLERKH"_s, u"sql:SELECT V FROM ZEP.ZZ_CIRCLE WHERE K = 0 FOR UPDATE"_s, u"post:held"_s,
         u"await:later"_s, u"waiting:CLERK2"_s},
        {settings.connInfo, u"CLERK1"_s, u"await:held"_s, Update(0, u"V = V * 10 + 1"_s)},
        {settings.connInfo, u"CLERK2"_s, u"await:held"_s, u"waiting:CLERK1"_s, u"sleep:100"_s, u"post:later"_s,
         Update(0, u"V = V * 10 + 2"_s)},
    };
    zeptest::Programs run(u"clerk_worker"_s, programs);
    AllDone(run);
    if (HasFatalFailure())
        return;
    // the later waiter reached the row while the first one waited
    ASSERT_LT(run.Operations(2)[0].start, run.Operations(0)[0].end) << run.Problem().toStdString();
    // The row's value says the order in the server: the first waiter's
    // write came first, and the later waiter's could only follow its commit
    // (the row stays locked until then). The moments the two programs note
    // once the server has answered them do not: either may be held off the
    // processor before it notes its own.
    EXPECT_EQ(Peek(u"SELECT V FROM ZEP.ZZ_CIRCLE WHERE K = 0"_s), u"12"_s) << "the later waiter wrote first";
}

TEST_P(ClerksWaits, AProgramKilledWhileItWaitsHoldsNoneOfItsRowsFiveSecondsLater)
{
    Prepare(1000, 2);
    // another program's session keeps row 1 and stays idle in its transaction
    const std::unique_ptr<PGconn, decltype(&PQfinish)> holding(PQconnectdb(settings.connInfo.toUtf8().constData()),
                                                                &PQfinish);
    PGconn* holder = holding.get();
    const auto run = [&](const char* sql) {
        PGresult* r = PQexec(holder, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    };
    ASSERT_EQ(PQstatus(holder), CONNECTION_OK);
    ASSERT_TRUE(run("BEGIN") && run("SELECT V FROM ZEP.ZZ_CIRCLE WHERE K = 1 FOR UPDATE"));
    // A writes row 0 and waits for row 1; B waits for A's row 0
    const std::vector<QStringList> programs{
        {settings.connInfo, u"CLERKA"_s, Update(0), u"post:a"_s, Update(1)},
        {settings.connInfo, u"CLERKB"_s, u"await:a"_s, u"waiting:CLERKA"_s, Update(0)},
    };
    zeptest::Programs clerks(u"clerk_worker"_s, programs);
    ASSERT_TRUE(clerks.Ready()) << clerks.Problem().toStdString();
    clerks.Go();
    const auto waits = [&](const QString& name) {
        for (int k = 0; k < 3000; ++k, QThread::msleep(10))
            if (Peek(u"SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = '%1' AND wait_event_type = "
                     "'Lock'"_s.arg(name)) == u"1"_s)
                return true;
        return false;
    };
    ASSERT_TRUE(waits(u"CLERKA"_s) && waits(u"CLERKB"_s)) << clerks.Problem().toStdString();
    QThread::msleep(500);   // A's wait window is up, as a clerk's is
    const qint64 killed = clerks.Kill(0);
    ASSERT_TRUE(clerks.Finish(60000)) << clerks.Problem().toStdString();
    ASSERT_EQ(clerks.Operations(1).size(), size_t(1)) << clerks.Problem().toStdString();
    const zeptest::Operation& b = clerks.Operations(1)[0];
    EXPECT_EQ(b.gave, QStringList{u"done"_s}) << clerks.Problem().toStdString();
    EXPECT_LE(b.end - killed, 5000) << "B's write went through only " << (b.end - killed) << " ms after A was killed";
    // A's session is gone, its write undone; the holder's row still held
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = 'CLERKA'"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT V FROM ZEP.ZZ_CIRCLE WHERE K = 0"_s), u"1"_s);
    EXPECT_TRUE(run("ROLLBACK"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ClerksWaits, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
