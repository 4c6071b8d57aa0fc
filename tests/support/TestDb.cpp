#include "tests/support/TestDb.h"

#include "tests/support/OtherProgramCommits.h"
#include "tests/support/OtherProgramProcess.h"

#include "db/Schema.h"
#include "runtime/core/Clock.h"
#include "runtime/core/LazyLibrary.h"
#include "runtime/data/PgLibrary.h"
#include "runtime/data/SqliteFunctions.h"
#include "runtime/data/SqliteLibrary.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zeptest {
namespace {

// The client library, loaded with the first server a test uses (a test
// program on the embedded engine does not load it, nor the libraries it
// needs, at its start), through a table of the test support's own: a test may
// give the data layer another library for a while (a machine without it)
// while the tests' databases are made and dropped beside it.
const qv::data::PqApi& Pq() {
    static qv::LazyLibrary<qv::data::PqApi> library("de PostgreSQL", qv::data::kPqLibrary);
    return library.Functions();
}

// The folder a test run shares between its test programs (scripts/test sets
// it for the run and removes it afterwards): the built databases are made
// there once per run and copied for every test, instead of once per test
// program. Empty: every test program makes its own.
QString sharedDir() {
    return QString::fromLocal8Bit(qgetenv("ZEP_TEST_SHARED_DIR"));
}

// What the built database depends on: the definitions (their fingerprint,
// which the database records, covers the system's own rows too) and the demo
// rows (the calendar's rows are today's), and the choice of demo rows. Reading the
// definitions and laying out their statements costs a test process more than
// most of its cases do: see templateKey.
QString computeTemplateKey(bool demo) {
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    QCryptographicHash h(QCryptographicHash::Sha1);
    auto add = [&h](const QString& s) {
        h.addData(s.toUtf8());
        h.addData(QByteArrayView("\n", 1));
    };
    QStringList schemas;
    for (const qv::db::Table& t : cat.tables)
        if (!schemas.contains(t.schema)) schemas << t.schema;
    for (const QString& schema : schemas)
        for (const QString& s : qv::db::SqliteDdl(cat, schema)) add(s);
    for (const QString& s : qv::db::PgDdlTables(cat)) add(s);
    for (const QString& s : qv::db::PgDdlConstraints(cat)) add(s);
    for (const qv::db::View& v : cat.views) {
        add(v.sqliteSql);
        add(v.pgSql);
    }
    // the definitions' fingerprint the database records (a trigger file's
    // rebuild is in it, and in no statement above), and the system's own rows
    add(cat.fingerprint);
    for (const QString& s : cat.baseStatements) add(s);
    if (demo)
        for (const QString& s : cat.demoStatements) add(s);
    add(demo ? QStringLiteral("demo") : QStringLiteral("empty"));
    add(QStringLiteral("with the planner's statistics"));   // (analyzeSqlite)
    // the run's own folder too: a server that outlives the run never serves
    // another run's database
    add(sharedDir());
    return QString::fromLatin1(h.result().toHex().left(16));
}

// The key of the run's built database, as computeTemplateKey gives it. Every
// case runs in a process of its own, and the key is the same for every
// process of one test program on one day: the first process of the program
// writes it into the run's folder under the program file's own identity (its
// name, size and time, so a program built again computes it again) and the
// day (the calendar's), and the others read it from there.
QString templateKey(bool demo) {
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QFileInfo program(self.symLinkTarget());
    const QString keys = QDir(sharedDir()).filePath(QStringLiteral("keys"));
    const QString memo = QDir(keys).filePath(QStringLiteral("%1-%2-%3-%4-%5")
                                                 .arg(program.fileName())
                                                 .arg(program.size())
                                                 .arg(program.lastModified().toMSecsSinceEpoch())
                                                 .arg(qv::clock::Today().toString(Qt::ISODate))
                                                 .arg(demo ? QStringLiteral("demo") : QStringLiteral("empty")));
    if (!program.exists()) return computeTemplateKey(demo);
    QFile known(memo);
    if (known.open(QIODevice::ReadOnly)) {
        const QString key = QString::fromLatin1(known.readAll()).trimmed();
        if (key.size() == 16) return key;
    }
    const QString key = computeTemplateKey(demo);
    QDir().mkpath(keys);
    QSaveFile out(memo);
    if (out.open(QIODevice::WriteOnly) && out.write(key.toLatin1()) == key.size()) out.commit();
    return key;
}

bool execOn(PGconn* c, const QString& sql, QString* error) {
    PGresult* r = Pq().PQexec(c, sql.toUtf8().constData());
    const bool good = Pq().PQresultStatus(r) == PGRES_COMMAND_OK || Pq().PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!good && error) *error = QString::fromUtf8(Pq().PQresultErrorMessage(r)).trimmed() + QStringLiteral(" in: ") + sql;
    Pq().PQclear(r);
    return good;
}

