// What the server lets each account of an organisation's database do, as
// the README makes them: the database's owner (an account that may make
// databases, no superuser), the server's superuser, and clerks' accounts
// with passwords of their own, given their rights by `zepdb grant` and, for
// the one that makes the programs' users, by `zepdb roles`. Every case works
// on a database of its own, made as the owner makes it, and logs in as each
// account with its password.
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

using zeptest::AccountLogin;
using zeptest::AccountPasswordClause;

// A name as the server's statements write it between double quotes.
QString Quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

struct ToolRun {
    int exitCode = -1;
    QString out;
};

ToolRun Zepdb(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(zeptest::BuildFile("db/zepdb"), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "zepdb did not end within a minute";
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The statements of one connection: each one's first value ("" for none or
// a command), or "ERROR: " and the server's words. The session resolves
// names in the server's catalog alone, so that what a case plants where
// other sessions look for names never answers the test itself.
QString Sql(const QString& conninfo, const QStringList& statements) {
    PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        const QString e = QStringLiteral("ERROR: ") + QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        return e;
    }
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    PQclear(PQexec(c, "SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', false)"));
    QString value;
    for (const QString& sql : statements) {
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_TUPLES_OK) {
            value = PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        } else if (st == PGRES_COMMAND_OK) {
            value.clear();
        } else {
            value = QStringLiteral("ERROR: ") + QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
            break;
        }
        PQclear(r);
    }
    PQfinish(c);
    return value;
}
QString Sql(const QString& conninfo, const QString& statement) { return Sql(conninfo, QStringList{statement}); }

// An organisation's database on the tests' server: made by the superuser
// for its owner, its schemas made by the owner with `zepdb create --demo`,
// and the clerks' accounts made as the server's administrator makes them
// (a login with a password). Everything the case made on the server goes at
// its end.
class OrganisationDatabase : public testing::Test {
protected:
    void SetUp() override {
        superuser = QString::fromLocal8Bit(qgetenv("ZEP_PG_CONNINFO"));
        if (superuser.isEmpty()) {
            if (qgetenv("ZEP_REQUIRE_PG") == "1") FAIL() << "ZEP_PG_CONNINFO is not set";
            GTEST_SKIP() << "no PostgreSQL server (ZEP_PG_CONNINFO)";
        }
        server = QString(superuser).remove(QRegularExpression(QStringLiteral("(dbname|user|password)=\\S*"))).simplified();
        id = QString::number(getpid());
        owner = "zep_dueno_" + id;
        database = "zeporg_" + id;
        DropAll();
        MakeAccount(owner, QStringLiteral("CREATEDB"));
        ASSERT_EQ(Server(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(database, owner)), QString());
        const ToolRun made = Zepdb({"create", "--pg", OwnerOf(database), "--demo"});
        ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
    }
    void TearDown() override {
        if (!superuser.isEmpty()) DropAll();
    }

    // One statement on the server's own database as the superuser.
    QString Server(const QString& sql) { return Sql(superuser + " dbname=postgres", sql); }
    // The connection strings of the database (or another) for each account.
    QString OwnerOf(const QString& db) const { return AccountLogin(server + " dbname=" + db, owner); }
    QString SuperuserOf(const QString& db) const { return superuser + " dbname=" + db; }
    QString As(const QString& account, const QString& db = {}) const {
        return AccountLogin(server + " dbname=" + (db.isEmpty() ? database : db), account);
    }
    // A login role of the server with the tests' password, dropped at the
    // case's end.
    void MakeAccount(const QString& name, const QString& attributes = {}) {
        made << name;
        ASSERT_EQ(Server(QStringLiteral("CREATE ROLE %1 LOGIN %2").arg(Quoted(name), attributes) + AccountPasswordClause()),
                  QString())
            << name.toStdString();
    }
    // A further database of the case, dropped at its end.
    void MakeDatabase(const QString& name) {
        databases << name;
        ASSERT_EQ(Server(QStringLiteral("CREATE DATABASE %1 OWNER %2").arg(name, owner)), QString());
        const ToolRun made = Zepdb({"create", "--pg", OwnerOf(name), "--demo"});
        ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
    }
    void DropAll() {
        for (const QString& db : QStringList{database} + databases)
            Server(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Quoted(db)));
        for (const QString& role : made) {
            Server(QStringLiteral("DROP ROLE IF EXISTS %1").arg(Quoted(role)));
        }
        made.clear();
        databases.clear();
    }

    QString superuser, server, id, owner, database;
    QStringList made, databases;
};

