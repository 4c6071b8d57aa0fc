#pragma once
// Throw-away databases for the tests, on both engines.
//
// Every test has a database of its own, as it was built, whichever tests ran
// before it in its process: nothing a test leaves is read by another.
// SQLite: the schema files are made once per run, or per test program (with
// or without the demo rows), and copied into a fresh folder for every test.
// PostgreSQL: the built database of the run (or of the test program) on the
// server of ZEP_PG_CONNINFO is copied for every test and the copy dropped
// after it (both beside the tests, see TestDb.cpp). Without
// ZEP_PG_CONNINFO the PostgreSQL cases are skipped, unless ZEP_REQUIRE_PG=1.
//
//     class CursorTest : public zeptest::DbTest {
//     public:
//         CursorTest() : DbTest({.demo = true}) {}
//     };
//     TEST_P(CursorTest, ...) { Use({"Default"}); ... Peek("SELECT ...") ... }
//     INSTANTIATE_TEST_SUITE_P(Engines, CursorTest, zeptest::BothEngines(), zeptest::EngineName);

#include "tests/support/QtPrint.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <thread>

namespace zeptest {

using qv::data::Engine;

inline const char* EngineName(const testing::TestParamInfo<Engine>& i) {
    return i.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}
inline auto BothEngines() { return testing::Values(Engine::Sqlite, Engine::Postgres); }
// Cases that only one engine can have (server sessions and accounts, two
// programs writing at once; the embedded engine's own statistics): listed for
// that engine only, never as a skip of the other.
inline auto ServerOnly() { return testing::Values(Engine::Postgres); }
inline auto EmbeddedOnly() { return testing::Values(Engine::Sqlite); }

// How long a test's session (PostgreSQL) waits for a lock another session
// holds before the wait ends as a held row (the lock not available, as a NOWAIT
// refusal): a lock that is never released (a lost commit, a dropped BEGIN)
// fails the test in seconds instead of hanging it, and a refusal that must come
// at once can be told from a wait by coming well before it. Every session of
// the test program and of the programs it starts has it (ZEP_LOCK_TIMEOUT_MS,
// set by DbTest unless already set; 0: no deadline). The embedded engine never
// waits for a lock: a busy database is refused at once.
inline constexpr int kLockDeadlineMs = 10000;

struct DbOptions {
    // Demo rows in the database.
    bool demo = false;
    // The tables the tests change, as fixtures named them when the tests of a
    // program shared one server database. Nothing reads it now: every test's
    // database is a fresh copy on both engines.
    QStringList resetTables;
};

class DbTest : public testing::TestWithParam<Engine> {
protected:
    explicit DbTest(DbOptions options = {}) : options_(std::move(options)) {}
    ~DbTest() override;
    void SetUp() override;
    void TearDown() override;

    // The helpers below do nothing once the test is skipped (no server for
    // the PostgreSQL case): a fixture's SetUp may go on after the base one.
    //
    // Configures the data layer on the test database (the datastores of a
    // program, or the given list) and initialises it.
    void Use(const QStringList& datastores);
    void UseProgram(const QString& program);
    // A second, independent connection: another user or program; on the embedded engine a process of its own.
    std::unique_ptr<qv::data::DriverConnection> OtherProgram();
    // Runs `action` while another program holds `statement` written and
    // uncommitted; it commits at the action's first wait for its rows (on the
    // server a third connection watches for that wait; see
    // OtherProgramCommits.h). The test fails, saying `what`, when the action
    // was not seen waiting.
    void WhileOtherHolds(const QString& statement, const std::function<void()>& action,
                         const char* what = "waited for the other program");
    // Another program holding the lock of a number series (PostgreSQL) until
    // its connection commits or ends; nullptr (and a failure) otherwise.
    std::unique_ptr<qv::data::DriverConnection> HoldSeries(const QString& series);
    // Runs statements on a connection of their own and commits them.
    void Exec(const QStringList& sql);
    // One value through a connection of its own ("" for NULL or no row),
    // which it leaves without a transaction open.
    QString Peek(const QString& sql);
    // The test's database is as it was copied, no earlier test of the
    // process having had it (every test that has a database).
    bool FreshDatabase() const { return fresh_; }

    qv::data::DataSettings settings;
    std::unique_ptr<QTemporaryDir> dir;

private:
    // The test has its database (it is not skipped, and SetUp made it).
    bool HasDatabase() const;
    // The connection of Exec and Peek: opening one costs more than most of
    // what they run (the embedded engine reads every schema's definitions at
    // each open), so on the test's own thread one serves them all, opened
    // again when a statement failed, the settings name another database or
    // its files were replaced; on any other thread, a fresh one (`fresh`).
    qv::data::DriverConnection* Helper(std::unique_ptr<qv::data::DriverConnection>& fresh);
    // What the helper's connection was opened on: the settings' database
    // and, on the embedded engine, the identity of its files.
    QString DatabaseIdentity() const;
    DbOptions options_;
    std::unique_ptr<qv::data::DriverConnection> helper_;
    QString helperOn_;
    std::thread::id owner_;
    bool fresh_ = false;
    QString serverDatabase_;   // the server's database the test was given
};

// Every account but the server's superuser logs in to the tests' server with
// its password, checked by SCRAM-SHA-256 as a site's server checks its
// clerks' (scripts/pg): the accounts the tests make have this one.
inline constexpr const char* kAccountPassword = "Clave-de-prueba-1";
// `conninfo` for `account`, with the tests' password of the accounts they make.
inline QString AccountLogin(const QString& conninfo, const QString& account) {
    return conninfo + QStringLiteral(" user=") + account + QStringLiteral(" password=") +
           QString::fromLatin1(kAccountPassword);
}
// The clause of CREATE ROLE that gives an account the tests' password.
inline QString AccountPasswordClause() {
    return QStringLiteral(" PASSWORD '") + QString::fromLatin1(kAccountPassword) + u'\'';
}

// One statement on a PostgreSQL server, on a connection of its own and
// outside any transaction (CREATE DATABASE, CREATE ROLE): the server's
// refusal, or "" when it was done. Its notices are not printed.
QString OnServer(const QString& conninfo, const QString& sql);

} // namespace zeptest
