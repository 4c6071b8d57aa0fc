// Datastores: connecting in table order, the connection object, reconnection.
#include "DbFixture.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/Driver.h"
#include "runtime/data/QVDBConnection.h"
#include "runtime/core/Error.h"

using namespace zeptest;
using qv::data::Cursor;

namespace {

class DatastoreTest : public DataTest {};

TEST_P(DatastoreTest, FirstStatementConnectsEveryDatastoreInTableOrder) {
    UseProgram("UTERVAL");
    EXPECT_EQ(qvmdlcon_MOD::ConnDefault, -1);
    // two statements on different datastores: the first connects them all
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::Connfinan);
    EXPECT_EQ(now.size(), 19);
    EXPECT_EQ(qv::data::ConnectLog(), qv::data::ProgramDatastores("UTERVAL"));
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0001", "QVTEST", "SELECT COUNT(*) FROM ZEP.QVTPADRE");
    EXPECT_EQ(c.FetchFirst(), 0);
    EXPECT_EQ(qv::data::ConnectLog().size(), 6);
    EXPECT_EQ(qvmdlcon_MOD::ConnDefault, 5);
    EXPECT_EQ(qvmdlcon_MOD::ConnKELD2015, 0);
    EXPECT_EQ(qvmdlcon_MOD::ConnCFDI, -1);   // not a datastore of this program
    if (GetParam() == Engine::Postgres) {      // one session per datastore
        Cursor& a = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0002", "QVTEST", "SELECT pg_backend_pid()");
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::Connfinan, "QD0002", "QVTEST", "SELECT pg_backend_pid()");
        ASSERT_EQ(a.FetchFirst(), 0);
        ASSERT_EQ(b.FetchFirst(), 0);
        EXPECT_NE(a.GetLong(1), b.GetLong(1));
    }
}

TEST_P(DatastoreTest, ConnectionObjectWithABadName) {
    UseProgram("UKRAVEN");
    QVDBConnection fresh;
    EXPECT_EQ(fresh.ErrCode(), 2);
    EXPECT_EQ(fresh.ErrDescription(), "No Quorvex Datastore attached");
    auto db = QVDBConn_MOD::DataStoreObject("NoSuchStore");
    EXPECT_EQ(db->ErrCode(), 4);
    EXPECT_EQ(db->ErrDescription(), "Bad Datastore Name");
    EXPECT_EQ(db->Connect(), 2);
    EXPECT_EQ(db->DataStoreName(), "");
    db->UserName("x");
    EXPECT_EQ(db->ErrCode(), 2);
    auto good = QVDBConn_MOD::DataStoreObject("keld");
    EXPECT_EQ(good->ErrCode(), 0);
    EXPECT_EQ(good->DataStoreName(), "keld");
}

TEST_P(DatastoreTest, ReconnectKeepsTheHandleAndTheCursorsUsable) {
    UseProgram("UMOSKARIN");
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0003", "QVTEST",
                                GetParam() == Engine::Postgres ? "SELECT pg_backend_pid() FROM DUAL" : "SELECT 7 FROM DUAL");
    ASSERT_EQ(c.FetchFirst(), 0);
    const int before = c.GetLong(1);
    const short handle = qvmdlcon_MOD::ConnDefault;

    // the session procedure's calling order
    auto db = QVDBConn_MOD::DataStoreObject("Default");
    EXPECT_EQ(db->Disconnect(), 0);
    db->ConnectionData(";DBQ=;");
    db->UserName(GetParam() == Engine::Postgres ? "postgres" : "zep");
    db->UserPassword("secret");
    EXPECT_EQ(db->UserPassword(), "");   // never handed out
    db->ShowPrompt(2);
    ASSERT_EQ(db->Connect(), 0) << db->ErrDescription().toStdString();
    EXPECT_EQ(qvmdlcon_MOD::ConnDefault, handle);

    int id = -1;
    ASSERT_TRUE(qvdatadc_mod::IsStmtDeclared(handle, "QD0003", id));
    EXPECT_EQ(id, c.Id());
    ASSERT_EQ(c.FetchFirst(), 0);
    if (GetParam() == Engine::Postgres) EXPECT_NE(c.GetLong(1), before);   // the new session
    else EXPECT_EQ(c.GetLong(1), 7);
}

TEST_P(DatastoreTest, AFailedConnectIsFatal) {
    if (GetParam() == Engine::Sqlite) settings.sqlitePath = "/nonexistent/zep";
    else settings.connInfo += " port=1";
    UseProgram("UPELDORIX");
    try {
        qvdatadc_mod::ServerDateTime(-1);
        FAIL() << "connected";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().startsWith("Error code: ")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(" in CFD Text is: '")) << e.text().toStdString();
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatastoreTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// Every database test runs on both engines; a run without a PostgreSQL server
// says so by name in the summary instead of passing on the embedded half.
TEST(PostgreSQLHalf, ServerOfTheDatabaseTestsAnswers) {
    const QString conninfo = qEnvironmentVariable("ZEP_PG_CONNINFO");
    if (conninfo.isEmpty()) {
        if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << "ZEP_REQUIRE_PG=1 but ZEP_PG_CONNINFO is not set";
        GTEST_SKIP() << "ZEP_PG_CONNINFO not set: the PostgreSQL half of the suite did not run "
                        "(scripts/test starts a server of its own)";
    }
    qv::data::DbError e;
    auto c = qv::data::OpenPostgres(conninfo, {}, {}, {}, e);
    ASSERT_TRUE(c) << e.message.toStdString();
}

} // namespace
