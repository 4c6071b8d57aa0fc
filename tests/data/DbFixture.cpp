/*
 * Gives each data-layer test an empty database on the engine named by its parameter. SQLite tests
 * get their own copy of schema files built once per process, while PostgreSQL tests share one
 * database per process and have its test tables emptied before each test. SetUp fills the settings
 * that Use and UseProgram hand to the data layer, and that OtherProgram uses to open a separate
 * connection. Peek reads through such a connection, so it sees what the test has committed.
 */
#include "DbFixture.h"

#include "runtime/core/Message.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <libpq-fe.h>
#include <unistd.h>

namespace zeptest {
namespace {

struct PgDb {
    QString base, dbname, conninfo, error;
    bool tried = false;
    ~PgDb() {
        if (conninfo.isEmpty()) return;   // each test's TearDown has ended the data layer
        PGconn* c = PQconnectdb(base.toUtf8().constData());
        PGresult* r = PQexec(c, ("DROP DATABASE IF EXISTS " + dbname + " WITH (FORCE)").toUtf8().constData());
        PQclear(r);
        PQfinish(c);
    }
};
PgDb& pgDb() {
    static PgDb db;
    return db;
}

} // namespace

// Tries to make the database only once per process. A failure is kept in the static state, so
// later calls return the same empty string and reason without contacting the server again.
QString PgTestConnInfo(QString* why) {
    PgDb& db = pgDb();
    if (!db.tried) {
        db.tried = true;
        db.base = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
        if (db.base.isEmpty()) {
            db.error = "ZEP_PG_CONNINFO not set";
        } else {
            // The process id keeps test programs running side by side apart: process 4242 uses
            // zep_test_data_4242. An id can come round again, hence the drop before the create.
            db.dbname = QStringLiteral("zep_test_data_%1").arg(getpid());
            PGconn* c = PQconnectdb(db.base.toUtf8().constData());
            PGresult* r = PQexec(c, ("DROP DATABASE IF EXISTS " + db.dbname).toUtf8().constData());
            PQclear(r);
            r = PQexec(c, ("CREATE DATABASE " + db.dbname).toUtf8().constData());
            // This also catches a failed connection, because libpq reports a null result as a
            // fatal error. The message belongs to the connection and must be copied before
            // PQfinish.
            if (PQresultStatus(r) != PGRES_COMMAND_OK) db.error = QString::fromUtf8(PQerrorMessage(c));
            PQclear(r);
            PQfinish(c);
            // libpq takes the last value of a repeated keyword, so this dbname overrides one in
            // the base string.
            const QString ci = db.base + " dbname=" + db.dbname;
            QString err;
            if (db.error.isEmpty() && !qv::db::CreatePostgres(qv::db::Catalog::Builtin(), ci, false, &err)) db.error = err;
            if (db.error.isEmpty()) db.conninfo = ci;
        }
    }
    if (why) *why = db.error;
    return db.conninfo;
}

void DbTest::SetUp() {
    settings = {};
    settings.engine = GetParam();
    if (GetParam() == Engine::Sqlite) {
        // the schema files are made once per test program and copied per test
        static QTemporaryDir templ;
        // The static initializer runs once, and its error is kept so that every later SQLite test
        // fails with it too.
        static QString templError = [] {
            QString err;
            qv::db::CreateSqlite(qv::db::Catalog::Builtin(), templ.path(), false, &err);
            return err;
        }();
        ASSERT_TRUE(templError.isEmpty()) << templError.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        for (const QFileInfo& f : QDir(templ.path()).entryInfoList({"*.db"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(f.filePath(), QDir(dir->path()).filePath(f.fileName())));
        settings.sqlitePath = dir->path();
    } else {
        QString why;
        settings.connInfo = PgTestConnInfo(&why);
        if (settings.connInfo.isEmpty()) {
            // Both macros return from SetUp, so the deletes below run only with a usable
            // connection string.
            if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << why.toStdString();
            GTEST_SKIP() << why.toStdString();
        }
        // empty the test tables (children first)
        auto c = OtherProgram();
        ASSERT_TRUE(c);
        for (const char* t : {"ZEP.QVTHIJO", "ZEP.QVTPADRE", "ZEP.QVTVALORES", "ZEP.QVTFOLIO", "ZEP.QVTBENCH"})
            ASSERT_EQ(c->exec(QStringLiteral("DELETE FROM ") + t), 0);
        // Without the commit, the test's own connections would not see the tables emptied.
        c->commit();
    }
}

void DbTest::TearDown() {
    qvdatadc_mod::EndDataLayer();
    qv::data::SetLockWaitHook({});
}

void DbTest::Use(const QStringList& datastores) {
    qv::data::ConfigureDatastores(datastores, settings);
    qvcsgral_MOD::InitDataLayer();
}

void DbTest::UseProgram(const QString& program) {
    qv::data::Configure(program, settings);
    qvcsgral_MOD::InitDataLayer();
}

std::unique_ptr<qv::data::DriverConnection> DbTest::OtherProgram() {
    qv::data::DbError e;
    std::unique_ptr<qv::data::DriverConnection> c =
        settings.engine == Engine::Sqlite ? qv::data::OpenSqlite(settings.sqlitePath, e)
                                          : qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, e);
    EXPECT_TRUE(c) << e.message.toStdString();
    return c;
}

// An empty result can mean no connection, a failed execute, a null or blank text; only a failed
// prepare returns its error message.
QString DbTest::Peek(const QString& sql) {
    auto c = OtherProgram();
    if (!c) return {};
    auto st = c->prepare(sql);
    if (!st) return QStringLiteral("<error: ") + c->error().message + u'>';
    if (st->execute({}) != 0 || st->isNull(0)) return {};
    int n = 0;
    const char* p = st->text(0, &n);
    return QString::fromUtf8(p, n).trimmed();
}

} // namespace zeptest
