// The clerks' accounts' rights on the server, through the database tool the
// administrator runs (`zepdb grant`): given by the owner of the schemas and
// read back, refused before anything is given to any other account, and
// taken by `zepdb create --replace` as the tool's own.
#include "tests/support/BuildPaths.h"
#include "tests/support/TestDb.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>
#include <unistd.h>

using namespace zeptest;

namespace {

class GrantTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        const QString id = QString::number(getpid());
        luis = "zep_luis_" + id;
        pedro = "zep_pedro_" + id;
        DropAccounts();
        Exec({QStringLiteral("CREATE ROLE %1 LOGIN").arg(luis), QStringLiteral("CREATE ROLE %1 LOGIN").arg(pedro)});
        owner = Peek("SELECT pg_get_userbyid(nspowner) FROM pg_namespace WHERE nspname = 'zep'");
    }
    void TearDown() override {
        if (!IsSkipped()) DropAccounts();
        DbTest::TearDown();
    }
    void DropAccounts() {
        for (const QString& role : {luis, pedro})
            if (Peek(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = '%1'").arg(role)) == u"1")
                Exec({QStringLiteral("DROP OWNED BY %1").arg(role), QStringLiteral("DROP ROLE %1").arg(role)});
    }

    struct Run {
        int exitCode = -1;
        QString out;
    };
    Run Zepdb(const QStringList& args) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(BuildFile("db/zepdb"), args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "zepdb did not end within a minute";
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }
    // `zepdb grant` run with the account `as` ("" for the test's own, the
    // owner of the schemas).
    Run Grant(const QString& as, const QStringList& accounts) {
        return Zepdb(QStringList{"grant", "--pg", as.isEmpty() ? settings.connInfo : settings.connInfo + " user=" + as} +
                     accounts);
    }
    // One value read by the account on a connection of its own, or the
    // server's refusal.
    QString AsAccount(const QString& account, const char* sql) {
        PGconn* c = PQconnectdb((settings.connInfo + " user=" + account).toUtf8().constData());
        QString out;
        if (PQstatus(c) != CONNECTION_OK) {
            out = QString::fromUtf8(PQerrorMessage(c));
        } else {
            PGresult* r = PQexec(c, sql);
            out = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                                             : QString::fromUtf8(PQresultErrorMessage(r));
            PQclear(r);
        }
        PQfinish(c);
        return out;
    }
    // Everything of any database that refers to the account: a right given
    // to it, a default privilege naming it or of its own.
    QString Refs(const QString& account) {
        return Peek(QStringLiteral("SELECT count(*) FROM pg_shdepend WHERE refclassid = 'pg_authid'::regclass "
                                   "AND refobjid = (SELECT oid FROM pg_roles WHERE rolname = '%1')")
                        .arg(account));
    }

    QString luis, pedro, owner;
};

// As a clerk already given the rights: refused before anything is given,
// told which account owns the schemas, with no line of the server's; the
// account it named holds nothing and the clerk has no default privilege.
TEST_P(GrantTest, AnAccountThatDoesNotOwnTheSchemasIsRefusedAndLeavesNothing) {
    if (IsSkipped()) return;
    const Run granted = Grant({}, {luis});
    ASSERT_EQ(granted.exitCode, 0) << granted.out.toStdString();
    ASSERT_EQ(AsAccount(luis, "SELECT count(*) FROM ZEP.QVTPADRE"), "0");
    const QString luisRefs = Refs(luis);

    const Run refused = Grant(luis, {pedro});
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    for (const QString& told :
         {QStringLiteral("the account \"%1\" may not give the rights on what it does not own").arg(luis),
          QStringLiteral("the schemas catalogos, cfd, finanzas"), QStringLiteral("(owned by \"%1\")").arg(owner),
          QStringLiteral("run zepdb grant with the account that owns them, \"%1\" (user=%1").arg(owner),
          QStringLiteral("nothing was given")})
        EXPECT_TRUE(refused.out.contains(told)) << told.toStdString() << "\n" << refused.out.toStdString();
    EXPECT_FALSE(refused.out.contains("WARNING")) << refused.out.toStdString();
    EXPECT_FALSE(refused.out.contains("may work the database")) << refused.out.toStdString();

    EXPECT_EQ(Refs(pedro), "0") << "a right given to the account named";
    EXPECT_EQ(Refs(luis), luisRefs) << "something of the refused clerk's left behind";
    EXPECT_EQ(Peek(QStringLiteral("SELECT count(*) FROM pg_default_acl WHERE defaclrole = "
                                  "(SELECT oid FROM pg_roles WHERE rolname = '%1')")
                       .arg(luis)),
              "0");
    EXPECT_TRUE(AsAccount(pedro, "SELECT count(*) FROM ZEP.QVTPADRE").contains("permission denied"));
}

// An account the server does not have: named in the tool's words with what
// the administrator does, and the other accounts named are given nothing.
TEST_P(GrantTest, AnAccountTheServerLacksIsNamedAndNothingIsGiven) {
    if (IsSkipped()) return;
    const QString nobody = "zep_nadie_" + QString::number(getpid());
    const Run refused = Grant({}, {luis, nobody});
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains(QStringLiteral("the server has no account %1: its administrator makes it first, "
                                                    "with a password when the server asks for one (sudo -u postgres "
                                                    "createuser --pwprompt %1)")
                                         .arg(nobody)))
        << refused.out.toStdString();
    EXPECT_EQ(Refs(luis), "0");
}

