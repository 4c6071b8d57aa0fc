// Datastores: connecting in table order, the connection object, reconnection.
#include "DbFixture.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestSettings.h"

#include "db/Schema.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Driver.h"
#include "runtime/data/PgLibrary.h"
#include "runtime/data/QVDBConnection.h"
#include "runtime/data/Status.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zeptest;
using qv::data::Cursor;

namespace {

class DatastoreTest : public DataTest {};

// One value read straight from the SQLite files of a folder.
QString Peek(const QString& folder, const char* sql) {
    qv::data::DbError e;
    auto c = qv::data::OpenSqlite(folder, e);
    if (!c) return e.message;
    auto st = c->prepare(QString::fromLatin1(sql));
    if (!st || st->execute({}) != 0) return c->error().message;
    return QString::number(st->int64(0));
}

// The first statement's connect fails, as fatal (error 1060).
void ExpectConnectRefused(const char* when) {
    SCOPED_TRACE(when);
    try {
        qvdatadc_mod::ServerDateTime(-1);
        ADD_FAILURE() << "connected";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
    }
}

// The server's date and time that the programs read is on the run's fixed
// day when a test fixes one (its time of day the server's), and the server's
// own again afterwards.
TEST_P(DatastoreTest, TheServersDateIsTheRunsFixedDay) {
    UseProgram("UTERVAL");
    const QString real = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    ASSERT_EQ(real.size(), 19);
    const QDate day = QDate::fromString(real.left(10), Qt::ISODate).addDays(400);   // never the real one
    QString fixed;
    {
        const zeptest::FixedDay fixedDay(day);
        fixed = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    }
    EXPECT_EQ(fixed.left(11), day.toString(Qt::ISODate) + u' ');
    EXPECT_EQ(fixed.size(), 19);
    EXPECT_NE(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10), day.toString(Qt::ISODate));
}

TEST_P(DatastoreTest, FirstStatementConnectsEveryDatastoreInTableOrder) {
    UseProgram("UTERVAL");
    EXPECT_EQ(qvmdlcon_MOD::ConnDefault, -1);
    // two statements on different datastores: the first connects them all
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::Connfinan);
    EXPECT_EQ(now.size(), 19);
    EXPECT_EQ(qv::data::ConnectLog(), qv::data::ProgramDatastores("UTERVAL"));
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0001", "QVTEST", "SELECT COUNT(*) FROM ZEP.QVTPADRE");
    EXPECT_EQ(c.FetchFirst(), 0);
    EXPECT_EQ(qv::data::ConnectLog().size(), 7);   // the personnel datastore "rec_hum" too
    EXPECT_EQ(qvmdlcon_MOD::ConnDefault, 6);
    EXPECT_EQ(qvmdlcon_MOD::ConnKELD2015, 0);
    EXPECT_EQ(qvmdlcon_MOD::ConnCFDI, -1);   // not a datastore of this program
    if (GetParam() == Engine::Postgres) {      // the datastores of one database share one session
        Cursor& a = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0002", "QVTEST", "SELECT pg_backend_pid()");
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::Connfinan, "QD0002", "QVTEST", "SELECT pg_backend_pid()");
        ASSERT_EQ(a.FetchFirst(), 0);
        ASSERT_EQ(b.FetchFirst(), 0);
        EXPECT_EQ(a.GetLong(1), b.GetLong(1));
        // the programs' sessions never compile plans (a large plan took longer to compile than to run)
        Cursor& jit = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0004", "QVTEST", "SELECT current_setting('jit')");
        ASSERT_EQ(jit.FetchFirst(), 0);
        EXPECT_EQ(jit.GetText(1), "off");
        // every run of a statement is planned for its own values: after ten
        // runs the server still has no generic plan of it
        Cursor& runs = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0005", "QVTEST",
                                       "SELECT COUNT(*) AS ten_runs FROM ZEP.QVTPADRE WHERE ? > 0");
        for (int i = 1; i <= 10; ++i) {
            runs.SetLong(1, i);
            ASSERT_EQ(runs.FetchFirst(), 0);
            runs.SetClosable();
        }
        Cursor& plans = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0006", "QVTEST",
                                        "SELECT generic_plans, custom_plans FROM pg_prepared_statements "
                                        "WHERE statement LIKE '%AS ten' || '_runs%'");
        ASSERT_EQ(plans.FetchFirst(), 0);
        EXPECT_EQ(plans.GetLong(1), 0);
        EXPECT_EQ(plans.GetLong(2), 10);
        plans.SetClosable();
        // every datastore of the program is that one session (asked of each
        // datastore, not counted among the server's sessions, where one just
        // closed may not have ended yet)
        QSet<int> sessions;
        for (const QString& name : qv::data::ProgramDatastores("UTERVAL")) {
            Cursor& pid = Cursor::Declare(qv::data::ConnHandle(name), "QD0007", "QVTEST", "SELECT pg_backend_pid()");
            ASSERT_EQ(pid.FetchFirst(), 0) << name.toStdString();
            sessions << pid.GetLong(1);
            pid.SetClosable();
        }
        EXPECT_EQ(sessions.size(), 1);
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
    // the session the other datastores of that database keep
    if (GetParam() == Engine::Postgres) EXPECT_EQ(c.GetLong(1), before);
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