bool databaseExists(PGconn* c, const QString& name) {
    const QByteArray n = name.toUtf8();
    const char* params[] = {n.constData()};
    PGresult* r = Pq().PQexecParams(c, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, params, nullptr, nullptr, 0);
    const bool found = Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1;
    Pq().PQclear(r);
    return found;
}

// The run's built PostgreSQL database (a template no session connects to),
// made by the first test program that needs it while the others wait on the
// server's lock of its name. Empty, with the reason in *error, when it could
// not be made.
QString pgTemplate(PGconn* c, const QString& base, bool demo, QString* error) {
    const QString name = QStringLiteral("zep_tpl_") + templateKey(demo);
    const QString lock = QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(name);
    const QString unlock = QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(name);
    if (!execOn(c, lock, error)) return {};
    bool ok = true;
    if (!databaseExists(c, name)) {
        const QString building = name + QStringLiteral("_b");
        ok = execOn(c, "DROP DATABASE IF EXISTS " + building, error) &&
             execOn(c, "CREATE DATABASE " + building, error) &&
             qv::db::CreatePostgres(qv::db::Catalog::Builtin(), base + QStringLiteral(" dbname=") + building, demo,
                                    qv::db::Existing::Replace, error) &&
             execOn(c, "ALTER DATABASE " + building + " RENAME TO " + name, error) &&
             execOn(c, "ALTER DATABASE " + name + " WITH IS_TEMPLATE true ALLOW_CONNECTIONS false", error);
    }
    execOn(c, unlock, nullptr);
    return ok ? name : QString();
}

// Whether the copy of a template is better made file by file. Every test
// process makes its copy, and the copy is most of what the server does for a
// test: on a server that does not write through to its disk (the test
// servers of scripts/pg), copied file by file it costs the server half of
// what the default copy, block by block through the write-ahead log, costs.
// The file copy starts with a checkpoint, which a server that does write
// through pays in waits: there the default stays. The copy is the same
// database either way.
bool copiesByFile(PGconn* c) {
    if (Pq().PQserverVersion(c) < 150000) return false;
    PGresult* r = Pq().PQexec(c, "SELECT current_setting('fsync')");
    const bool byFile = Pq().PQresultStatus(r) == PGRES_TUPLES_OK && Pq().PQntuples(r) == 1 &&
                        qstrcmp(Pq().PQgetvalue(r, 0, 0), "off") == 0;
    Pq().PQclear(r);
    return byFile;
}

// The server's databases of the process's tests. Every test gets a database
// of its own, a copy of the built one of its kind (with the demo rows or
// empty) that no test had before, as under CTest, where every test is a
// process of its own: nothing a test leaves (rows, definitions, a counter's
// numbers) is read by a later test of the process, whatever their order.
// The copies are made and dropped on a connection of their own, on a thread
// of their own: while a test runs, the copy of the next test of the server
// that the process runs is made, and a test's database is dropped while the
// next one runs, so that neither is in a test's own time.
class ServerDatabases {
public:
    static ServerDatabases& Get() {
        // (never destroyed in a process forked from this one: its thread is not there)
        static ServerDatabases* const databases = new ServerDatabases;
        static const bool endsWithTheProgram = [] {
            std::atexit([] { databases->finish(); });
            return true;
        }();
        (void)endsWithTheProgram;
        return *databases;
    }