// The owner's grant: each account works the tables, the sequences and the
// public view the statements read, with default privileges of the owner;
// `create --replace` takes them with the schemas as the tool's own, the grant
// gives them again, and a default privilege of other rights is the site's:
// refused by name, nothing changed.
TEST_P(GrantTest, TheOwnersGrantIsHeldAndGoesWithReplace) {
    if (IsSkipped()) return;
    const Run granted = Grant({}, {luis, pedro});
    ASSERT_EQ(granted.exitCode, 0) << granted.out.toStdString();
    for (const QString& account : {luis, pedro})
        EXPECT_TRUE(granted.out.contains(
            QStringLiteral("zepdb: \"%1\" may work the database with the programs' rights").arg(account)))
            << granted.out.toStdString();
    EXPECT_EQ(AsAccount(luis, "SELECT count(*) FROM ZEP.QVTPADRE"), "0");
    EXPECT_EQ(AsAccount(luis, "SELECT dummy FROM DUAL"), "X");
    EXPECT_EQ(Peek(QStringLiteral("SELECT count(*) FROM pg_default_acl WHERE defaclrole = "
                                  "(SELECT oid FROM pg_roles WHERE rolname = '%1')")
                       .arg(owner)),
              "27")
        << "tables, sequences and functions in each of the nine schemas";

    const QStringList replace{"create", "--pg", settings.connInfo, "--replace"};
    const Run replaced = Zepdb(replace);
    ASSERT_EQ(replaced.exitCode, 0) << replaced.out.toStdString();
    EXPECT_EQ(Peek("SELECT count(*) FROM pg_default_acl"), "0");
    EXPECT_TRUE(AsAccount(luis, "SELECT count(*) FROM ZEP.QVTPADRE").contains("permission denied"));
    const Run again = Grant({}, {luis});
    ASSERT_EQ(again.exitCode, 0) << again.out.toStdString();
    EXPECT_EQ(AsAccount(luis, "SELECT count(*) FROM ZEP.QVTPADRE"), "0");

    // the site's own: read only, for pedro, in the same schema
    Exec({QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA zep GRANT SELECT ON TABLES TO %1").arg(pedro)});
    const Run refused = Zepdb(replace);
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains(QStringLiteral("(default acl for role %1 in schema zep on tables)").arg(owner)))
        << refused.out.toStdString();
    EXPECT_EQ(AsAccount(luis, "SELECT count(*) FROM ZEP.QVTPADRE"), "0") << "nothing was changed";
    Exec({QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA zep REVOKE SELECT ON TABLES FROM %1").arg(pedro)});
    EXPECT_EQ(Zepdb(replace).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, GrantTest, ServerOnly(), EngineName);

// A right that its giver may not give, on what it does not own itself: the
// database made by the server's administrator, no connection for every
// account, and its schemas by another account. The grant of that account
// reads back that the clerk cannot connect: a failure naming the owner that
// gives it, and nothing given.
class GrantOnOthersDatabase : public GrantTest {
protected:
    void SetUp() override {
        GrantTest::SetUp();
        if (IsSkipped()) return;
        const QString id = QString::number(getpid());
        maker = "zep_hace_" + id;
        database = "zep_ajena_" + id;
        Server(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
        Server(QStringLiteral("DROP ROLE IF EXISTS %1").arg(maker));
        for (const QString& sql : {QStringLiteral("CREATE ROLE %1 LOGIN").arg(maker),
                                   QStringLiteral("CREATE DATABASE %1").arg(database),
                                   QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(database),
                                   QStringLiteral("GRANT CONNECT, CREATE ON DATABASE %1 TO %2").arg(database, maker)})
            ASSERT_EQ(Server(sql), QString()) << sql.toStdString();
        ASSERT_EQ(Server(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(maker), database), QString());
        target = settings.connInfo + " dbname=" + database;
        const Run made = Zepdb({"create", "--pg", target + " user=" + maker});
        ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
    }
    void TearDown() override {
        if (!database.isEmpty()) Server(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        if (!maker.isEmpty()) Server(QStringLiteral("DROP ROLE IF EXISTS %1").arg(maker));
        GrantTest::TearDown();
    }
    // One statement on the server as the test's account, outside a
    // transaction (in `db`, else the server's own database); its refusal.
    QString Server(const QString& sql, const QString& db = QStringLiteral("postgres")) {
        return zeptest::OnServer(settings.connInfo + " dbname=" + db, sql);
    }
    QString maker, database, target;
};

TEST_P(GrantOnOthersDatabase, ARightTheServerDidNotGiveFailsAndNothingIsGiven) {
    if (IsSkipped()) return;
    const Run failed = Zepdb({"grant", "--pg", target + " user=" + maker, luis});
    EXPECT_EQ(failed.exitCode, 1) << failed.out.toStdString();
    EXPECT_TRUE(failed.out.contains(QStringLiteral("the server did not give the rights asked for")))
        << failed.out.toStdString();
    const QString serverAccount = Peek("SELECT current_user");
    EXPECT_TRUE(failed.out.contains(QStringLiteral("\"%1\" database %2 (CONNECT, TEMPORARY), owned by \"%3\"")
                                        .arg(luis, database, serverAccount)))
        << failed.out.toStdString();
    EXPECT_FALSE(failed.out.contains("may work the database")) << failed.out.toStdString();
    EXPECT_EQ(Refs(luis), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, GrantOnOthersDatabase, ServerOnly(), EngineName);

} // namespace
