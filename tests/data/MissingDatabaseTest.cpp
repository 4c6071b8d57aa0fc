// The database tool asked to make the tables of a PostgreSQL database the
// server does not have yet: it makes the database when its account may, and
// says so; an account that may not is told how to have it made, and nothing
// is made.
#include "tests/support/BuildPaths.h"
#include "tests/support/TestDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <unistd.h>

namespace {

// Runs one statement on the server of ZEP_PG_CONNINFO; the first value of
// its answer (or "" for a command), "error: …" when it fails.
QString Server(const QString& sql) {
    PGconn* c = PQconnectdb(qgetenv("ZEP_PG_CONNINFO").constData());
    QString answer;
    if (PQstatus(c) != CONNECTION_OK) {
        answer = QStringLiteral("error: ") + QString::fromUtf8(PQerrorMessage(c));
    } else {
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        if (PQresultStatus(r) == PGRES_TUPLES_OK) answer = PQntuples(r) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        else if (PQresultStatus(r) != PGRES_COMMAND_OK) answer = QStringLiteral("error: ") + QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    PQfinish(c);
    return answer;
}

class MissingDatabase : public testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("ZEP_PG_CONNINFO")) {
            if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << "ZEP_PG_CONNINFO is not set";
            GTEST_SKIP() << "no PostgreSQL server (ZEP_PG_CONNINFO)";
        }
        database = QStringLiteral("zep_missing_%1").arg(getpid());
        account = QStringLiteral("zep_nocreate_%1").arg(getpid());
        Server(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
        Server(QStringLiteral("DROP ROLE IF EXISTS %1").arg(account));
        // the server's connection without its database and account
        server = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"))
                     .remove(QRegularExpression(QStringLiteral("(dbname|user)=\\S*")))
                     .simplified();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        Server(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        Server(QStringLiteral("DROP ROLE IF EXISTS %1").arg(account));
    }
    struct Run {
        int exitCode = -1;
        QString out;
    };
    Run Create(const QString& user) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(zeptest::BuildFile("db/zepdb"),
                {"create", "--pg", zeptest::AccountLogin(QStringLiteral("%1 dbname=%2").arg(server, database), user)});
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "zepdb did not end within two minutes";
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }
    QString Exists() { return Server(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(database)); }

    QString database, account, server;
};

TEST_F(MissingDatabase, IsMadeWhenTheAccountMayAndOtherwiseTheToolSaysHow) {
    // An account that may not make databases: told how, nothing made.
    ASSERT_EQ(Server(QStringLiteral("CREATE ROLE %1 LOGIN").arg(account) + zeptest::AccountPasswordClause()), "");
    const Run refused = Create(account);
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains(QStringLiteral("the database \"%1\" does not exist and the account \"%2\" may not "
                                                    "make it")
                                         .arg(database, account)))
        << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains(QStringLiteral("createdb --owner=%1 %2").arg(account, database)))
        << refused.out.toStdString();
    EXPECT_EQ(Exists(), "0");

    // The server's own account may: the database is made, told, and filled.
    const QString owner = Server(QStringLiteral("SELECT current_user"));
    const Run made = Create(owner);
    EXPECT_EQ(made.exitCode, 0) << made.out.toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("the database \"%1\" did not exist: made it on the server").arg(database)))
        << made.out.toStdString();
    EXPECT_TRUE(made.out.contains("created (")) << made.out.toStdString();
    EXPECT_EQ(Exists(), "1");

    // Once there it is only filled: nothing more is said of it.
    const Run again = Create(owner);
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("did not exist")) << again.out.toStdString();
}

} // namespace
