#include "tests/support/TestDb.h"

#include "db/Schema.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <libpq-fe.h>
#include <unistd.h>

namespace zeptest {
namespace {

// The test program's PostgreSQL database.
struct PgDb {
    QString base, dbname, conninfo, error;
    bool tried = false;
    ~PgDb() {
        if (conninfo.isEmpty()) return;
        PGconn* c = PQconnectdb(base.toUtf8().constData());
        PQclear(PQexec(c, ("DROP DATABASE IF EXISTS " + dbname + " WITH (FORCE)").toUtf8().constData()));
        PQfinish(c);
    }
};

PgDb& pgDb(bool demo) {
    static PgDb db;
    if (db.tried) return db;
    db.tried = true;
    db.base = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
    if (db.base.isEmpty()) {
        db.error = QStringLiteral("ZEP_PG_CONNINFO not set");
        return db;
    }
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    if (program.isEmpty()) program = QStringLiteral("test");
    db.dbname = QStringLiteral("zep_%1_%2").arg(program).arg(getpid());
    PGconn* c = PQconnectdb(db.base.toUtf8().constData());
    PQclear(PQexec(c, ("DROP DATABASE IF EXISTS " + db.dbname).toUtf8().constData()));
    PGresult* r = PQexec(c, ("CREATE DATABASE " + db.dbname).toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) db.error = QString::fromUtf8(PQerrorMessage(c));
    PQclear(r);
    PQfinish(c);
    const QString ci = db.base + QStringLiteral(" dbname=") + db.dbname;
    QString err;
    if (db.error.isEmpty() && !qv::db::CreatePostgres(qv::db::Catalog::Builtin(), ci, demo, qv::db::Existing::Replace, &err)) db.error = err;
    if (db.error.isEmpty()) db.conninfo = ci;
    return db;
}

// The SQLite schema files of the test program, made once.
QString sqliteTemplate(bool demo, QString* error) {
    static QTemporaryDir templ;
    static QString templError = [demo] {
        QString err;
        qv::db::CreateSqlite(qv::db::Catalog::Builtin(), templ.path(), demo, qv::db::Existing::Replace, &err);
        return err;
    }();
    *error = templError;
    return templ.path();
}

bool insertsInto(const QString& stmt, const QStringList& tables) {
    for (const QString& t : tables)
        if (stmt.contains(QStringLiteral("INTO ") + t + QLatin1Char(' '), Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

void DbTest::SetUp() {
    if (!qEnvironmentVariableIsSet("ZEP_LOCK_TIMEOUT_MS"))
        qputenv("ZEP_LOCK_TIMEOUT_MS", QByteArray::number(kLockDeadlineMs));
    settings = {};
    settings.engine = GetParam();
    if (GetParam() == Engine::Sqlite) {
        QString err;
        const QString templ = sqliteTemplate(options_.demo, &err);
        ASSERT_TRUE(err.isEmpty()) << err.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        for (const QFileInfo& f : QDir(templ).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(f.filePath(), QDir(dir->path()).filePath(f.fileName())));
        settings.sqlitePath = dir->path();
        return;
    }
    PgDb& db = pgDb(options_.demo);
    if (db.conninfo.isEmpty()) {
        if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << db.error.toStdString();
        GTEST_SKIP() << db.error.toStdString();
    }
    settings.connInfo = db.conninfo;
    QStringList reset;
    for (const QString& t : options_.resetTables) reset << QStringLiteral("DELETE FROM ") + t;
    if (options_.demo)
        for (const QString& s : qv::db::Catalog::Builtin().demoStatements)
            if (insertsInto(s, options_.resetTables)) reset << s;
    Exec(reset);
}

void DbTest::TearDown() {
    qvdatadc_mod::EndDataLayer();
    qv::data::SetLockWaitHook({});
}

bool DbTest::HasDatabase() const {
    return !IsSkipped() && (settings.engine == Engine::Sqlite ? !settings.sqlitePath.isEmpty()
                                                              : !settings.connInfo.isEmpty());
}

void DbTest::Use(const QStringList& datastores) {
    if (!HasDatabase()) return;
    qv::data::ConfigureDatastores(datastores, settings);
    qvcsgral_MOD::InitDataLayer();
}

void DbTest::UseProgram(const QString& program) {
    if (!HasDatabase()) return;
    qv::data::Configure(program, settings);
    qvcsgral_MOD::InitDataLayer();
}

std::unique_ptr<qv::data::DriverConnection> DbTest::OtherProgram() {
    // never the default server of an empty connection string
    if (!HasDatabase()) {
        if (!IsSkipped()) ADD_FAILURE() << "no test database";
        return nullptr;
    }
    qv::data::DbError e;
    std::unique_ptr<qv::data::DriverConnection> c =
        settings.engine == Engine::Sqlite ? qv::data::OpenSqlite(settings.sqlitePath, e)
                                          : qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, e);
    EXPECT_TRUE(c) << e.message.toStdString();
    return c;
}

std::unique_ptr<qv::data::DriverConnection> DbTest::HoldSeries(const QString& series) {
    if (IsSkipped()) return nullptr;
    EXPECT_EQ(settings.engine, Engine::Postgres) << "a series lock of its own is the server's";
    auto c = OtherProgram();
    if (!c || settings.engine != Engine::Postgres)
        return nullptr;
    const QString key = QString(series).replace(u'\'', QStringLiteral("''"));
    if (c->exec(QStringLiteral("BEGIN")) != 0 ||
        c->exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('%1'))").arg(key)) != 0) {
        ADD_FAILURE() << c->error().message.toStdString();
        return nullptr;
    }
    return c;
}

void DbTest::Exec(const QStringList& sql) {
    if (IsSkipped()) return;
    auto c = OtherProgram();
    ASSERT_TRUE(c);
    for (const QString& s : sql)
        ASSERT_EQ(c->exec(s), 0) << s.toStdString() << ": " << c->error().message.toStdString();
    ASSERT_EQ(c->commit(), 0);
}

QString DbTest::Peek(const QString& sql) {
    if (IsSkipped()) return {};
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