// The embedded database's session opened ahead of the login serves the first
// connect of the settings it was opened for, and no other: settings changed in
// between connect to their own database, and a session that could not be
// opened ahead is told by the connect as ever.
TEST_P(DatastoreTest, ASessionOpenedAheadServesOnlyTheSettingsItWasOpenedFor) {
    UseProgram("UPELDORIX");
    qv::data::OpenEmbeddedSessionAhead();
    EXPECT_EQ(qvdatadc_mod::ServerDateTime(-1).size(), 19);
    EXPECT_EQ(qv::data::ConnectLog(), qv::data::ProgramDatastores("UPELDORIX"));

    qv::data::DataSettings elsewhere = settings;
    elsewhere.sqlitePath = "/nonexistent/zep";
    elsewhere.connInfo += " port=1";
    UseProgram("UPELDORIX");
    qv::data::OpenEmbeddedSessionAhead();
    qv::data::Configure("UPELDORIX", elsewhere);
    qvcsgral_MOD::InitDataLayer();
    ExpectConnectRefused("opened ahead for the settings before");
    qv::data::OpenEmbeddedSessionAhead();
    ExpectConnectRefused("not opened ahead");
}

// A machine without the PostgreSQL client library (or with a file of that
// name that is not it): a program on the embedded database works as ever, one
// on the server is refused at its first statement, naming the library.
TEST_P(DatastoreTest, WithoutThePostgreSQLLibraryOnlyTheServersSessionsAreRefused) {
    struct PutTheLibraryBack {
        ~PutTheLibraryBack() { qv::data::UsePqLibrary(qv::data::kPqLibrary); }
    } putBack;
    const struct {
        const char* file;
        const char* told;
    } cases[] = {
        {"libpq-ausente.so.5", "No se pudo cargar la biblioteca de PostgreSQL (libpq-ausente.so.5): "},
        {"libz.so.1", "La biblioteca de PostgreSQL (libz.so.1) no tiene la función PQclear"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        qv::data::UsePqLibrary(c.file);
        UseProgram("UPELDORIX");
        if (GetParam() == Engine::Sqlite) {
            EXPECT_NO_THROW(qvdatadc_mod::ServerDateTime(-1));
            EXPECT_TRUE(qvcsgral_MOD::LibraryReady);
            continue;
        }
        try {
            qvdatadc_mod::ServerDateTime(-1);
            ADD_FAILURE() << "connected";
        } catch (const qv::QvError& e) {
            EXPECT_EQ(e.number(), 1060);
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.told))) << e.text().toStdString();
        }
        EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
    }
}

// The server's database named only by the default datastore, as the example
// settings name it: the base connection string without a database.
void NameTheDatabaseByTheDefaultDatastore(qv::data::DataSettings& s) {
    static const QRegularExpression dbname(QStringLiteral("\\bdbname=(\\S+)"));
    QString last;   // the last one counts
    for (const QRegularExpressionMatch& m : dbname.globalMatch(s.connInfo)) last = m.captured(1);
    ASSERT_FALSE(last.isEmpty()) << s.connInfo.toStdString();
    s.datastores[QStringLiteral("Default")].service = last;
    s.connInfo.remove(dbname);
}

// A database of the test server without any of the system's schemas, dropped
// with this object.
class DatabaseWithoutSchemas {
public:
    explicit DatabaseWithoutSchemas(const QString& connInfo) : connInfo_(connInfo) {
        name_ = QStringLiteral("zep_noschema_%1").arg(getpid());
        run("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        made_ = run("CREATE DATABASE " + name_);
    }
    ~DatabaseWithoutSchemas() {
        if (made_) run("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    bool Made() const { return made_; }
    const QString& Name() const { return name_; }

private:
    bool run(const QString& sql) {
        PGconn* c = PQconnectdb(connInfo_.toUtf8().constData());
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(c);
        return ok;
    }
    QString connInfo_, name_;
    bool made_ = false;
};

// UTERVAL opens seven datastores; settings that name the database for the
// default one only give it to all of them (one database holds every schema).
TEST_P(DatastoreTest, ADatastoreWithoutASectionOfItsOwnUsesTheDefaultsDatabase) {
    if (GetParam() == Engine::Postgres) NameTheDatabaseByTheDefaultDatastore(settings);
    ASSERT_FALSE(HasFatalFailure());
    UseProgram("UTERVAL");
    struct Case {
        const char* datastore;
        short* conn;
        const char* table;
    };
    const Case cases[] = {
        {"cataoracle", &qvmdlcon_MOD::Conncataoracle, "CATALOGOS.PROVEEDOR"},
        {"finan", &qvmdlcon_MOD::Connfinan, "ZOZIDIZER3.FOLIO"},
        {"KELD2015", &qvmdlcon_MOD::ConnKELD2015, "KELD2015.REMISION_FACTZEP"},
        {"Default", &qvmdlcon_MOD::ConnDefault, "ZEP.QVTPADRE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datastore);
        qvcsgral_MOD::ConnectOnce();
        try {
            Cursor& q = Cursor::Declare(*c.conn, "QD0030", "QVTEST", QStringLiteral("SELECT COUNT(*) FROM ") + c.table);
            EXPECT_EQ(q.FetchFirst(), 0);
            q.SetClosable();
        } catch (const qv::QvError& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
    }
}

// One datastore pointed elsewhere by a section of its own, at a database that
// lacks its schema: the connect of the datastores (the login's first
// statement) says so, naming the datastore and the schema, instead of the
// first statement that reads it.
TEST_P(DatastoreTest, ADatastoreWhoseDatabaseLacksItsSchemaIsToldAtConnect) {
    std::unique_ptr<DatabaseWithoutSchemas> elsewhere;
    if (GetParam() == Engine::Sqlite) {
        for (const char* f : {"CATALOGOS.db", "CATALOGOS.db-wal", "CATALOGOS.db-shm"})
            QFile::remove(QDir(settings.sqlitePath).filePath(QString::fromLatin1(f)));
    } else {
        elsewhere = std::make_unique<DatabaseWithoutSchemas>(settings.connInfo);
        ASSERT_TRUE(elsewhere->Made());
        settings.datastores[QStringLiteral("cataoracle")].service = elsewhere->Name();
    }
    UseProgram("UTERVAL");
    try {
        qvcsgral_MOD::ConnectOnce();
        FAIL() << "connected";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().contains(" in cataoracle Text is: ")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("El almacén de datos cataoracle")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("no tiene el esquema CATALOGOS")) << e.text().toStdString();
        if (elsewhere) EXPECT_TRUE(e.text().contains(elsewhere->Name())) << e.text().toStdString();
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
    qvdatadc_mod::EndDataLayer();
}

// A datastore's own section that names only its database (as the settings
// allow for a datastore on another database) takes the account and the
// password of [Datastore_Default], as the clerk's own file names them: it
// logs in with them, its password checked by the server.
TEST_P(DatastoreTest, ADatastoresOwnSectionTakesTheDefaultAccountAndPasswordItLeavesOut) {
    if (GetParam() != Engine::Postgres) GTEST_SKIP() << "the embedded engine has no accounts";
    const QString clerk = QStringLiteral("zep_cata_%1").arg(getpid());
    Exec({QStringLiteral("DROP ROLE IF EXISTS %1").arg(clerk),
          QStringLiteral("CREATE ROLE %1 LOGIN").arg(clerk) + zeptest::AccountPasswordClause()});
    const qv::data::DataSettings before = settings;
    static const QRegularExpression dbAt(QStringLiteral("\\bdbname=(\\S+)"));
    QString database = settings.datastores.value(QStringLiteral("Default")).service;
    for (auto it = dbAt.globalMatch(settings.connInfo); database.isEmpty() && it.hasNext();)
        if (const QRegularExpressionMatch m = it.next(); !it.hasNext()) database = m.captured(1);   // the last one counts
    ASSERT_FALSE(database.isEmpty());
    settings.datastores[QStringLiteral("Default")].user = clerk;
    settings.datastores[QStringLiteral("Default")].password = QString::fromLatin1(zeptest::kAccountPassword);
    settings.datastores[QStringLiteral("cataoracle")] = {.service = database};
    UseProgram("UTERVAL");
    try {
        qvcsgral_MOD::ConnectOnce();
        Cursor& q = Cursor::Declare(qvmdlcon_MOD::Conncataoracle, "QD0032", "QVTEST", QStringLiteral("SELECT session_user"));
        ASSERT_EQ(q.FetchFirst(), 0);
        EXPECT_EQ(q.GetText(1).trimmed(), clerk);
        q.SetClosable();
    } catch (const qv::QvError& e) {
        ADD_FAILURE() << e.text().toStdString();
    }
    qvdatadc_mod::EndDataLayer();
    settings = before;
    Exec({QStringLiteral("DROP ROLE IF EXISTS %1").arg(clerk)});
}

// A clerk's program on the server logs in once for all its datastores of one
// account and database: an account the server lets have one session at a
// time (CONNECTION LIMIT 1, as a full server refuses the next login) connects
// every datastore of each program. Its session, a clerk's and no superuser's,
// asks the server to end it when its program or machine is gone: the server
// looks at the program's end every second while a statement runs, and probes
// a silent connection after 30 seconds, every 10, ending it at the third
// unanswered probe.
TEST_P(DatastoreTest, AClerksDatastoresLogInOnceAndItsSessionAsksToBeEndedWhenItsProgramIsGone) {
    if (GetParam() != Engine::Postgres) GTEST_SKIP() << "the embedded engine has no sessions";
    const QString clerk = QStringLiteral("zep_once_%1").arg(getpid());
    Exec({QStringLiteral("DROP ROLE IF EXISTS %1").arg(clerk),
          QStringLiteral("CREATE ROLE %1 LOGIN CONNECTION LIMIT 1").arg(clerk) + zeptest::AccountPasswordClause()});
    const qv::data::DataSettings before = settings;
    settings.datastores[QStringLiteral("Default")].user = clerk;
    settings.datastores[QStringLiteral("Default")].password = QString::fromLatin1(zeptest::kAccountPassword);
    for (const char* program : {"UTERVAL", "UMOSKARIN", "UPELDORIX", "UKRAVEN"}) {
        SCOPED_TRACE(program);
        UseProgram(QString::fromLatin1(program));
        try {
            qvcsgral_MOD::ConnectOnce();
            ASSERT_EQ(qv::data::ConnectLog(), qv::data::ProgramDatastores(QString::fromLatin1(program)));
            Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0033", "QVTEST",
                                        QStringLiteral("SELECT session_user || ' ' || "
                                                       "current_setting('client_connection_check_interval') || ' ' || "
                                                       "current_setting('tcp_keepalives_idle') || ' ' || "
                                                       "current_setting('tcp_keepalives_interval') || ' ' || "
                                                       "current_setting('tcp_keepalives_count')"));
            ASSERT_EQ(q.FetchFirst(), 0);
            EXPECT_EQ(q.GetText(1).trimmed(), clerk + QStringLiteral(" 1s 30 10 3"));
            q.SetClosable();
        } catch (const qv::QvError& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
        qvdatadc_mod::EndDataLayer();
    }
    settings = before;
    Exec({QStringLiteral("DROP ROLE IF EXISTS %1").arg(clerk)});
}

// The server's account named only in the settings' default datastore (a
// clerk's own settings file), the connection string without one: every
// datastore logs in with it, also one a site's session moves without an
// account of its own; with no account named anywhere the connect says which
// setting is missing, and never logs in as the operating system's account.
TEST_P(DatastoreTest, AnAccountNamedOnlyByTheSettingsIsTheOneEveryDatastoreLogsInWith) {
    if (GetParam() != Engine::Postgres) GTEST_SKIP() << "the embedded engine has no accounts";
    static const QRegularExpression userAt(QStringLiteral("\\buser=(\\S+)"));
    const QRegularExpressionMatch m = userAt.match(settings.connInfo);
    ASSERT_TRUE(m.hasMatch()) << settings.connInfo.toStdString();
    const QString account = m.captured(1);
    const QByteArray pgUser = qgetenv("PGUSER");
    qunsetenv("PGUSER");
    const qv::data::DataSettings named = settings;
    settings.connInfo.remove(userAt);
    settings.datastores[QStringLiteral("Default")].user = account;
    UseProgram("UTERVAL");
    try {
        qvcsgral_MOD::ConnectOnce();
        // a site's session moves the default datastore without an account
        auto db = QVDBConn_MOD::DataStoreObject(QStringLiteral("Default"));
        db->Disconnect();
        db->UserName(QString());
        db->UserPassword(QString());
        EXPECT_EQ(db->Connect(), 0);
        for (short* conn : {&qvmdlcon_MOD::ConnDefault, &qvmdlcon_MOD::Connfinan}) {
            Cursor& q = Cursor::Declare(*conn, "QD0031", "QVTEST", QStringLiteral("SELECT session_user"));
            ASSERT_EQ(q.FetchFirst(), 0);
            EXPECT_EQ(q.GetText(1).trimmed(), account);
            q.SetClosable();
        }
    } catch (const qv::QvError& e) {
        ADD_FAILURE() << e.text().toStdString();
    }
    qvdatadc_mod::EndDataLayer();

    settings.datastores[QStringLiteral("Default")].user.clear();
    UseProgram("UTERVAL");
    try {
        qvcsgral_MOD::ConnectOnce();
        ADD_FAILURE() << "connected without an account";
    } catch (const qv::QvError& e) {
        EXPECT_TRUE(e.text().contains("Falta la cuenta con la que el programa se conecta al servidor de base de datos"))
            << e.text().toStdString();
        EXPECT_FALSE(e.text().contains("role")) << e.text().toStdString();
    }
    qvdatadc_mod::EndDataLayer();
    settings = named;
    if (!pgUser.isEmpty()) qputenv("PGUSER", pgUser);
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

// Runs `body` as a user who may not write `folder`: this user with the write
// permission taken away, or, for root (who writes anyway), a child process
// running as nobody. The body's observations come back as texts.
QStringList AsReader(const QString& folder, const std::function<QStringList()>& body) {
    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.db")}, QDir::Files);
    if (geteuid() != 0) {
        for (const QString& f : files) QFile::setPermissions(dir.filePath(f), QFileDevice::ReadOwner);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QStringList seen = body();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return seen;
    }
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const QString& f : files) QFile::setPermissions(dir.filePath(f), readable);
    QFile::setPermissions(folder, readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    int fds[2];
    if (pipe(fds) != 0) return {QStringLiteral("no pipe")};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        QByteArray out;
        if (setgid(65534) == 0 && setuid(65534) == 0) out = body().join(QChar(0x1e)).toUtf8();
        else out = "could not become nobody";
        if (write(fds[1], out.constData(), size_t(out.size())) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    QByteArray got;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, int(n));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return QString::fromUtf8(got).split(QChar(0x1e));
}

// The start that connects before its login (its first statement asks the
// date): the session opened early has its schema files found and checked,
// and attaches them (reading their schemas) only when the login is on the
// screen, or at the first statement that reads a table.
class EarlySession : public testing::Test {
protected:
    void SetUp() override {
        QString err;
        ASSERT_TRUE(qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), true, qv::db::Existing::Replace, &err))
            << err.toStdString();
    }
    void TearDown() override { qvdatadc_mod::EndDataLayer(); }
    // The program's start up to its first statement, which asks the date.
    void startAndAskTheDate() {
        qv::data::DataSettings s;
        s.engine = Engine::Sqlite;
        s.sqlitePath = dir.path();
        qv::data::Configure(QStringLiteral("UTERVAL"), s);
        qvcsgral_MOD::InitDataLayer();
        qv::data::OpenEmbeddedSessionAhead(qv::data::SessionAhead::SchemaFilesLater);
        EXPECT_EQ(qvdatadc_mod::ServerDateTime(-1).size(), 19);
    }
    // Whether this process has the file open.
    static bool open(const QString& path) {
        const QString real = QFileInfo(path).canonicalFilePath();
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
            if (QFileInfo(fds.filePath(fd)).symLinkTarget() == real) return true;
        return false;
    }
    // The first statement that reads a table: its count, or the error's text.
    static QString countBanks() {
        try {
            Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0040", "QVTEST", "SELECT COUNT(*) FROM ZEP.BCBANCO");
            if (c.FetchFirst() != 0) return QStringLiteral("no row");
            return QString::number(c.GetLong(1));
        } catch (const qv::QvError& e) {
            return e.text();
        }
    }
    QTemporaryDir dir;
    const QString zep = QDir(dir.path()).filePath(QStringLiteral("ZEP.db"));
};

TEST_F(EarlySession, TheDateConnectsWithoutReadingTheSchemasWhichTheLoginsPaintOrTheFirstStatementAttaches) {
    for (const bool paintedFirst : {true, false}) {
        SCOPED_TRACE(paintedFirst ? "attached when the login painted" : "attached by the first statement");
        startAndAskTheDate();
        EXPECT_EQ(qv::data::ConnectLog(), qv::data::ProgramDatastores(QStringLiteral("UTERVAL")));
        EXPECT_FALSE(open(zep)) << "the schema files wait";
        if (paintedFirst) qv::data::OpenEmbeddedSessionAhead();   // what the login's paint calls
        EXPECT_EQ(countBanks(), Peek(dir.path(), "SELECT COUNT(*) FROM ZEP.BCBANCO"));
        EXPECT_TRUE(open(zep));
        qvdatadc_mod::EndDataLayer();
        EXPECT_FALSE(open(zep));
    }
}

// A schema file that is no database, or that cannot be read, is still told
// when the start connects, naming the file; one whose schema cannot be read
// past its header is told by the first statement that needs the files, and
// by every one after it, instead of a statement running without that schema.
TEST_F(EarlySession, AFileThatCannotBeAttachedIsToldNamingIt) {
    const QString catalogs = QDir(dir.path()).filePath(QStringLiteral("CATALOGOS.db"));
    const auto overwrite = [&](qint64 at, const QByteArray& bytes) {
        QFile f(catalogs);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(at));
        f.write(bytes);
    };
    overwrite(0, QByteArray(16, 'x'));
    try {
        startAndAskTheDate();
        ADD_FAILURE() << "connected";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().contains(QStringLiteral("No se puede abrir la base de datos ") +
                                      QDir::toNativeSeparators(catalogs) + QStringLiteral(": file is not a database")))
            << e.text().toStdString();
    }
    qvdatadc_mod::EndDataLayer();

    overwrite(0, QByteArray("SQLite format 3\0", 16));
    overwrite(100, QByteArray(3996, '\xff'));   // the first page's table of the schema
    startAndAskTheDate();
    for (int statement = 0; statement < 2; ++statement) {
        const QString told = countBanks();
        EXPECT_TRUE(told.contains(QStringLiteral("No se puede abrir la base de datos ") + QDir::toNativeSeparators(catalogs)))
            << told.toStdString();
    }
}

TEST(ReadOnlyFolder, OpensForReadingSaysSoAndRefusesWrites) {
    QTemporaryDir dir;
    QString err;
    ASSERT_TRUE(qv::db::CreateSqlite(qv::db::Catalog::Builtin(), dir.path(), true, qv::db::Existing::Replace, &err)) << err.toStdString();
    const QStringList seen = AsReader(dir.path(), [&] {
        QStringList out;
        qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
            out << QStringLiteral("message: ") + r.text;
            return qv::MsgAnswer::Ok;
        });
        qv::data::DataSettings s;
        s.engine = Engine::Sqlite;
        s.sqlitePath = dir.path();
        try {
            qv::data::ConfigureDatastores({QStringLiteral("Default")}, s);
            qvcsgral_MOD::InitDataLayer();
            Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0010", "QVTEST", "SELECT COUNT(*) FROM ZEP.BCBANCO");
            out << QStringLiteral("read %1 %2").arg(c.FetchFirst()).arg(c.GetLong(1));
            Cursor& w = Cursor::Declare(qvmdlcon_MOD::ConnDefault, "QD0011", "QVTEST",
                                        "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, ?)");
            out << QStringLiteral("written %1: %2")
                       .arg(w.SetShort(1, 1).SetText(2, "UNO").Execute())
                       .arg(qv::data::RefusalCause(qvcsgral_MOD::StatusCode));
        } catch (const qv::QvError& e) {
            out << QStringLiteral("error %1: %2").arg(e.number()).arg(e.text());
        }
        qvdatadc_mod::EndDataLayer();
        return out;
    });
    ASSERT_EQ(seen.size(), 3) << seen.join(u'\n').toStdString();
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("message: La base de datos de ") + dir.path() +
                                   QStringLiteral(" se abrió sólo para lectura")))
        << seen[0].toStdString();
    EXPECT_EQ(seen[1], QStringLiteral("read 0 %1").arg(Peek(dir.path(), "SELECT COUNT(*) FROM ZEP.BCBANCO")));
    // refused as the work, the program going on
    EXPECT_EQ(seen[2], QStringLiteral("written 999: la base de datos no lo aceptó (La base de datos está abierta sólo "
                                      "para lectura (no se puede escribir en ") +
                           dir.path() + QStringLiteral("): el cambio no se guardó.)"))
        << seen[2].toStdString();
    EXPECT_EQ(Peek(dir.path(), "SELECT COUNT(*) FROM ZEP.QVTPADRE"), "0");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ZEP.db-wal")));
}

} // namespace
