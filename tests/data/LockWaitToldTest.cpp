// A write or a locking read that meets a row another program holds waits
// through the lock-wait hook on both engines, however long the server would
// hold it: the wait is told at once, the clerk's Cancel ends it as a held row
// (103) with nothing written and without being asked again, and a wait the
// other program ends by committing goes on to the write.
#include "DbFixture.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>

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

INSTANTIATE_TEST_SUITE_P(Engines, LockWaitTold, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace
