// A write or a locking read that meets a row another program holds waits
// through the lock-wait hook on both engines, however long the server would
// hold it: the wait is told at once, the clerk's Cancel ends it as a held row
// (103) with nothing written and without being asked again, and a wait the
// other program ends by committing goes on to the write. A give-up stands for
// the rest of its unit of work and of the clerk's action.
#include "DbFixture.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/LockedSet.h"
#include "runtime/data/NumberAllocator.h"

#include "runtime/core/Message.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <cstdint>
#include <functional>
#include <memory>

#include <poll.h>

using namespace zeptest;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace {

short Def() { return qvmdlcon_MOD::ConnDefault; }

class LockWaitTold : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Use({"Default"});
    }
    void TearDown() override {
        qv::data::SetLockWaitHook({});
        DataTest::TearDown();
    }
};

TEST_P(LockWaitTold, AWaitForAHeldRowIsToldAndItsCancelEndsIt) {
    Cursor& seed = Cursor::Declare(Def(), "QW0001", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, ?)");
    ASSERT_EQ(seed.SetShort(1, 1).SetText(2, "UNO").Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    struct Case {
        const char* what;
        const char* held;   // what the other program holds uncommitted
        const char* sql;    // what this program runs
        std::function<void(Cursor&)> bind;
        bool otherCommits;  // the other program commits during the wait (else the clerk cancels)
        int status;
        const char* row1;   // NOMBRE of row 1 afterwards
        const char* rows;
    } cases[] = {
        {"update of the held row, cancelled", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1",
         "UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = 1", [](Cursor& c) { c.SetText(1, "MIO"); }, false, 103,
         "UNO", "1"},
        {"insert of a key inserted uncommitted, cancelled", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (2, 'OTRO')",
         "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, 'MIO')", [](Cursor& c) { c.SetShort(1, 2); }, false, 103,
         "UNO", "1"},
        {"locking read of the held row, cancelled", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1",
         "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1 FOR UPDATE", [](Cursor&) {}, false, 103, "UNO", "1"},
        {"update of the held row, the other commits", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1",
         "UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = 1", [](Cursor& c) { c.SetText(1, "MIO"); }, true, 0, "MIO",
         "1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QString::fromLatin1(c.held)), 0);
        QStringList told;
        qint64 firstTold = -1;
        QElapsedTimer since;
        qv::data::SetLockWaitHook([&](int attempt, const QString& object) {
            if (firstTold < 0) firstTold = since.elapsed();
            told << QString::number(attempt) + u' ' + object;
            if (attempt < 2) return true;
            if (c.otherCommits) {
                if (attempt == 2) EXPECT_EQ(other->commit(), 0);
                return attempt < 20;
            }
            return false;   // Cancel
        });
        Cursor& mine = Cursor::Declare(Def(), QStringLiteral("QW1%1").arg(++n), "QVTEST", QString::fromLatin1(c.sql));
        mine.SetLockRetry(true);
        c.bind(mine);
        since.start();
        EXPECT_EQ(mine.Execute(), c.status);
        qv::data::SetLockWaitHook({});
        EXPECT_GE(firstTold, 0) << "the wait was not told";
        EXPECT_LT(firstTold, kLockDeadlineMs);
        // told by the object that waits; a Cancel is not asked again
        EXPECT_EQ(told, (QStringList{u"1 QVTEST"_s, u"2 QVTEST"_s}));
        EXPECT_EQ(qv::data::CommitAll(), 0);
        if (!c.otherCommits) EXPECT_EQ(other->rollback(), 0);
        EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"), c.row1);
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE"), c.rows) << c.what;
        if (c.otherCommits) {
            Cursor& back = Cursor::Declare(Def(), "QW0002", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'UNO' WHERE CVE = 1");
            ASSERT_EQ(back.Execute(), 0);
            ASSERT_EQ(qv::data::CommitAll(), 0);
        }
    }
}

// A wait belongs to the unit of work that met it: once the clerk gives one
// up, no later statement of the unit asks the hook or waits for another
// program, whichever way it would wait (a locking read that is refused at
// once, a write the server holds, a number series, a set read), until the
// unit ends; then the next unit's wait is told again. Without a unit, a
// give-up ends the one statement.
TEST_P(LockWaitTold, AGivenUpWaitIsNotWaitedAgainInItsUnitOfWork) {
    Cursor& seed = Cursor::Declare(Def(), "QW0010", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, 'UNO')");
    for (short cve = 1; cve <= 3; ++cve) ASSERT_EQ(seed.SetShort(1, cve).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE IN (1, 2, 3)"), 0);
    std::unique_ptr<qv::data::DriverConnection> series;
    if (GetParam() == Engine::Postgres) {   // the embedded engine's series lock is the database's, held already
        series = HoldSeries("ZEP.QVTFOLIO");
        ASSERT_TRUE(series);
    }
    int asked = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) {
        ++asked;
        return false;   // Cancel
    });
    const auto locking = [](const char* name, short cve) {
        Cursor& c = Cursor::Declare(Def(), name, "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ? FOR UPDATE NOWAIT");
        c.SetLockRetry(true);
        c.SetShort(1, cve);
        const int st = c.FetchFirst();
        c.SetClosable();
        return st;
    };
    const auto update = [](short cve) {
        Cursor& c = Cursor::Declare(Def(), "QW0012", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'MIO' WHERE CVE = ?");
        c.SetLockRetry(true);
        return c.SetShort(1, cve).Execute();
    };
    const auto number = [] {
        const qv::data::NumberSeries s{-1, "ZEP.QVTFOLIO", "QVTEST", "QW0013",
                                       "SELECT MAX(FOLIO) FROM ZEP.QVTFOLIO WHERE SERIE = 'A'"};
        std::int64_t n = 0;
        return qv::data::AllocateNumber(
            s, [](Cursor&) {},
            [](std::int64_t n) {
                return Cursor::Declare(Def(), "QW0014", "QVTEST",
                                       "INSERT INTO ZEP.QVTFOLIO (SERIE, FOLIO, DESCRIPCION) VALUES ('A', ?, 'mio')")
                    .SetInt64(1, n)
                    .Execute();
            },
            &n);
    };
    const auto set = [] {
        return qv::data::ReadLockedSet({.name = "QW0015", .object = "QVTEST",
                                        .select = "SELECT CVE FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE",
                                        .lock = "FOR UPDATE", .keyColumns = 1},
                                       [](Cursor& c) { c.SetShort(1, 2); }, [](const Cursor&) {}, [](const Cursor&) {})
            .givenUp;
    };
    {
        qv::data::UnitOfWork work;
        EXPECT_EQ(locking("QW0011", 1), 103);
        ASSERT_EQ(asked, 1) << "the first wait was not told";
        EXPECT_TRUE(qv::data::WaitGivenUp());
        struct Later {
            const char* what;
            std::function<bool()> leftAtOnce;   // the statement ended as a held row
        } later[] = {
            {"a locking read of another held row", [&] { return locking("QW0016", 2) == 103; }},
            {"a write the server would hold", [&] { return update(3) == 103; }},
            {"a number series another program holds", [&] { return number() == 103; }},
            {"a set of rows", set},
        };
        for (const Later& l : later) {
            SCOPED_TRACE(l.what);
            QElapsedTimer took;
            took.start();
            EXPECT_TRUE(l.leftAtOnce());
            EXPECT_LT(took.elapsed(), 200) << "it waited";
            EXPECT_EQ(asked, 1) << "the wait was told again";
        }
        EXPECT_EQ(work.Commit(), 0);
    }
    EXPECT_FALSE(qv::data::WaitGivenUp());
    {
        qv::data::UnitOfWork work;
        EXPECT_EQ(update(1), 103);
        EXPECT_EQ(asked, 2) << "the next unit of work's wait is told";
    }
    // Without a unit of work, each statement's wait is its own.
    EXPECT_EQ(locking("QW0011", 1), 103);
    EXPECT_EQ(locking("QW0016", 2), 103);
    EXPECT_EQ(asked, 4);
    qv::data::SetLockWaitHook({});
    EXPECT_EQ(other->rollback(), 0);
    if (series) EXPECT_EQ(series->rollback(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE NOMBRE = 'UNO'"), "3");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTFOLIO"), "0");
}

// A wait belongs to the clerk's action too: given up in a unit of work
// inside an action, it is not waited again by what the action does after
// the unit (a reading, the next unit's write), nor by a screen's action
// inside it, until the action that met it ends; then the next action's wait
// is told again.
TEST_P(LockWaitTold, AGivenUpWaitIsNotWaitedAgainInItsAction) {
    Cursor& seed = Cursor::Declare(Def(), "QW0050", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, 'UNO')");
    for (short cve = 1; cve <= 2; ++cve) ASSERT_EQ(seed.SetShort(1, cve).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE IN (1, 2)"), 0);
    int asked = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) {
        ++asked;
        return false;   // Cancel
    });
    const auto update = [](short cve) {
        Cursor& c = Cursor::Declare(Def(), "QW0051", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'MIO' WHERE CVE = ?");
        c.SetLockRetry(true);
        return c.SetShort(1, cve).Execute();
    };
    {
        qv::data::ClerkAction action;
        {
            qv::data::UnitOfWork work;
            EXPECT_EQ(update(1), 103);
            ASSERT_EQ(asked, 1) << "the first wait was not told";
            work.Rollback();
        }
        EXPECT_TRUE(qv::data::WaitGivenUp()) << "the give-up ended with the unit, not with the action";
        {
            qv::data::ClerkAction inner;   // a screen the action called, and its own press
            qv::data::UnitOfWork work;
            QElapsedTimer took;
            took.start();
            EXPECT_EQ(update(2), 103);
            EXPECT_LT(took.elapsed(), 200) << "it waited";
        }
        EXPECT_EQ(asked, 1) << "a later wait of the action was told";
    }
    EXPECT_FALSE(qv::data::WaitGivenUp());
    {
        qv::data::ClerkAction action;
        qv::data::UnitOfWork work;
        EXPECT_EQ(update(1), 103);
        EXPECT_EQ(asked, 2) << "the next action's wait is told";
    }
    qv::data::SetLockWaitHook({});
    EXPECT_EQ(other->rollback(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE NOMBRE = 'UNO'"), "2");
}

// A set read locked whose wait for a row another program holds is given up
// takes the rows free without waiting and tells each held one: on the
// server the others are taken; on the embedded engine the other program's
// write holds the whole database, so nothing is taken and every row is
// told. A wait the other program ends by committing takes the whole set.
// A set whose every row is held takes nothing on both engines, and says so
// (103), whatever the server's read of no free row answers.
TEST_P(LockWaitTold, ASetGivenUpTakesTheRowsFreeAndTellsTheOthers) {
    Cursor& seed = Cursor::Declare(Def(), "QW0020", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, 'UNO')");
    for (short cve = 1; cve <= 5; ++cve) ASSERT_EQ(seed.SetShort(1, cve).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    const bool server = GetParam() == Engine::Postgres;
    const QStringList everyRow{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    {
        SCOPED_TRACE("every row held, the clerk gives up");
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE BETWEEN 1 AND 5"), 0);
        qv::data::SetLockWaitHook([](int, const QString&) { return false; });
        QStringList taken, busy;
        qv::data::UnitOfWork work;
        const qv::data::LockedSet got = qv::data::ReadLockedSet(
            {.name = "QW0022", .object = "QVTEST",
             .select = "SELECT CVE, NOMBRE FROM ZEP.QVTPADRE WHERE CVE BETWEEN ? AND ? ORDER BY CVE",
             .lock = "FOR UPDATE OF NOMBRE", .keyColumns = 1},
            [](Cursor& c) { c.SetShort(1, 1).SetShort(2, 5); }, [&](const Cursor& c) { taken << c.GetText(1); },
            [&](const Cursor& c) { busy << c.GetText(1); });
        qv::data::SetLockWaitHook({});
        EXPECT_TRUE(got.givenUp);
        EXPECT_EQ(got.status, 103) << "a set of which nothing was taken is told as taken";
        EXPECT_TRUE(taken.isEmpty());
        EXPECT_EQ(busy, everyRow);
        work.Rollback();
        EXPECT_EQ(other->rollback(), 0);
    }
    for (const bool otherCommits : {false, true}) {
        SCOPED_TRACE(otherCommits ? "the other program commits during the wait" : "the clerk gives up");
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 3"), 0);
        int asked = 0;
        qv::data::SetLockWaitHook([&](int attempt, const QString&) {
            ++asked;
            if (!otherCommits) return false;
            if (attempt == 1) EXPECT_EQ(other->commit(), 0);
            return attempt < 50;
        });
        QStringList taken, busy;
        qv::data::UnitOfWork work;
        const qv::data::LockedSet got = qv::data::ReadLockedSet(
            {.name = "QW0021", .object = "QVTEST",
             .select = "SELECT CVE, NOMBRE FROM ZEP.QVTPADRE WHERE CVE BETWEEN ? AND ? ORDER BY CVE",
             .lock = "FOR UPDATE OF NOMBRE", .keyColumns = 1},
            [](Cursor& c) { c.SetShort(1, 1).SetShort(2, 5); },
            [&](const Cursor& c) { taken << c.GetText(1) + u' ' + c.GetText(2); },
            [&](const Cursor& c) { busy << c.GetText(1); });
        qv::data::SetLockWaitHook({});
        EXPECT_GE(asked, 1) << "the set did not wait";
        if (otherCommits) {
            EXPECT_EQ(got.status, 0);
            EXPECT_FALSE(got.givenUp);
            EXPECT_EQ(taken, (QStringList{u"1 UNO"_s, u"2 UNO"_s, u"3 OTRO"_s, u"4 UNO"_s, u"5 UNO"_s}));
            EXPECT_TRUE(busy.isEmpty());
        } else {
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(got.givenUp);
            EXPECT_EQ(got.status, server ? 0 : 103);
            EXPECT_EQ(taken, server ? (QStringList{u"1 UNO"_s, u"2 UNO"_s, u"4 UNO"_s, u"5 UNO"_s}) : QStringList());
            EXPECT_EQ(busy, server ? QStringList{u"3"_s} : everyRow);
            if (server) {   // the rows taken are this program's until its unit ends
                EXPECT_NE(other->exec("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 4 FOR UPDATE NOWAIT"), 0);
                EXPECT_EQ(other->error().native, 54);
            }
            EXPECT_EQ(other->rollback(), 0);
        }
        work.Rollback();
        if (otherCommits) ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'UNO' WHERE CVE = 3"), 0);
        if (otherCommits) ASSERT_EQ(other->commit(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LockWaitTold, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// On the server a given-up wait ends with its unit of work: the unit that
// gave one up still writes its free rows and commits them, and afterwards
// the connection waits as usual again, so the next action's wait for a held
// row is told after the server's own wait, not at once. (The embedded
// engine never waits in the database: another program's write holds all of
// it, and a wait is told at once.)
class LockWaitOfTheServer : public LockWaitTold {};

TEST_P(LockWaitOfTheServer, AGivenUpWaitEndsWithItsUnitOfWork) {
    Cursor& seed = Cursor::Declare(Def(), "QW0030", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, 'UNO')");
    for (short cve = 1; cve <= 2; ++cve) ASSERT_EQ(seed.SetShort(1, cve).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    const auto lockTimeout = [] {
        Cursor& c = Cursor::Declare(Def(), "QW0031", "QVTEST", "SELECT current_setting('lock_timeout')");
        const QString v = c.FetchFirst() == 0 ? c.GetText(1) : QStringLiteral("?");
        c.SetClosable();
        return v;
    };
    const QString usual = lockTimeout();
    ASSERT_NE(usual, u"1ms"_s);
    const auto update = [](short cve) {
        Cursor& c = Cursor::Declare(Def(), "QW0032", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'MIO' WHERE CVE = ?");
        return c.SetShort(1, cve).Execute();
    };
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1"), 0);
    QElapsedTimer since;
    qint64 told = -1;
    int asked = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) {
        if (told < 0) told = since.elapsed();
        ++asked;
        return false;   // Cancel
    });
    {
        qv::data::UnitOfWork work;
        EXPECT_EQ(update(1), 103);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(update(2), 0) << "a free row of the unit is not written";
        EXPECT_EQ(work.Commit(), 0);
    }
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 2"), "MIO");
    EXPECT_EQ(lockTimeout(), usual) << "the give-up's time-out outlived its unit of work";
    {
        qv::data::UnitOfWork work;
        told = -1;
        since.start();
        EXPECT_EQ(update(1), 103);
        EXPECT_EQ(asked, 2) << "the next unit of work's wait is not told";
        EXPECT_GE(told, 150) << "the next unit's wait was told at once, not after the server's wait";
    }
    qv::data::SetLockWaitHook({});
    EXPECT_EQ(other->rollback(), 0);
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"), "UNO");
}

// While a statement waits in the server the wait lets the program's events
// through (the wait window's): a statement they run meanwhile on the same
// session (a screen's timer, a queued call) finds the session in the middle
// of the first one's answer, and is refused at once as a held row, with
// nothing sent; the waiting statement goes on and writes once the other
// program lets its row go.
TEST_P(LockWaitOfTheServer, AStatementAskedForWhileTheSessionWaitsIsRefusedAtOnce) {
    Cursor& seed = Cursor::Declare(Def(), "QW0040", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, 'UNO')");
    for (short cve = 1; cve <= 2; ++cve) ASSERT_EQ(seed.SetShort(1, cve).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1"), 0);
    struct Nested {
        const char* what;
        std::function<int()> run;
    } nested[] = {
        {"a reading", [] {
             Cursor& c = Cursor::Declare(Def(), "QW0041", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 2");
             const int st = c.FetchFirst();
             c.SetClosable();
             return st;
         }},
        {"a write", [] {
             return Cursor::Declare(Def(), "QW0042", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'MAS' WHERE CVE = 2")
                 .Execute();
         }},
    };
    QStringList gave;
    qint64 took = 0;
    qv::data::SetLockWaitHook([&](int attempt, const QString&) {
        if (attempt == 1) {
            QElapsedTimer t;
            t.start();
            for (const Nested& n : nested) gave << QString::fromLatin1(n.what) + u' ' + QString::number(n.run());
            took = t.elapsed();
        }
        if (attempt == 3) EXPECT_EQ(other->commit(), 0);
        return attempt < 50;
    });
    Cursor& mine = Cursor::Declare(Def(), "QW0043", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'MIO' WHERE CVE = 1");
    EXPECT_EQ(mine.Execute(), 0);
    qv::data::SetLockWaitHook({});
    ASSERT_EQ(gave.size(), 2) << "the statement did not wait";
    EXPECT_EQ(gave, (QStringList{u"a reading 103"_s, u"a write 103"_s}));
    EXPECT_LT(took, 200) << "a statement asked for during the wait waited";
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"), "MIO");
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 2"), "UNO");
}

// While the hook is asked about a wait, the session's socket is given to it
// (the wait window listens on it): a hook that pauses until the socket can
// be read, as the window does for a moment at a time, returns as soon as the
// server answers, and the statement ends at once after the other program
// lets its row go, not at the end of the window's moment.
TEST_P(LockWaitOfTheServer, AWaitEndsAsSoonAsTheRowIsLetGo) {
    Cursor& seed = Cursor::Declare(Def(), "QW0050", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')");
    ASSERT_EQ(seed.Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1"), 0);
    QElapsedTimer sinceLetGo;
    int socket = -2;
    qv::data::SetLockWaitHook([&](int attempt, const QString&) {
        if (attempt == 1) {
            socket = qv::data::WaitingSocket();
            EXPECT_EQ(other->commit(), 0);
            sinceLetGo.start();
        }
        pollfd p{qv::data::WaitingSocket(), POLLIN, 0};
        ::poll(&p, 1, 200);   // the window's moment
        return attempt < 50;
    });
    Cursor& mine = Cursor::Declare(Def(), "QW0051", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'MIO' WHERE CVE = 1");
    EXPECT_EQ(mine.Execute(), 0);
    const qint64 took = sinceLetGo.isValid() ? sinceLetGo.elapsed() : -1;
    qv::data::SetLockWaitHook({});
    ASSERT_GE(took, 0) << "the statement did not wait";
    EXPECT_GE(socket, 0) << "the hook was not given the session's socket";
    EXPECT_LT(took, 100) << "the statement ended " << took << " ms after the row was let go";
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"), "MIO");
}

// The clerk presses "Cancelar" just as the server grants the row: the give-up
// reaches the server after the statement's answer, which is its success, and
// the work goes on as done. Once the clerk's action ends he is told what was
// done: saved, when its work was committed; done, when it is still open;
// nothing when the work was undone afterwards (its own message says why). A
// give-up that reaches the statement in time ends it as a held row, and is
// told as one by the action alone.
TEST_P(LockWaitOfTheServer, ACancelThatComesAsTheRowIsGrantedIsToldTheWorkWasDone) {
    Cursor& seed = Cursor::Declare(Def(), "QW0060", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')");
    ASSERT_EQ(seed.Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    const auto update = [] {
        Cursor& c = Cursor::Declare(Def(), "QW0061", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'MIO' WHERE CVE = 1");
        c.SetLockRetry(true);
        return c.Execute();
    };
    const auto lockingRead = [] {
        Cursor& c = Cursor::Declare(Def(), "QW0062", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1 FOR UPDATE");
        c.SetLockRetry(true);
        const int st = c.FetchFirst();
        c.SetClosable();
        return st;
    };
    const QString saved = u"Ya se había guardado antes de que se cancelara la espera."_s;
    const QString done = u"Lo que esperaba ya se había hecho antes de que se cancelara la espera."_s;
    struct Case {
        const char* what;
        bool late;                          // the clerk's Cancel comes once the server has answered
        std::function<void(int& st)> act;   // the clerk's action, its statement's status
        QStringList told;
        const char* row1;                   // NOMBRE of row 1 afterwards
    } cases[] = {
        {"a write, its unit committed", true,
         [&](int& st) {
             qv::data::UnitOfWork work;
             st = update();
             EXPECT_EQ(work.Commit(), 0);
         },
         {saved}, "MIO"},
        {"a write, its unit undone", true,
         [&](int& st) {
             qv::data::UnitOfWork work;
             st = update();
             work.Rollback();
         },
         {}, "OTRO"},
        {"a locking read, its work left open", true, [&](int& st) { st = lockingRead(); }, {done}, "OTRO"},
        {"a write, the Cancel in time", false,
         [&](int& st) {
             qv::data::UnitOfWork work;
             st = update();
             EXPECT_EQ(work.Commit(), 0);
         },
         {}, "UNO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1"), 0);
        bool asked = false;
        qv::data::SetLockWaitHook([&](int, const QString&) {
            asked = true;
            if (c.late) {
                // the other program lets the row go, the server grants it and answers
                EXPECT_EQ(other->commit(), 0);
                pollfd p{qv::data::WaitingSocket(), POLLIN, 0};
                EXPECT_EQ(::poll(&p, 1, 5000), 1) << "the server did not answer";
                QThread::msleep(50);   // and ends the statement's last command
            }
            return false;   // Cancel
        });
        QStringList told;
        int st = -1;
        {
            qv::ScopedMessageHandler messages([&](const qv::MessageRequest& m) {
                told << m.text;
                return qv::MsgAnswer::Ok;
            });
            {
                qv::data::ClerkAction action;
                c.act(st);
            }
            ASSERT_TRUE(asked) << "the statement did not wait";
            EXPECT_EQ(st, c.late ? 0 : 103);
            EXPECT_EQ(told, c.told);
        }
        qv::data::SetLockWaitHook({});
        ASSERT_EQ(qv::data::RollbackAll(), 0);
        if (!c.late) EXPECT_EQ(other->rollback(), 0);
        EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"), c.row1);
        Cursor& back = Cursor::Declare(Def(), "QW0063", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'UNO' WHERE CVE = 1");
        ASSERT_EQ(back.Execute(), 0);
        ASSERT_EQ(qv::data::CommitAll(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LockWaitOfTheServer, ServerOnly(), EngineName);

// On the server a program's session names the program, as the server's
// lists of sessions show it: the administrator's tools tell by it who holds
// what another session waits for (zepdb upgrade says it).
class ServerSessionName : public DataTest {
protected:
    // the program, named as a program's start names it, before its session
    void SetUp() override {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        before_ = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("UKRAVEN"));
        DataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Use({"Default"});
    }
    void TearDown() override {
        DataTest::TearDown();
        QCoreApplication::setApplicationName(before_);
        app_.reset();
    }

private:
    int argc_ = 1;
    char name_[10] = "test_data";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
    QString before_;
};

TEST_P(ServerSessionName, TheSessionNamesItsProgram) {
    Cursor& named = Cursor::Declare(Def(), "QW0901", "QVTEST",
                                    "SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()");
    ASSERT_EQ(named.FetchFirst(), 0);
    EXPECT_EQ(named.GetText(1).trimmed(), QStringLiteral("UKRAVEN"));
    named.SetClosable();
}

INSTANTIATE_TEST_SUITE_P(Server, ServerSessionName, ServerOnly(), EngineName);

} // namespace