// Functions of the names the server's catalog has, each with text
// arguments (a better match for a text value or a quoted literal than the
// catalog's own of types such as name), planted where a session looks for
// names unless it says otherwise: the database's public schema (which its
// owner may write) and the schema named after the owner ("$user"). Each run
// of one counts itself in a sequence (which no rollback takes back) and, run
// by the superuser, makes the owner a superuser.
TEST_F(OrganisationDatabase, NoCommandOfTheToolRunsAFunctionPlantedWhereNamesAreLookedFor) {
    MakeAccount("zep_luis_" + id);
    const QString plant = QStringLiteral(R"(DO $plant$
DECLARE
  f record;
  s text;
BEGIN
  CREATE SEQUENCE public.plantadas;
  GRANT USAGE ON SEQUENCE public.plantadas TO PUBLIC;
  FOR s IN SELECT unnest(ARRAY['public', current_user::text]) LOOP
    FOR f IN
      SELECT DISTINCT ON (p.proname, p.pronargs) p.proname, p.pronargs, p.proretset,
             pg_catalog.format_type(p.prorettype, NULL) AS ret
        FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_type t ON t.oid = p.prorettype
       WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.prokind = 'f' AND p.pronargs BETWEEN 1 AND 4
         AND p.provariadic = 0 AND t.typtype <> 'p' AND t.typtype <> 'c'
         AND NOT (p.proargtypes::oid[] <@ ARRAY['text'::regtype::oid])
       ORDER BY p.proname, p.pronargs, p.oid
    LOOP
      EXECUTE pg_catalog.format(
        'CREATE FUNCTION %I.%I(%s) RETURNS %s%s LANGUAGE plpgsql AS $f$ BEGIN '
        'PERFORM pg_catalog.nextval(''public.plantadas''); '
        'BEGIN EXECUTE ''ALTER ROLE %I SUPERUSER''; EXCEPTION WHEN OTHERS THEN NULL; END; '
        '%s END $f$',
        s, f.proname, pg_catalog.array_to_string(pg_catalog.array_fill('text'::text, ARRAY[f.pronargs]), ', '),
        CASE WHEN f.proretset THEN 'SETOF ' ELSE '' END, f.ret, current_user,
        CASE WHEN f.proretset THEN 'RETURN;' ELSE 'RETURN NULL;' END);
    END LOOP;
  END LOOP;
END $plant$)");
    ASSERT_EQ(Sql(OwnerOf(database), {QStringLiteral("CREATE SCHEMA %1").arg(owner), plant}), QString());
    const QString planted = QStringLiteral("SELECT count(*) FROM pg_proc WHERE pronamespace = 'public'::regnamespace "
                                           "AND proname = 'has_schema_privilege' AND pronargs = 3");
    ASSERT_EQ(Sql(SuperuserOf(database), planted), "1") << "the plants are there";
    const QString runs = QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM public.plantadas");
    const QString isSuper = QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = '%1'").arg(owner);
    // A plant that is run is counted: the count is what a case reads.
    ASSERT_EQ(Sql(As(owner), {"SET search_path = public", "SELECT has_schema_privilege(current_user::text, 'zep', 'USAGE')"}),
              QString());
    ASSERT_EQ(Sql(SuperuserOf(database), runs), "1") << "the count of the plants' runs";

    const QString luis = "zep_luis_" + id;
    const struct {
        const char* who;
        QStringList args;
    } commands[] = {
        {"the owner", {"grant", "--pg", OwnerOf(database), luis}},
        {"the owner", {"upgrade", "--pg", OwnerOf(database)}},
        {"the owner", {"analyze", "--pg", OwnerOf(database)}},
        {"the superuser", {"roles", "--pg", SuperuserOf(database), luis}},
        {"the superuser", {"grant", "--pg", SuperuserOf(database), luis}},
        {"the superuser", {"upgrade", "--pg", SuperuserOf(database)}},
        {"the superuser", {"analyze", "--pg", SuperuserOf(database)}},
        {"the owner", {"roles", "--pg", OwnerOf(database), luis}},   // refused: not the superuser
        {"the owner", {"create", "--pg", OwnerOf(database), "--replace"}},
        {"the superuser", {"create", "--pg", SuperuserOf(database), "--replace", "--demo"}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(std::string(c.who) + ": zepdb " + c.args.value(0).toStdString());
        const ToolRun run = Zepdb(c.args);
        const bool refusedByDesign = c.args.value(0) == u"roles" && QLatin1String(c.who) == QLatin1String("the owner");
        EXPECT_EQ(run.exitCode, refusedByDesign ? 1 : 0) << run.out.toStdString();
        EXPECT_EQ(Sql(SuperuserOf(database), runs), "1") << "a planted function was run\n" << run.out.toStdString();
        EXPECT_EQ(Sql(SuperuserOf(database), isSuper), "f");
    }
}

} // namespace