    // A fresh database of the kind for the test that starts (its name);
    // empty, with the reason in *error, when there is none.
    QString Take(bool demo, bool moreFollow, QString* error) {
        Kind& k = kinds_[demo ? 1 : 0];
        std::unique_lock<std::mutex> lock(mutex_);
        if (base_.isEmpty()) {
            *error = QStringLiteral("ZEP_PG_CONNINFO not set");
            return {};
        }
        if (k.ready.isEmpty() && !k.making && k.wanted == 0) ++k.wanted;
        startWorker();
        changed_.notify_all();
        changed_.wait(lock, [&k] { return !k.ready.isEmpty() || !k.error.isEmpty(); });
        if (k.ready.isEmpty()) {
            *error = k.error;
            return {};
        }
        const QString name = k.ready.takeFirst();
        // the next test's copy, while this one runs
        if (moreFollow && k.ready.isEmpty() && !k.making && k.wanted == 0) {
            ++k.wanted;
            changed_.notify_all();
        }
        return name;
    }

    QString Conninfo(const QString& name) const { return base_ + QStringLiteral(" dbname=") + name; }

    // The database of a test that has ended, dropped with whatever sessions
    // it still has.
    void Drop(const QString& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        drops_ << name;
        changed_.notify_all();
    }

private:
    struct Kind {
        QString templ;              // the built database copied
        bool ownTemplate = false;   // made by this process (dropped at its end)
        QStringList ready;          // copies no test has had
        int wanted = 0;             // copies asked of the thread
        bool making = false;
        QString error;              // why no copy could be made
    };

    ServerDatabases() : base_(QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"))), owner_(getpid()) {
        // the client library lives on until the drops at the end are done
        if (!base_.isEmpty()) (void)Pq();
        QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
        if (program.isEmpty()) program = QStringLiteral("test");
        prefix_ = QStringLiteral("zep_%1_%2").arg(program.left(30)).arg(getpid());
    }

    void startWorker() {
        if (!worker_) worker_ = std::make_unique<std::thread>([this] { work(); });
    }

    // The thread: the copies asked for first, then the drops.
    void work() {
        PGconn* c = nullptr;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] {
                return stopping_ || kinds_[0].wanted > 0 || kinds_[1].wanted > 0 || !drops_.isEmpty();
            });
            if (!c) {
                lock.unlock();
                c = Pq().PQconnectdb(base_.toUtf8().constData());
                Pq().PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
                lock.lock();
            }
            const int wanted = kinds_[0].wanted > 0 ? 0 : kinds_[1].wanted > 0 ? 1 : -1;
            if (wanted >= 0) {
                Kind& k = kinds_[wanted];
                --k.wanted;
                k.making = true;
                lock.unlock();
                QString error;
                const QString made = makeCopy(c, wanted == 1, &error);
                lock.lock();
                k.making = false;
                if (made.isEmpty()) k.error = error;
                else k.ready << made;
                changed_.notify_all();
                continue;
            }
            if (!drops_.isEmpty()) {
                const QString name = drops_.takeFirst();
                lock.unlock();
                execOn(c, QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"), nullptr);
                lock.lock();
                continue;
            }
            if (stopping_) break;
        }
        lock.unlock();
        // what no test had, and the built databases of this process's own
        for (Kind& k : kinds_) {
            for (const QString& name : std::as_const(k.ready))
                execOn(c, QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"), nullptr);
            if (k.ownTemplate) {
                execOn(c, QStringLiteral("ALTER DATABASE ") + k.templ + QStringLiteral(" WITH IS_TEMPLATE false"), nullptr);
                execOn(c, QStringLiteral("DROP DATABASE IF EXISTS ") + k.templ, nullptr);
            }
        }
        if (c) Pq().PQfinish(c);
    }

    // A copy of the built database of the kind (made first if this is the
    // process's first test of that kind), on the thread's connection.
    QString makeCopy(PGconn* c, bool demo, QString* error) {
        if (Pq().PQstatus(c) != CONNECTION_OK) {
            *error = QString::fromUtf8(Pq().PQerrorMessage(c)).trimmed();
            return {};
        }
        Kind& k = kinds_[demo ? 1 : 0];
        if (k.templ.isEmpty() && !builtDatabase(c, demo, &k, error)) return {};
        const QString name = QStringLiteral("%1_%2_%3").arg(prefix_).arg(++copies_).arg(demo ? "demo" : "empty");
        const QString strategy = copiesByFile(c) ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
        const QString create = QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE ") + k.templ + strategy;
        // a template is refused while a session is still leaving it: try again
        for (int attempt = 0; attempt < 20; ++attempt) {
            error->clear();
            if (execOn(c, create, error)) return name;
            usleep(100 * 1000);
        }
        return {};
    }

    // The run's built database (scripts/test), or one of this process's own.
    bool builtDatabase(PGconn* c, bool demo, Kind* k, QString* error) {
        if (!sharedDir().isEmpty()) {
            k->templ = pgTemplate(c, base_, demo, error);
            return !k->templ.isEmpty();
        }
        const QString name = prefix_ + (demo ? QStringLiteral("_demo_built") : QStringLiteral("_empty_built"));
        if (!execOn(c, QStringLiteral("DROP DATABASE IF EXISTS ") + name, error) ||
            !execOn(c, QStringLiteral("CREATE DATABASE ") + name, error))
            return false;
        k->templ = name;
        k->ownTemplate = true;
        return qv::db::CreatePostgres(qv::db::Catalog::Builtin(), base_ + QStringLiteral(" dbname=") + name, demo,
                                      qv::db::Existing::Replace, error) &&
               execOn(c, QStringLiteral("ALTER DATABASE ") + name + QStringLiteral(" WITH ALLOW_CONNECTIONS false"), error);
    }

    // At the program's end: the drops done, what is left dropped too.
    void finish() {
        if (getpid() != owner_ || !worker_) return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        worker_->join();
        worker_.reset();
    }

    const QString base_;
    const pid_t owner_;
    QString prefix_;
    int copies_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    Kind kinds_[2];
    QStringList drops_;
    bool stopping_ = false;
    std::unique_ptr<std::thread> worker_;
};

// Whether the process runs more tests of the server after the one that
// starts (any test whose name or parameter names the server): then its copy
// is made while this one runs.
bool moreServerTestsFollow() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite* suite = unit.GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const testing::TestInfo* t = suite->GetTestInfo(j);
            if (!t->should_run() || t->result()->start_timestamp() != 0 || t == unit.current_test_info()) continue;
            if (std::strstr(t->name(), "Postgres") || (t->value_param() && std::strstr(t->value_param(), "Postgres")))
                return true;
        }
    }
    return false;
}

// The planner's statistics of every schema file of a built database, as a
// database has them once a program has closed on it (the data layer gathers
// them at a session's end where its statements showed a need): without them
// every case's session, its database a fresh copy, gathered them again at its
// end for every table it had read. False with the reason in *error.
bool analyzeSqlite(const QString& folder, QString* error) {
    using qv::data::Sqlite;
    if (!qv::data::LoadSqlite(error)) return false;
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
        sqlite3* db = nullptr;
        char* msg = nullptr;
        const bool opened =
            Sqlite().sqlite3_open_v2(QFile::encodeName(f.filePath()).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        if (opened) qv::data::RegisterSqliteFunctions(db);   // the indexes over expressions call them
        const bool ok = opened && Sqlite().sqlite3_exec(db, "ANALYZE", nullptr, nullptr, &msg) == SQLITE_OK;
        if (!ok) *error = f.filePath() + QStringLiteral(": ") + QString::fromUtf8(msg ? msg : Sqlite().sqlite3_errmsg(db));
        Sqlite().sqlite3_free(msg);
        Sqlite().sqlite3_close(db);
        if (!ok) return false;
    }
    return true;
}

// The SQLite schema files of each kind (with the demo rows or empty), made
// once, with the planner's statistics: in the run's shared folder (the first test program to need them makes
// them in a folder of its own and renames it into place), or else once per
// test program.
QString sqliteTemplate(bool demo, QString* error) {
    struct Template {
        QTemporaryDir own;
        QString path, error;
        bool made = false;
    };
    static Template templates[2];
    Template& t = templates[demo ? 1 : 0];
    if (!t.made) {
        t.made = true;
        t.error = [&t, demo] {
            QString err;
            const QString shared = sharedDir();
            if (shared.isEmpty()) {
                t.path = t.own.path();
                if (qv::db::CreateSqlite(qv::db::Catalog::Builtin(), t.path, demo, qv::db::Existing::Replace, &err))
                    analyzeSqlite(t.path, &err);
                return err;
            }
            const QString target = QDir(shared).filePath(QStringLiteral("sqlite-") + templateKey(demo));
            if (QFileInfo::exists(target)) {
                t.path = target;
                return err;
            }
            QDir().mkpath(shared);
            const QString building = target + QStringLiteral(".%1").arg(getpid());
            QDir(building).removeRecursively();
            QDir().mkpath(building);
            if (!qv::db::CreateSqlite(qv::db::Catalog::Builtin(), building, demo, qv::db::Existing::Replace, &err) ||
                !analyzeSqlite(building, &err))
                return err;
            // another program may have put its own in place first: the same files
            if (!QDir().rename(building, target)) QDir(building).removeRecursively();
            if (!QFileInfo::exists(target)) return QStringLiteral("the shared database %1 could not be made").arg(target);
            t.path = target;
            return err;
        }();
    }
    *error = t.error;
    return t.path;
}

// The session of Exec and Peek: on the embedded engine one of this process
// (setting up and looking need no other process's locks, and a process of
// their own would cost every Exec and Peek a start), on the server another
// connection.
std::unique_ptr<qv::data::DriverConnection> ownSession(const qv::data::DataSettings& settings) {
    qv::data::DbError e;
    std::unique_ptr<qv::data::DriverConnection> c =
        settings.engine == Engine::Sqlite ? qv::data::OpenSqlite(settings.sqlitePath, e)
                                          : qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, e);
    EXPECT_TRUE(c) << e.message.toStdString();
    return c;
}

} // namespace

void DbTest::SetUp() {
    helper_.reset();
    owner_ = std::this_thread::get_id();
    fresh_ = false;
    if (!qEnvironmentVariableIsSet("ZEP_LOCK_TIMEOUT_MS"))
        qputenv("ZEP_LOCK_TIMEOUT_MS", QByteArray::number(kLockDeadlineMs));
    settings = {};
    settings.engine = GetParam();
    if (GetParam() == Engine::Sqlite) {
        QString err;
        const QString templ = sqliteTemplate(options_.demo, &err);
        ASSERT_TRUE(err.isEmpty()) << err.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        // A plain copy: no session of any process is ever open on the built
        // files (they are made and closed before they are put in place, and
        // only ever copied), and the copies are new files no session has yet.
        for (const QFileInfo& f : QDir(templ).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(f.filePath(), QDir(dir->path()).filePath(f.fileName())));
        settings.sqlitePath = dir->path();
        fresh_ = true;
        return;
    }
    QString error;
    ServerDatabases& databases = ServerDatabases::Get();
    serverDatabase_ = databases.Take(options_.demo, moreServerTestsFollow(), &error);
    if (serverDatabase_.isEmpty()) {
        if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << error.toStdString();
        GTEST_SKIP() << error.toStdString();
    }
    settings.connInfo = databases.Conninfo(serverDatabase_);
    fresh_ = true;
}

DbTest::~DbTest() {
    // after the fixture's own members: whatever of the test still holds the
    // database goes with it (the one it was given, whatever its settings
    // name now)
    helper_.reset();
    if (!serverDatabase_.isEmpty()) ServerDatabases::Get().Drop(serverDatabase_);
}

void DbTest::TearDown() {
    helper_.reset();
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
    // On the embedded engine the locks between programs are the system's
    // locks of the files, held per process: another program is a process of
    // its own (OtherProgramProcess.h), started here and ended with the
    // connection, or its locks would be this process's.
    qv::data::DbError e;
    std::unique_ptr<qv::data::DriverConnection> c =
        settings.engine == Engine::Sqlite ? OpenOtherProgram(settings.sqlitePath, e)
                                          : qv::data::OpenPostgres(settings.connInfo, {}, {}, {}, e);
    EXPECT_TRUE(c) << e.message.toStdString();
    return c;
}

void DbTest::WhileOtherHolds(const QString& statement, const std::function<void()>& action, const char* what) {
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(statement), 0);
    auto watch = GetParam() == Engine::Postgres ? OtherProgram() : nullptr;
    EXPECT_TRUE(OtherCommitsAtFirstWait(other, watch.get(), action)) << what;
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

QString DbTest::DatabaseIdentity() const {
    if (settings.engine != Engine::Sqlite) return settings.connInfo;
    // Every Exec and Peek asks: the folder is read with the system's own
    // calls, a regular file known by its entry (a listing of Qt's, with its
    // name filter and sorting, and a look at each file, cost a test more
    // than the statements it ran). Its schema files, as a listing of the
    // files "*.db" gives them, in order, each by its file's identity.
    const QByteArray folder = QFile::encodeName(settings.sqlitePath);
    std::vector<std::pair<std::string, std::string>> files;   // name, identity
    if (DIR* d = ::opendir(folder.constData())) {
        struct stat at {};
        const bool known = ::fstat(::dirfd(d), &at) == 0;
        while (const dirent* e = ::readdir(d)) {
            const size_t n = std::strlen(e->d_name);
            if (e->d_name[0] == '.' || n <= 3 || ::strcasecmp(e->d_name + n - 3, ".db") != 0) continue;
            struct stat st {};
            if (known && e->d_type == DT_REG) {
                st.st_dev = at.st_dev;
                st.st_ino = e->d_ino;
            } else if (::stat((folder.toStdString() + '/' + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
                continue;   // (a link is taken as the file it names)
            }
            files.emplace_back(e->d_name, std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino));
        }
        ::closedir(d);
    }
    std::sort(files.begin(), files.end());
    std::string id = folder.toStdString();
    for (const auto& [name, file] : files) id += '|' + name + ':' + file;
    return QString::fromStdString(id);
}

qv::data::DriverConnection* DbTest::Helper(std::unique_ptr<qv::data::DriverConnection>& fresh) {
    // never the default server of an empty connection string
    if (!HasDatabase()) {
        if (!IsSkipped()) ADD_FAILURE() << "no test database";
        return nullptr;
    }
    if (std::this_thread::get_id() != owner_) {
        fresh = ownSession(settings);
        return fresh.get();
    }
    const QString on = DatabaseIdentity();
    if (!helper_ || on != helperOn_) {
        helper_.reset();
        helper_ = ownSession(settings);
        helperOn_ = on;
    }
    return helper_.get();
}

void DbTest::Exec(const QStringList& sql) {
    if (IsSkipped()) return;
    std::unique_ptr<qv::data::DriverConnection> fresh;
    qv::data::DriverConnection* c = Helper(fresh);
    ASSERT_TRUE(c);
    for (const QString& s : sql) {
        const int rc = c->exec(s);
        if (rc != 0) {
            const QString why = c->error().message;
            helper_.reset();
            ASSERT_EQ(rc, 0) << s.toStdString() << ": " << why.toStdString();
        }
    }
    const int rc = c->commit();
    if (rc != 0) helper_.reset();
    ASSERT_EQ(rc, 0);
}

QString DbTest::Peek(const QString& sql) {
    if (IsSkipped()) return {};
    std::unique_ptr<qv::data::DriverConnection> fresh;
    qv::data::DriverConnection* c = Helper(fresh);
    if (!c) return {};
    QString value;
    bool failed = false;
    {
        auto st = c->prepare(sql);
        if (!st) {
            value = QStringLiteral("<error: ") + c->error().message + u'>';
            failed = true;
        } else {
            const int rc = st->execute({});
            failed = rc != 0 && rc != 100;
            if (rc == 0 && !st->isNull(0)) {
                int n = 0;
                const char* p = st->text(0, &n);
                value = QString::fromUtf8(p, n).trimmed();
            }
        }
    }
    if (!failed && c->inTransaction() && c->rollback() != 0) failed = true;
    if (failed && c == helper_.get()) helper_.reset();
    return value;
}

QString OnServer(const QString& conninfo, const QString& sql) {
    PGconn* c = Pq().PQconnectdb(conninfo.toUtf8().constData());
    QString error;
    if (Pq().PQstatus(c) != CONNECTION_OK) {
        error = QString::fromUtf8(Pq().PQerrorMessage(c));
    } else {
        Pq().PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
        PGresult* r = Pq().PQexec(c, sql.toUtf8().constData());
        if (Pq().PQresultStatus(r) != PGRES_COMMAND_OK) error = QString::fromUtf8(Pq().PQresultErrorMessage(r));
        Pq().PQclear(r);
    }
    Pq().PQfinish(c);
    return error;
}

} // namespace zeptest
