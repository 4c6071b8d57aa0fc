// The clerks' accounts' rights on the server, through the database tool the
// administrator runs (`zepdb grant`): given by the owner of the schemas, a
// member of its role or the server's superuser, and read back; refused
// before anything is given to any other account; given to accounts, on a
// database and by an owner whose names the server keeps quoted; and taken by
// `zepdb create --replace` as the tool's own, while a default privilege of
// the site's is refused.
#include "tests/support/TestDb.h"
#include "tests/support/ToolRun.h"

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
        Exec({QStringLiteral("CREATE ROLE %1 LOGIN").arg(luis) + AccountPasswordClause(),
              QStringLiteral("CREATE ROLE %1 LOGIN").arg(pedro) + AccountPasswordClause()});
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

    using Run = ToolRun;
    Run Zepdb(const QStringList& args) { return RunZepdb(args); }
    // `zepdb grant` run with the account `as` ("" for the test's own, the
    // owner of the schemas).
    Run Grant(const QString& as, const QStringList& accounts) {
        return Zepdb(QStringList{"grant", "--pg", as.isEmpty() ? settings.connInfo : AccountLogin(settings.connInfo, as)} +
                     accounts);
    }
    // One value read by the account on a connection of its own (to the
    // test's database, or to `database`), "" for a command done, or the
    // server's refusal.
    QString AsAccount(const QString& account, const char* sql, const QString& database = {}) {
        const QString on = database.isEmpty() ? settings.connInfo : settings.connInfo + " dbname=" + database;
        PGconn* c = PQconnectdb(AccountLogin(on, account).toUtf8().constData());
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

    // One statement on the server as the test's account, outside a
    // transaction (in `db`, else the server's own database); its refusal.
    QString Server(const QString& sql, const QString& db = QStringLiteral("postgres")) {
        return zeptest::OnServer(settings.connInfo + " dbname=" + db, sql);
    }

    QString luis, pedro, owner;
};

QString Quoted(const QString& name) { return QuotedName(name); }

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

// A default privilege the site gave in one of the system's schemas with just
// the rights the grant gives there, and more than the grant gives with them:
// leave to grant them further, or to every account; or the grant's very
// rights, given by another role than the schema's owner (a member of its
// role, whose name the server keeps quoted), which the grant never gives. It
// is the site's: `create --replace`, which would drop it with the schema, is
// refused naming it, and nothing is changed; without it the grant's own go
// with the schemas.
TEST_P(GrantTest, ASitesDefaultPrivilegeWithTheGrantsRightsIsRefusedByReplace) {
    if (IsSkipped()) return;
    const Run granted = Grant({}, {luis});
    ASSERT_EQ(granted.exitCode, 0) << granted.out.toStdString();
    const QString rights = QStringLiteral("DELETE, INSERT, SELECT, UPDATE");   // the grant's on tables
    const QString member = "Jefe-Ops_" + QString::number(getpid());
    Exec({QStringLiteral("DROP ROLE IF EXISTS %1").arg(Quoted(member)),
          QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(Quoted(member), Quoted(owner)) + AccountPasswordClause()});
    const struct {
        const char* what;
        QString forRole, grantee, further;
    } sites[] = {
        {"to grant further", owner, pedro, QStringLiteral(" WITH GRANT OPTION")},
        {"to every account", owner, QStringLiteral("PUBLIC"), QString()},
        {"of a member of the owner's role", member, luis, QString()},
    };
    const QStringList replace{"create", "--pg", settings.connInfo, "--replace"};
    for (const auto& site : sites) {
        SCOPED_TRACE(site.what);
        const QString of = QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE %1 IN SCHEMA zep ").arg(Quoted(site.forRole));
        Exec({of + QStringLiteral("GRANT %1 ON TABLES TO %2%3").arg(rights, site.grantee, site.further)});
        // the site's beside the grant's, in the same schema and of the same kind
        ASSERT_EQ(Peek("SELECT count(DISTINCT (d.oid, x.grantee)) FROM pg_default_acl d, aclexplode(d.defaclacl) x "
                       "WHERE d.defaclnamespace = 'zep'::regnamespace AND d.defaclobjtype = 'r'"),
                  "2");

        const Run refused = Zepdb(replace);
        EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
        EXPECT_TRUE(refused.out.contains(QStringLiteral("objects that this tool did not make would be dropped with its "
                                                        "schemas (default acl for role %1 in schema zep on tables)")
                                             .arg(site.forRole == owner ? owner : Quoted(site.forRole))))
            << refused.out.toStdString();
        EXPECT_EQ(AsAccount(luis, "SELECT count(*) FROM ZEP.QVTPADRE"), "0") << "nothing was changed";
        Exec({of + QStringLiteral("REVOKE %1 ON TABLES FROM %2").arg(rights, site.grantee)});
    }
    Exec({QStringLiteral("DROP ROLE %1").arg(Quoted(member))});
    const Run replaced = Zepdb(replace);
    EXPECT_EQ(replaced.exitCode, 0) << replaced.out.toStdString();
    EXPECT_EQ(Peek("SELECT count(*) FROM pg_default_acl"), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, GrantTest, ServerOnly(), EngineName);

// The database as an installation has it: made by the server's administrator
// (the test's account, a superuser) with no connection for every account,
// owned by an account that is no superuser, which makes its schemas. The
// names of the database and of its owner are ones the server keeps quoted
// (capitals, a hyphen).
class GrantOnOwnersDatabase : public GrantTest {
protected:
    void SetUp() override {
        GrantTest::SetUp();
        if (IsSkipped()) return;
        const QString id = QString::number(getpid());
        dbOwner = "Admin-Caja_" + id;
        database = "Zep-Caja_" + id;
        DropDatabaseAndRoles();
        MakeRole(dbOwner);
        for (const QString& sql :
             {QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(Quoted(database), Quoted(dbOwner)),
              QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(Quoted(database))})
            ASSERT_EQ(Server(sql), QString()) << sql.toStdString();
        const Run made = Zepdb({"create", "--pg", On(dbOwner)});
        ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
        ASSERT_EQ(AsAccount(dbOwner, "SELECT pg_get_userbyid(nspowner) FROM pg_namespace WHERE nspname = 'zep'",
                            database),
                  dbOwner);
    }
    void TearDown() override {
        if (!IsSkipped()) DropDatabaseAndRoles();
        GrantTest::TearDown();
    }
    // The database of the case, as `account`.
    QString On(const QString& account) const { return AccountLogin(settings.connInfo + " dbname=" + database, account); }
    // A login of the server for the case, dropped with its database.
    void MakeRole(const QString& name) {
        roles << name;
        Server(QStringLiteral("DROP ROLE IF EXISTS %1").arg(Quoted(name)));
        ASSERT_EQ(Server(QStringLiteral("CREATE ROLE %1 LOGIN").arg(Quoted(name)) + AccountPasswordClause()), QString())
            << name.toStdString();
    }
    void DropDatabaseAndRoles() {
        Server(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Quoted(database)));
        for (const QString& role : roles) Server(QStringLiteral("DROP ROLE IF EXISTS %1").arg(Quoted(role)));
    }
    // Whether the account may not connect to the database yet.
    bool Refused(const QString& account) {
        return AsAccount(account, "SELECT 1", database).contains("permission denied for database");
    }
    QString dbOwner, database;
    QStringList roles;
};

// Clerks' accounts whose names the server keeps quoted ("Ana-Luis", one of
// capitals only), given the rights on a database and by an owner whose names
// it keeps quoted too: every statement of the grant names each of them as
// the server writes it, and each clerk works the database, what is in it and
// what its owner makes in it after.
TEST_P(GrantOnOwnersDatabase, QuotedNamesOfTheClerksTheDatabaseAndItsOwnerAreGiven) {
    if (IsSkipped()) return;
    const QString id = QString::number(getpid());
    const QStringList clerks{"Ana-Luis_" + id, "Contador" + id};
    for (const QString& clerk : clerks) {
        MakeRole(clerk);
        ASSERT_TRUE(Refused(clerk)) << clerk.toStdString();
    }

    const Run granted = Zepdb(QStringList{"grant", "--pg", On(dbOwner)} + clerks);
    ASSERT_EQ(granted.exitCode, 0) << granted.out.toStdString();
    ASSERT_EQ(AsAccount(dbOwner, "CREATE TABLE zep.k1_despues (n integer)", database), QString());
    for (const QString& clerk : clerks) {
        SCOPED_TRACE(clerk.toStdString());
        EXPECT_TRUE(granted.out.contains(
            QStringLiteral("zepdb: \"%1\" may work the database with the programs' rights").arg(clerk)))
            << granted.out.toStdString();
        EXPECT_EQ(AsAccount(clerk, "SELECT count(*) FROM ZEP.QVTPADRE", database), "0");
        EXPECT_EQ(AsAccount(clerk, "SELECT count(*) FROM zep.k1_despues", database), "0")
            << "the owner's default privileges";
    }
}

// Run by the server's superuser, or by a member of the owning role that has
// its rights: the grant is the owner's as if the owner ran it, and each clerk
// works the database, also what the owner makes in it after.
TEST_P(GrantOnOwnersDatabase, TheServersSuperuserAndAMemberOfTheOwnersRoleGiveIt) {
    if (IsSkipped()) return;
    ASSERT_EQ(Peek("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"), "t")
        << "the test's account is the server's superuser";
    const QString superuser = Peek("SELECT current_user");
    const QString member = "Jefe-Caja_" + QString::number(getpid());
    MakeRole(member);
    ASSERT_EQ(Server(QStringLiteral("GRANT %1 TO %2").arg(Quoted(dbOwner), Quoted(member))), QString());
    const struct {
        const char* by;
        QString runner, clerk;
    } runs[] = {{"the server's superuser", superuser, luis}, {"a member of the owner's role", member, pedro}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.by);
        ASSERT_TRUE(Refused(run.clerk));
        const Run granted = Zepdb({"grant", "--pg", On(run.runner), run.clerk});
        EXPECT_EQ(granted.exitCode, 0) << granted.out.toStdString();
        EXPECT_TRUE(granted.out.contains(
            QStringLiteral("zepdb: \"%1\" may work the database with the programs' rights").arg(run.clerk)))
            << granted.out.toStdString();
        EXPECT_EQ(AsAccount(run.clerk, "SELECT count(*) FROM ZEP.QVTPADRE", database), "0");
    }
    ASSERT_EQ(AsAccount(dbOwner, "CREATE TABLE zep.k1_despues (n integer)", database), QString());
    for (const auto& run : runs)
        EXPECT_EQ(AsAccount(run.clerk, "SELECT count(*) FROM zep.k1_despues", database), "0")
            << run.by << ": the owner's default privileges";
}

INSTANTIATE_TEST_SUITE_P(Engines, GrantOnOwnersDatabase, ServerOnly(), EngineName);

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
        for (const QString& sql : {QStringLiteral("CREATE ROLE %1 LOGIN").arg(maker) + AccountPasswordClause(),
                                   QStringLiteral("CREATE DATABASE %1").arg(database),
                                   QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(database),
                                   QStringLiteral("GRANT CONNECT, CREATE ON DATABASE %1 TO %2").arg(database, maker)})
            ASSERT_EQ(Server(sql), QString()) << sql.toStdString();
        ASSERT_EQ(Server(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(maker), database), QString());
        target = settings.connInfo + " dbname=" + database;
        const Run made = Zepdb({"create", "--pg", AccountLogin(target, maker)});
        ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
    }
    void TearDown() override {
        if (!database.isEmpty()) Server(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        if (!maker.isEmpty()) Server(QStringLiteral("DROP ROLE IF EXISTS %1").arg(maker));
        GrantTest::TearDown();
    }
    QString maker, database, target;
};

TEST_P(GrantOnOthersDatabase, ARightTheServerDidNotGiveFailsAndNothingIsGiven) {
    if (IsSkipped()) return;
    const Run failed = Zepdb({"grant", "--pg", AccountLogin(target, maker), luis});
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
