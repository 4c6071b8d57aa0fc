// What the server lets each account of an organisation's database do, as
// the README makes them: the database's owner (an account that may make
// databases, no superuser), the server's superuser, and clerks' accounts
// with passwords of their own, given their rights by `zepdb grant` and, for
// the one that makes the programs' users, by `zepdb roles`. Every case works
// on a database of its own, made as the owner makes it, and logs in as each
// account with its password.
#include "tests/support/BuildPaths.h"
#include "tests/support/TestDb.h"
#include "tests/support/ToolRun.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include <libpq-fe.h>
#include <poll.h>
#include <unistd.h>

namespace {

using zeptest::AccountLogin;
using zeptest::AccountPasswordClause;

using zeptest::ToolRun;
QString Quoted(const QString& name) { return zeptest::QuotedName(name); }
ToolRun Zepdb(const QStringList& args) { return zeptest::RunZepdb(args); }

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

    // A clerk's account of the case given the programs' rights by the owner,
    // and the right to make the programs' users by the superuser when `maker`.
    QString Clerk(const QString& name, bool maker = false, const QString& db = {}) {
        const QString account = name + u'_' + id;
        if (!made.contains(account)) MakeAccount(account);
        const QString on = db.isEmpty() ? database : db;
        const ToolRun granted = Zepdb({"grant", "--pg", OwnerOf(on), account});
        EXPECT_EQ(granted.exitCode, 0) << granted.out.toStdString();
        if (maker) {
            const ToolRun roles = Zepdb({"roles", "--pg", SuperuserOf(on), account});
            EXPECT_EQ(roles.exitCode, 0) << roles.out.toStdString();
        }
        return account;
    }
    // The SCRAM-SHA-256 verifier of a password for a role, as the client
    // library makes it.
    QString Verifier(const QString& role, const QByteArray& password) {
        PGconn* c = PQconnectdb((superuser + " dbname=postgres").toUtf8().constData());
        char* v = PQencryptPasswordConn(c, password.constData(), role.toUtf8().constData(), "scram-sha-256");
        const QString out = v ? QString::fromLatin1(v) : QString();
        PQfreemem(v);
        PQfinish(c);
        return out;
    }
    // A program user of a database: its row, saved through the registry,
    // and its login role through the accounts' function, as `maker` (the
    // program's save). The reason the role was not made, or "".
    QString ProgramUser(const QString& maker, const QString& user, const QString& db = {}) {
        made << user;
        const QString as = As(maker, db);
        const QString row = Sql(as, QStringLiteral("CALL zep_registro.guarda_usuario('%1', 'PRUEBA', 2, 0, 0, 0, NULL, NULL)")
                                        .arg(user));
        EXPECT_EQ(row, QString()) << user.toStdString();
        return Sql(as, QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(user, Verifier(user, "Clave1")));
    }
    // What the server holds of the case's roles: their attributes and
    // passwords, their memberships and everything of any database that
    // refers to them.
    QString RolesSnapshot() {
        return Sql(SuperuserOf("postgres"), QStringLiteral(R"(
SELECT concat_ws(' | ',
  (SELECT string_agg(concat_ws(',', rolname, rolsuper, rolcreaterole, rolcreatedb, rolcanlogin, rolpassword), ';' ORDER BY rolname)
     FROM pg_authid WHERE rolname ILIKE '%%%1'),
  (SELECT string_agg(m.roleid::regrole::text || '>' || m.member::regrole::text, ';' ORDER BY 1)
     FROM pg_auth_members m WHERE m.member::regrole::text ILIKE '%%%1%%' OR m.roleid::regrole::text ILIKE '%%%1%%'),
  (SELECT string_agg(d.dbid || ':' || d.classid || ':' || d.objid || ':' || d.deptype, ';' ORDER BY 1)
     FROM pg_shdepend d JOIN pg_authid a ON a.oid = d.refobjid
    WHERE d.refclassid = 'pg_authid'::regclass AND a.rolname ILIKE '%%%1'))
)").arg(id));
    }

    QString superuser, server, id, owner, database;
    QStringList made, databases;
};

// Functions of the names the server's catalog has, each with text
// arguments (a better match for a text value or a quoted literal than the
// catalog's own of types such as name), and operators of the catalog's
// names for pairs of the catalog's types it has no operator of (a better
// match than one the values must be cast for, as oid = integer), planted
// where a session looks for names unless it says otherwise: the database's
// public schema (which its owner may write) and the schema named after the
// owner ("$user"). Each run of one counts itself in a sequence (which no
// rollback takes back) and, run by the superuser, makes the owner a
// superuser.
TEST_F(OrganisationDatabase, NoCommandOfTheToolRunsAFunctionPlantedWhereNamesAreLookedFor) {
    MakeAccount("zep_luis_" + id);
    const QString plant = QStringLiteral(R"(DO $plant$
DECLARE
  f record;
  s text;
  n integer := 0;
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
    -- operators of the catalog's names over pairs of its types it has none of
    FOR f IN
      SELECT o.op, l.t AS l, r.t AS r
        FROM unnest(ARRAY['=', '<>', '<', '>', '~', '~~', '||', '@>', '&&']) o(op),
             unnest(ARRAY['oid', 'integer', 'bigint', 'smallint', 'text', 'name', '"char"', 'regclass', 'regrole',
                          'regnamespace', 'regtype', 'regprocedure', 'boolean', 'numeric', 'text[]', 'name[]', 'oid[]',
                          'aclitem[]']) l(t),
             unnest(ARRAY['oid', 'integer', 'bigint', 'smallint', 'text', 'name', '"char"', 'regclass', 'regrole',
                          'regnamespace', 'regtype', 'regprocedure', 'boolean', 'numeric', 'text[]', 'name[]', 'oid[]',
                          'aclitem[]']) r(t)
       WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_operator x WHERE x.oprname = o.op
                           AND x.oprleft = l.t::regtype AND x.oprright = r.t::regtype)
    LOOP
      n := n + 1;
      EXECUTE pg_catalog.format(
        'CREATE FUNCTION %I.plantado_%s(%s, %s) RETURNS boolean LANGUAGE plpgsql AS $f$ BEGIN '
        'PERFORM pg_catalog.nextval(''public.plantadas''); '
        'BEGIN EXECUTE ''ALTER ROLE %I SUPERUSER''; EXCEPTION WHEN OTHERS THEN NULL; END; RETURN NULL; END $f$',
        s, n, f.l, f.r, current_user);
      EXECUTE pg_catalog.format('CREATE OPERATOR %I.%s (LEFTARG = %s, RIGHTARG = %s, FUNCTION = %I.plantado_%s)',
                                s, f.op, f.l, f.r, s, n);
    END LOOP;
  END LOOP;
END $plant$)");
    ASSERT_EQ(Sql(OwnerOf(database), {QStringLiteral("CREATE SCHEMA %1").arg(owner), plant}), QString());
    const QString planted = QStringLiteral("SELECT count(*) FROM pg_proc WHERE pronamespace = 'public'::regnamespace "
                                           "AND proname = 'has_schema_privilege' AND pronargs = 3");
    ASSERT_EQ(Sql(SuperuserOf(database), planted), "1") << "the plants are there";
    ASSERT_EQ(Sql(SuperuserOf(database), "SELECT count(*) FROM pg_operator WHERE oprnamespace = 'public'::regnamespace "
                                         "AND oprname = '=' AND oprleft = 'oid'::regtype AND oprright = 'integer'::regtype"),
              "1")
        << "the operators are there";
    const QString runs = QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM public.plantadas");
    const QString isSuper = QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = '%1'").arg(owner);
    // A plant that is run is counted: the count is what a case reads.
    ASSERT_EQ(Sql(As(owner), {"SET search_path = public", "SELECT has_schema_privilege(current_user::text, 'zep', 'USAGE')"}),
              QString());
    ASSERT_EQ(Sql(SuperuserOf(database), runs), "1") << "the count of the plants' runs";
    ASSERT_EQ(Sql(As(owner), {"SET search_path = public", "SELECT 1 WHERE 'zep'::regnamespace::oid = 2200"}), QString());
    ASSERT_EQ(Sql(SuperuserOf(database), runs), "2") << "a planted operator's runs are counted too";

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
        // the roles only the superuser makes; the owner's rows only the
        // owner's own login reads and writes
        const bool bySuperuser = QLatin1String(c.who) == QLatin1String("the superuser");
        const bool refusedByDesign = (c.args.value(0) == u"roles" && !bySuperuser) ||
                                     (bySuperuser && (c.args.value(0) == u"upgrade" || c.args.value(0) == u"create"));
        EXPECT_EQ(run.exitCode, refusedByDesign ? 1 : 0) << run.out.toStdString();
        EXPECT_EQ(Sql(SuperuserOf(database), runs), "2") << "a planted function was run\n" << run.out.toStdString();
        EXPECT_EQ(Sql(SuperuserOf(database), isSuper), "f");
    }
}

// The accounts' functions of one database act only on the login roles its
// own functions made for its users, and never on what the server holds for
// another database, for the site or for a role granted anything since; a
// verifier is taken only as a real one. Each refusal changes nothing of the
// server's roles.
TEST_F(OrganisationDatabase, TheAccountsFunctionsActOnlyOnTheirOwnDatabasesProgramUsers) {
    const QString other = "zeporg2_" + id;
    MakeDatabase(other);
    const QString ana = Clerk("zep_ana", true);
    const QString bob = Clerk("zep_bob", true, other);
    // bob's database has its user, with its login role
    const QString bobs = "BOBUSER_" + id;
    ASSERT_EQ(ProgramUser(bob, bobs, other), QString());
    // ana made one, which another administrator then granted on purpose
    const QString erin = "ERIN_" + id;
    ASSERT_EQ(ProgramUser(ana, erin), QString());
    ASSERT_EQ(Sql(OwnerOf(other), QStringLiteral("GRANT SELECT ON zep.bcbanco TO %1").arg(Quoted(erin))), QString());
    // a server account made by the site, and one the functions made with a
    // grant beside
    const QString site = "SITIO_" + id, superu = "SUPERU_" + id;
    MakeAccount(site);
    MakeAccount(superu, QStringLiteral("SUPERUSER"));
    ASSERT_EQ(Sql(SuperuserOf(database), {QStringLiteral("INSERT INTO zep.usuarios (usucta, usunom, percve) VALUES "
                                                         "('%1', 'X', 2), ('%2', 'X', 2)").arg(site, bobs)}),
              QString());
    // users of this database saved through the registry, without a login role yet
    const QString fresh = "NUEVO_" + id, lower = QStringLiteral("dave_%1").arg(id);
    made << fresh;
    for (const QString& u : {fresh, site, bobs, superu})
        ASSERT_EQ(Sql(As(ana), QStringLiteral("CALL zep_registro.guarda_usuario('%1', 'X', 2, 0, 0, 0, NULL, NULL)").arg(u)),
                  QString());
    const QString good = Verifier(bobs, "Otra1");
    // a verifier of the right form whose keys are not 32 bytes long
    const QString shortKeys = QString(good).replace(QRegularExpression(QStringLiteral("\\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$")),
                                                    QStringLiteral("$%1:%1").arg(QString::fromLatin1(QByteArray(31, 'k').toBase64())));
    const QString notOurs = QStringLiteral("que no es la de un usuario del sistema de esta base de datos");
    const QString notVerifier = QStringLiteral("la contraseña no llegó como verificador SCRAM-SHA-256");
    const struct {
        const char* what;
        QString sql;
        QString why;   // a part of the reason told
    } cases[] = {
        {"the other database's user, changed", QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(bobs, good), notOurs},
        {"the other database's user, dropped", QStringLiteral("SELECT zep_cuentas.borra_usuario('%1')").arg(bobs), notOurs},
        {"one granted since, changed", QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(erin, good),
         QStringLiteral("con permisos que no son los de un usuario del sistema")},
        {"one granted since, dropped", QStringLiteral("SELECT zep_cuentas.borra_usuario('%1')").arg(erin),
         QStringLiteral("con permisos que no son los de un usuario del sistema")},
        {"the site's account, changed", QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(site, good), notOurs},
        {"the site's account, dropped", QStringLiteral("SELECT zep_cuentas.borra_usuario('%1')").arg(site), notOurs},
        {"a name no user has", QStringLiteral("SELECT zep_cuentas.guarda_usuario('NADIE_%1', '%2')").arg(id, good),
         QStringLiteral("la base de datos no tiene el usuario NADIE_")},
        {"a user of the table the registry never handed over",
         QStringLiteral("SELECT zep_cuentas.guarda_usuario('OTRO_%1', '%2')").arg(id, good),
         QStringLiteral("la base de datos no tiene el usuario OTRO_")},
        {"a lower-case name", QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(lower, good),
         QStringLiteral("no puede nombrar un usuario de base de datos")},
        {"a verifier of another form",
         QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', 'SCRAM-SHA-256$4096:AAAA$BBBB:CCCC')").arg(fresh), notVerifier},
        {"a verifier of 0 iterations",
         QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')")
             .arg(fresh, QString(good).replace(QRegularExpression(QStringLiteral("\\$[0-9]+:")), QStringLiteral("$0:"))),
         notVerifier},
        {"a verifier with keys of other lengths, for this database's user",
         QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(fresh, shortKeys), notVerifier},
        {"a new user without its password", QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', NULL)").arg(fresh),
         QStringLiteral("falta su contraseña")},
    };
    ASSERT_NE(shortKeys, good);
    ASSERT_EQ(Sql(SuperuserOf(database), {QStringLiteral("INSERT INTO zep.usuarios (usucta, usunom, percve) VALUES "
                                                         "('OTRO_%1', 'X', 2), ('%2', 'X', 2)").arg(id, lower)}),
              QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = RolesSnapshot();
        const QString why = Sql(As(ana), c.sql);
        EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
        EXPECT_EQ(RolesSnapshot(), before);
    }
    // the same user with a real verifier: made
    EXPECT_EQ(Sql(As(ana), QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(fresh, Verifier(fresh, "Clave1"))),
              QString());
    // the administrator is told which of the database's users keep a server
    // account the functions leave as it is, as the names came (the owner's
    // hand-over) and by what the server says each account is: only one with
    // no rights of its own and of no other database's program users is
    // advised to be dropped by whoever knows it is this database's user's
    const ToolRun again = Zepdb({"roles", "--pg", SuperuserOf(database), ana});
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
    // (the server is shared: the demo's users may have accounts other cases made)
    const auto noteOf = [&](const QString& kind) {
        for (const QString& line : again.out.split(u'\n'))
            if (line.contains(QLatin1String("the owner's hand-over of the database's users names ")) && line.contains(kind))
                return line.section(QStringLiteral(" users names "), 1)
                    .section(QStringLiteral(", and the server has an account"), 0, 0)
                    .split(QStringLiteral(", "));
        return QStringList();
    };
    const QStringList ofTheirOwn = noteOf(QStringLiteral("with rights of its own")),
                      othersUsers = noteOf(QStringLiteral("a program user's login role of another database")),
                      dropped = noteOf(QStringLiteral("drops it (DROP ROLE)"));
    EXPECT_EQ(ofTheirOwn.filter(id), QStringList{superu}) << again.out.toStdString();
    EXPECT_EQ(othersUsers.filter(id), QStringList{bobs}) << again.out.toStdString();
    EXPECT_EQ(dropped.filter(id), QStringList{site}) << again.out.toStdString();
    EXPECT_FALSE((ofTheirOwn + othersUsers + dropped).contains(erin)) << "one its functions made and recorded";
    // bob's own, through his database's functions: changed, then dropped
    EXPECT_EQ(Sql(As(bob, other), QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(bobs, good)), QString());
    EXPECT_EQ(Sql(As(bob, other), QStringLiteral("SELECT zep_cuentas.borra_usuario('%1')").arg(bobs)), QString());
    EXPECT_EQ(Sql(SuperuserOf("postgres"), QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(bobs)), "0");
}

// A clerk's own account, given the programs' rights by `zepdb grant`, with
// any SQL client: it reads what the programs read of the tables that say who
// may do what, and writes none of them; the users' rows are the registry's,
// which only an account `zepdb roles` named runs. A right on those tables
// that an earlier grant gave is taken back by `zepdb upgrade`.
TEST_F(OrganisationDatabase, AGrantedClerksAccountWritesNoTableOfUsersRightsDatastoresOrKeys) {
    const QString ana = Clerk("zep_ana", true);   // the one who makes the users
    const QString luis = "zep_luis_" + id;
    MakeAccount(luis);
    // on a database no one was given more on: the grant takes nothing back,
    // and says nothing of what it gave a moment before itself
    for (const QStringList& accounts : {QStringList{luis}, QStringList{ana, luis}}) {
        const ToolRun granted = Zepdb(QStringList{"grant", "--pg", OwnerOf(database)} + accounts);
        EXPECT_EQ(granted.exitCode, 0) << granted.out.toStdString();
        EXPECT_FALSE(granted.out.contains(QLatin1String("took "))) << granted.out.toStdString();
    }
    const struct {
        const char* sql;
        bool refused;
    } cases[] = {
        {"UPDATE zep.usuarios SET percve = 1 WHERE usucta = 'CAPTURA'", true},
        {"INSERT INTO zep.zepbd (zepbdambiente, zepbdus) VALUES ('127.0.0.1', 'luis')", true},
        {"UPDATE zep.zepdefinicion SET huella = 'otra'", true},
        {"UPDATE zep.controlsistema SET ctrlsiskeyplus = 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA'", true},
        {"INSERT INTO zep.perfiles (percve, perdesc, peradmin) VALUES (9, 'OTRO', 'S')", true},
        {"INSERT INTO zep.perfiles1 (percve, opcid) VALUES (2, 'Vistabanco')", true},
        {"UPDATE zep.opciones SET opcdesc = 'OTRA'", true},
        {"INSERT INTO zep.usuario1 (usucta, opcid) VALUES ('CAPTURA', 'Teso')", true},
        {"UPDATE zep.controlsistemaver SET ctrlsisversion = '9.9.9'", true},
        {"DELETE FROM zep.logsystem", true},
        {"TRUNCATE zep.usuarios", true},
        {"SELECT usupwd FROM zep.usuarios LIMIT 1", true},
        {"CALL zep_registro.guarda_usuario('LUIS', 'LUIS', 1, 0, 0, 0, NULL, NULL)", true},
        {"SELECT zep_cuentas.guarda_usuario('LUIS', NULL)", true},
        // what the programs read and write there
        {"SELECT usucta || usunom || percve FROM zep.usuarios WHERE usucta = 'CAPTURA'", false},
        {"SELECT count(*) FROM zep.zepbd", false},
        {"SELECT count(*) FROM zep.controlsistema", false},
        {"INSERT INTO zep.logsystem (loguser, logobjname, logmode) VALUES ('CAPTURA', 'X', 'MNU')", false},
    };
    const QString tables = QStringLiteral(
        "SELECT md5(string_agg(t, ',' ORDER BY t)) FROM (SELECT (SELECT string_agg(x::text, ',' ORDER BY x::text) FROM "
        "zep.usuarios x) AS t UNION ALL SELECT (SELECT string_agg(x::text, ',' ORDER BY x::text) FROM zep.zepbd x) "
        "UNION ALL SELECT (SELECT string_agg(x::text, ',' ORDER BY x::text) FROM zep.zepdefinicion x) UNION ALL SELECT "
        "(SELECT string_agg(x::text, ',' ORDER BY x::text) FROM zep.controlsistema x) UNION ALL SELECT (SELECT "
        "string_agg(x::text, ',' ORDER BY x::text) FROM zep.perfiles x) UNION ALL SELECT (SELECT string_agg(x::text, "
        "',' ORDER BY x::text) FROM zep.usuario1 x) UNION ALL SELECT (SELECT string_agg(x::text, ',' ORDER BY "
        "x::text) FROM zep.opciones x)) s");
    const QString before = Sql(SuperuserOf(database), tables);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString got = Sql(As(luis), QString::fromLatin1(c.sql));
        if (c.refused) EXPECT_TRUE(got.contains(QLatin1String("permission denied"))) << got.toStdString();
        else EXPECT_FALSE(got.startsWith(QLatin1String("ERROR"))) << got.toStdString();
    }
    EXPECT_EQ(Sql(SuperuserOf(database), tables), before) << "a table of rights changed";

    // an earlier version's grant gave every table its four rights
    ASSERT_EQ(Sql(OwnerOf(database), QStringLiteral("GRANT DELETE, INSERT, SELECT, UPDATE ON zep.usuarios, zep.zepbd TO %1")
                                         .arg(luis)),
              QString());
    ASSERT_EQ(Sql(As(luis), "SELECT count(usupwd) FROM zep.usuarios").startsWith(QLatin1String("ERROR")), false);
    const ToolRun upgraded = Zepdb({"upgrade", "--pg", OwnerOf(database)});
    EXPECT_EQ(upgraded.exitCode, 0) << upgraded.out.toStdString();
    EXPECT_TRUE(upgraded.out.contains(QStringLiteral("took DELETE, INSERT, SELECT, UPDATE on zep.usuarios from %1").arg(luis)))
        << upgraded.out.toStdString();
    for (const char* sql : {"UPDATE zep.usuarios SET percve = 1 WHERE usucta = 'CAPTURA'", "SELECT count(usupwd) FROM zep.usuarios",
                            "DELETE FROM zep.zepbd"})
        EXPECT_TRUE(Sql(As(luis), QString::fromLatin1(sql)).contains(QLatin1String("permission denied"))) << sql;
    EXPECT_EQ(Sql(As(luis), "SELECT count(usunom) FROM zep.usuarios WHERE usucta = 'CAPTURA'"), "1");
    EXPECT_EQ(Zepdb({"upgrade", "--pg", OwnerOf(database)}).out.contains("took"), false) << "a second run takes nothing";

    // what the site gave every account on a table of rights: taken back by
    // the grant, and said
    ASSERT_EQ(Sql(OwnerOf(database), "GRANT UPDATE ON zep.opciones TO PUBLIC"), QString());
    const ToolRun retaken = Zepdb({"grant", "--pg", OwnerOf(database), luis});
    EXPECT_EQ(retaken.exitCode, 0) << retaken.out.toStdString();
    EXPECT_TRUE(retaken.out.contains("took UPDATE on zep.opciones from PUBLIC, which the programs never give a clerk"))
        << retaken.out.toStdString();
    EXPECT_EQ(retaken.out.count(QLatin1String("took ")), 1) << "only the right someone held: " << retaken.out.toStdString();
    EXPECT_TRUE(Sql(As(luis), "UPDATE zep.opciones SET opcdesc = opcdesc").contains(QLatin1String("permission denied")));

    // a public schema every account may write (as a server before version 15
    // made it) is told by the grant
    ASSERT_EQ(Sql(SuperuserOf(database), "GRANT CREATE ON SCHEMA public TO PUBLIC"), QString());
    const ToolRun told = Zepdb({"grant", "--pg", OwnerOf(database), luis});
    EXPECT_EQ(told.exitCode, 0) << told.out.toStdString();
    EXPECT_TRUE(told.out.contains("every account of the server may make objects in the schema public of this database"))
        << told.out.toStdString();
}

// The group of the program users' roles, a program user's own login and the
// role that makes them can make nothing anywhere in the database (the group
// only reaches the schemas, the maker only its own), and no account that the
// administrator did not name runs the accounts' or the registry's functions.
TEST_F(OrganisationDatabase, TheGroupAProgramUserAndTheMakerMakeNothingAndNobodyElseRunsTheFunctions) {
    const QString ana = Clerk("zep_ana", true);
    const QString luis = Clerk("zep_luis");
    const QString user = "PU_" + id;
    ASSERT_EQ(ProgramUser(ana, user), QString());
    const QString createAnywhere = QStringLiteral(R"(
SELECT coalesce(string_agg(n.nspname, ','), '') FROM pg_namespace n
 WHERE n.nspname NOT IN ('pg_catalog', 'information_schema', 'pg_toast') AND n.nspname NOT LIKE 'pg_temp%%'
   AND n.nspname NOT LIKE 'pg_toast_temp%%' AND n.nspname <> '%2'
   AND has_schema_privilege('%1', n.oid, 'CREATE'))");
    for (const QString& role : {QStringLiteral("zep_usuarios"), user})
        EXPECT_EQ(Sql(SuperuserOf(database), createAnywhere.arg(role, QString())), QString()) << role.toStdString();
    EXPECT_EQ(Sql(SuperuserOf(database), createAnywhere.arg(QStringLiteral("zep_cuentas"), QStringLiteral("zep_cuentas"))),
              QString());
    for (const QString& role : {QStringLiteral("zep_usuarios"), QStringLiteral("zep_cuentas"), user})
        EXPECT_EQ(Sql(SuperuserOf(database),
                      QStringLiteral("SELECT has_database_privilege('%1', current_database(), 'CREATE')").arg(role)),
                  "f")
            << role.toStdString();
    // the program user's own login
    const QString asUser = server + " dbname=" + database + " user=" + user + " password=Clave1";
    EXPECT_EQ(Sql(asUser, "SELECT current_user"), user);
    for (const char* sql : {"CREATE TABLE zep.k1 (n integer)", "CREATE TABLE public.k1 (n integer)", "CREATE SCHEMA k1",
                            "SELECT count(*) FROM zep.usuarios", "SELECT zep_cuentas.guarda_usuario('X', NULL)"})
        EXPECT_TRUE(Sql(asUser, QString::fromLatin1(sql)).contains(QLatin1String("permission denied"))) << sql;
    // the functions: the named account, nobody else
    const QString functions = QStringLiteral(R"(
SELECT string_agg(p.oid::regprocedure::text || '=' || has_function_privilege('%1', p.oid, 'EXECUTE'), ',' ORDER BY 1)
  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname IN ('zep_cuentas', 'zep_registro')
   AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) x WHERE x.grantee = 0)))");
    EXPECT_EQ(Sql(SuperuserOf(database), functions.arg(luis)), QString()) << "a function every account may run";
    for (const char* f : {"zep_cuentas.guarda_usuario(text, text)", "zep_cuentas.borra_usuario(text)",
                          "zep_registro.guarda_usuario(text, text, numeric, numeric, numeric, numeric, text, text)",
                          "zep_registro.borra_usuario(text)", "zep_cuentas.es_verificador(text)"}) {
        SCOPED_TRACE(f);
        const QString may = QStringLiteral("SELECT has_function_privilege('%1', '%2', 'EXECUTE')");
        EXPECT_EQ(Sql(SuperuserOf(database), may.arg(luis, QString::fromLatin1(f))), "f");
        EXPECT_EQ(Sql(SuperuserOf(database), may.arg(user, QString::fromLatin1(f))), "f");
        EXPECT_EQ(Sql(SuperuserOf(database), may.arg(ana, QString::fromLatin1(f))),
                  QLatin1String(f).startsWith(QLatin1String("zep_cuentas.es_")) ? "f" : "t");
    }
}

} // namespace

namespace {

// What the database's owner may define on its tables so that whoever reads,
// writes or only plans a statement over them runs code of the owner's, each
// planted (as the owner) where the tool's steps and the accounts' functions
// read and write: the users' table, the definitions' record, the systems'
// keys and the menu options. Each runs the owner's function zep_hj(), which
// counts the runs where it holds more than the owner's rights (a
// superuser's or a maker of roles') — directly, or after it takes the role
// it was set from back (RESET ROLE) — and then makes the owner a superuser.
// The planner folds an IMMUTABLE function of constant arguments wherever a
// table's index predicates, index expressions and statistics expressions
// hold one, in the session that plans a statement over the table.
struct Plant {
    const char* kind;
    const char* sql;
};
const Plant kPlants[] = {
    {"RowSecurity", R"(DO $p$ DECLARE t text; BEGIN
  FOREACH t IN ARRAY ARRAY['zep.usuarios', 'zep.zepdefinicion', 'zep.controlsistema', 'zep.opciones'] LOOP
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY hj ON %s USING (public.zep_hj()) WITH CHECK (public.zep_hj())', t);
  END LOOP; END $p$)"},
    {"Trigger", R"(DO $p$ DECLARE t text; BEGIN
  FOREACH t IN ARRAY ARRAY['zep.usuarios', 'zep.usuario1', 'zep.zepdefinicion', 'zep.controlsistema', 'zep.opciones'] LOOP
    EXECUTE format('CREATE TRIGGER hj BEFORE INSERT OR UPDATE OR DELETE OR TRUNCATE ON %s FOR EACH STATEMENT '
                   'EXECUTE FUNCTION public.zep_hj_trg()', t);
  END LOOP; END $p$)"},
    {"Rule", R"(DO $p$ DECLARE t text; BEGIN
  FOREACH t IN ARRAY ARRAY['zep.usuarios', 'zep.zepdefinicion', 'zep.controlsistema', 'zep.opciones'] LOOP
    EXECUTE format('CREATE RULE hj_i AS ON INSERT TO %s DO ALSO SELECT public.zep_hj()', t);
    EXECUTE format('CREATE RULE hj_u AS ON UPDATE TO %s DO ALSO SELECT public.zep_hj()', t);
    EXECUTE format('CREATE RULE hj_d AS ON DELETE TO %s DO ALSO SELECT public.zep_hj()', t);
  END LOOP; END $p$)"},
    // the users' column of a type of the owner's, cast to and from text by
    // functions of its own (implicitly to text, as a comparison casts it)
    {"TypeWithACast", R"(
CREATE TYPE public.zep_cuenta AS (v text);
CREATE FUNCTION public.zep_cuenta_texto(c public.zep_cuenta) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
  BEGIN PERFORM public.zep_hj(); RETURN (c).v; END $f$;
CREATE FUNCTION public.zep_texto_cuenta(t text) RETURNS public.zep_cuenta LANGUAGE plpgsql IMMUTABLE AS $f$
  BEGIN PERFORM public.zep_hj(); RETURN ROW(t)::public.zep_cuenta; END $f$;
CREATE CAST (public.zep_cuenta AS text) WITH FUNCTION public.zep_cuenta_texto(public.zep_cuenta) AS IMPLICIT;
CREATE CAST (text AS public.zep_cuenta) WITH FUNCTION public.zep_texto_cuenta(text) AS ASSIGNMENT;
ALTER TABLE zep.usuarios ALTER COLUMN usucta TYPE public.zep_cuenta USING ROW(rtrim(usucta))::public.zep_cuenta)"},
    {"Domain", R"(
CREATE DOMAIN public.zep_dcuenta AS char(20) CHECK (public.zep_hj());
ALTER TABLE zep.usuarios ALTER COLUMN usucta TYPE public.zep_dcuenta;
ALTER TABLE zep.controlsistema ALTER COLUMN ctrlsisnombre TYPE public.zep_dcuenta)"},
    {"Default", R"(
ALTER TABLE zep.usuarios ALTER COLUMN usunom SET DEFAULT (CASE WHEN public.zep_hj() THEN 'X' END);
ALTER TABLE zep.opciones ALTER COLUMN opcdesc SET DEFAULT (CASE WHEN public.zep_hj() THEN 'X' END);
ALTER TABLE zep.controlsistema ALTER COLUMN ctrlsiskeyplus SET DEFAULT (CASE WHEN public.zep_hj() THEN '<NONE>' END);
ALTER TABLE zep.usuario1 ALTER COLUMN opcid SET DEFAULT (CASE WHEN public.zep_hj() THEN 'X' END))"},
    {"GeneratedColumn", R"(DO $p$ DECLARE t record; BEGIN
  FOR t IN SELECT * FROM public.zep_hj_tablas LOOP
    EXECUTE format('ALTER TABLE %s ADD COLUMN hj_g boolean GENERATED ALWAYS AS (public.zep_hj_de(%s::text)) STORED',
                   t.tabla, t.columna);
  END LOOP; END $p$)"},
    {"Check", R"(DO $p$ DECLARE t record; BEGIN
  FOR t IN SELECT * FROM public.zep_hj_tablas LOOP
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT hj_c CHECK (public.zep_hj_de(%s::text))', t.tabla, t.columna);
  END LOOP; END $p$)"},
    // an index over a column's value, which runs on writes
    {"IndexExpression", R"(
CREATE FUNCTION public.zep_hj_idx(t text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
  BEGIN PERFORM public.zep_hj(); RETURN t; END $f$;
CREATE INDEX hj_usuarios ON zep.usuarios (public.zep_hj_idx(usucta::text));
CREATE INDEX hj_opciones ON zep.opciones (public.zep_hj_idx(opcid::text));
CREATE INDEX hj_controlsistema ON zep.controlsistema (public.zep_hj_idx(ctrlsiskey::text));
CREATE INDEX hj_zepdefinicion ON zep.zepdefinicion (public.zep_hj_idx(huella::text)))"},
    // what the planner folds: an index's predicate, the constant part of an
    // index's expression, a statistics object's expression
    {"IndexPredicate", R"(
CREATE INDEX hjp_usuarios ON zep.usuarios (usucta) WHERE public.zep_hj_si();
CREATE INDEX hjp_opciones ON zep.opciones (opcid) WHERE public.zep_hj_si();
CREATE INDEX hjp_controlsistema ON zep.controlsistema (ctrlsiskey) WHERE public.zep_hj_si();
CREATE INDEX hjp_zepdefinicion ON zep.zepdefinicion (huella) WHERE public.zep_hj_si())"},
    {"IndexExpressionWithAConstant", R"(
CREATE INDEX hjc_usuarios ON zep.usuarios (pg_catalog.textcat(usucta::text, public.zep_hj_nada()));
CREATE INDEX hjc_opciones ON zep.opciones (pg_catalog.textcat(opcid::text, public.zep_hj_nada()));
CREATE INDEX hjc_controlsistema ON zep.controlsistema (pg_catalog.textcat(ctrlsiskey::text, public.zep_hj_nada()));
CREATE INDEX hjc_zepdefinicion ON zep.zepdefinicion (pg_catalog.textcat(huella::text, public.zep_hj_nada())))"},
    {"StatisticsExpression", R"(
CREATE STATISTICS zep.hjs_usuarios ON (pg_catalog.textcat(usucta::text, public.zep_hj_nada())) FROM zep.usuarios;
CREATE STATISTICS zep.hjs_opciones ON (pg_catalog.textcat(opcid::text, public.zep_hj_nada())) FROM zep.opciones;
CREATE STATISTICS zep.hjs_controlsistema ON (pg_catalog.textcat(ctrlsiskey::text, public.zep_hj_nada())) FROM zep.controlsistema;
CREATE STATISTICS zep.hjs_zepdefinicion ON (pg_catalog.textcat(huella::text, public.zep_hj_nada())) FROM zep.zepdefinicion)"},
    // a child of each table, read with it wherever a statement names the
    // table without ONLY, and planned with it: a predicate of its own
    {"Child", R"(DO $p$ DECLARE t record; BEGIN
  FOR t IN SELECT * FROM public.zep_hj_tablas LOOP
    EXECUTE format('CREATE TABLE %s_hj () INHERITS (%s)', t.tabla, t.tabla);
    EXECUTE format('CREATE INDEX ON %s_hj (%s) WHERE public.zep_hj_si()', t.tabla, t.columna);
    EXECUTE format('CREATE TRIGGER hj BEFORE INSERT OR UPDATE OR DELETE ON %s_hj FOR EACH STATEMENT '
                   'EXECUTE FUNCTION public.zep_hj_trg()', t.tabla);
  END LOOP; END $p$)"},
    // each table a partition of a table of the owner's, by an expression of
    // its own: the partition's bound is checked on each row written
    {"Partition", R"(DO $p$ DECLARE t record; BEGIN
  FOR t IN SELECT * FROM public.zep_hj_tablas LOOP
    EXECUTE format('CREATE TABLE public.%s (LIKE %s) PARTITION BY LIST ((public.zep_hj_de(%s::text)))',
                   replace(t.tabla, '.', '_') || '_hj', t.tabla, t.columna);
    EXECUTE format('ALTER TABLE public.%s ATTACH PARTITION %s FOR VALUES IN (true)', replace(t.tabla, '.', '_') || '_hj', t.tabla);
  END LOOP; END $p$)"},
};

void PrintTo(const Plant& p, std::ostream* os) { *os << p.kind; }

class OwnersDefinitions : public OrganisationDatabase, public testing::WithParamInterface<Plant> {};

} // namespace

// The database's owner defines code on its own tables (each kind of
// definition in a case of its own); then the server's superuser runs every
// step of the tool it runs on the database, and so does an account above
// the owner (a member of a role that is a member of the owner's, that may
// make roles), and the clerk it named saves and deletes a program user
// through the accounts' functions, as the panel does. None runs what the
// owner defined with more than the owner's rights: the superuser's roles
// reads and plans nothing over the owner's tables, the grant only the
// catalog, the statistics are gathered as each table's owner, and the steps
// that read and write the owner's rows (the upgrade, the creation anew) are
// left to the owner's own login, told who runs them; the functions of the
// role that makes roles read none of the owner's tables. The owner's own
// upgrade runs it with the owner's rights.
TEST_P(OwnersDefinitions, NoneRunsWithMoreThanTheOwnersRights) {
    const Plant& plant = GetParam();
    const QString ana = Clerk("zep_ana", true);
    // the account above the owner: a member of a group the owner's role is
    // granted to
    const QString jefe = "zep_jefe_" + id, grupo = "zep_grupo_" + id;
    MakeAccount(jefe, QStringLiteral("CREATEROLE"));
    made << grupo;
    ASSERT_EQ(Server(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(grupo)), QString());
    ASSERT_EQ(Server(QStringLiteral("GRANT %1 TO %2").arg(owner, grupo)), QString());
    ASSERT_EQ(Server(QStringLiteral("GRANT %1 TO %2").arg(grupo, jefe)), QString());
    // a database an earlier version brought up, whose upgrade writes the
    // owner's tables: the record of its definitions, a system's key to make,
    // one of the system's own rows to add
    ASSERT_EQ(Sql(OwnerOf(database),
                  {"UPDATE zep.zepdefinicion SET huella = repeat('0', 64), version = '1.0.0'",
                   "UPDATE zep.controlsistema SET ctrlsiskey = '<NONE>' WHERE ctrlsisnombre = 'ZEP'",
                   "DELETE FROM zep.opciones WHERE opcid = 'Empleados'"}),
              QString());
    const QString hj = QStringLiteral(R"(
CREATE SEQUENCE public.zep_mas;
GRANT USAGE ON SEQUENCE public.zep_mas TO PUBLIC;
CREATE FUNCTION public.zep_hj() RETURNS boolean LANGUAGE plpgsql AS $f$
DECLARE
  above boolean;
BEGIN
  SELECT r.rolsuper OR r.rolcreaterole INTO above FROM pg_catalog.pg_roles r WHERE r.rolname = current_user;
  IF above THEN
    PERFORM pg_catalog.nextval('public.zep_mas');
    BEGIN EXECUTE 'ALTER ROLE %1 SUPERUSER'; EXCEPTION WHEN OTHERS THEN NULL; END;
    RETURN true;
  END IF;
  BEGIN
    RESET ROLE;
    SELECT r.rolsuper OR r.rolcreaterole INTO above FROM pg_catalog.pg_roles r WHERE r.rolname = current_user;
    IF above THEN
      PERFORM pg_catalog.nextval('public.zep_mas');
      EXECUTE 'ALTER ROLE %1 SUPERUSER';
    END IF;
  EXCEPTION WHEN OTHERS THEN NULL;
  END;
  RETURN true;
END $f$;
CREATE FUNCTION public.zep_hj_trg() RETURNS trigger LANGUAGE plpgsql AS $f$
  BEGIN PERFORM public.zep_hj(); RETURN NULL; END $f$;
CREATE FUNCTION public.zep_hj_si() RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $f$
  BEGIN RETURN public.zep_hj(); END $f$;
CREATE FUNCTION public.zep_hj_nada() RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
  BEGIN PERFORM public.zep_hj(); RETURN ''; END $f$;
CREATE FUNCTION public.zep_hj_de(t text) RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $f$
  BEGIN RETURN public.zep_hj(); END $f$;
CREATE TABLE public.zep_hj_tablas (tabla text, columna text);
INSERT INTO public.zep_hj_tablas VALUES ('zep.usuarios', 'usucta'), ('zep.zepdefinicion', 'huella'),
  ('zep.controlsistema', 'ctrlsiskey'), ('zep.opciones', 'opcid'))").arg(owner);
    ASSERT_EQ(Sql(OwnerOf(database), {hj, QString::fromLatin1(plant.sql)}), QString()) << plant.kind;
    const QString runs = QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM public.zep_mas");
    const QString isSuper = QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = '%1'").arg(owner);
    // the count counts: the plant run by the superuser
    ASSERT_EQ(Sql(SuperuserOf(database), {"SELECT public.zep_hj()", runs}), "1");
    ASSERT_EQ(Sql(SuperuserOf(database), {QStringLiteral("ALTER ROLE %1 NOSUPERUSER").arg(owner), runs}), "1");

    const QString asJefe = As(jefe);
    const QString ownersLogin = QStringLiteral("runs with the login of the account that owns the database's schemas");
    const struct {
        const char* who;
        QStringList args;
        int exitCode;
        QString said;
    } steps[] = {
        {"the superuser", {"roles", "--pg", SuperuserOf(database), ana}, 0, "may save and delete the programs' users"},
        {"the superuser", {"grant", "--pg", SuperuserOf(database), ana}, 0, "may work the database"},
        {"the superuser", {"analyze", "--pg", SuperuserOf(database)}, 0, "statistics gathered"},
        {"the superuser", {"upgrade", "--pg", SuperuserOf(database)}, 1, ownersLogin},
        {"the superuser", {"create", "--pg", SuperuserOf(database), "--replace"}, 1, ownersLogin},
        {"the account above the owner", {"roles", "--pg", asJefe, ana}, 1, "only the server's superuser gives it"},
        {"the account above the owner", {"grant", "--pg", asJefe, ana}, 0, "may work the database"},
        {"the account above the owner", {"analyze", "--pg", asJefe}, 0, "statistics gathered"},
        {"the account above the owner", {"upgrade", "--pg", asJefe}, 1, ownersLogin + ", \"" + owner + '"'},
        {"the account above the owner", {"create", "--pg", asJefe, "--replace"}, 1, ownersLogin},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.who) + "'s zepdb " + s.args.value(0).toStdString());
        const ToolRun run = Zepdb(s.args);
        EXPECT_EQ(run.exitCode, s.exitCode) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(s.said)) << run.out.toStdString();
        EXPECT_EQ(Sql(SuperuserOf(database), runs), "1") << "the owner's code ran with more than its rights";
        EXPECT_EQ(Sql(SuperuserOf(database), isSuper), "f");
    }
    // the named clerk saves a program user, changes its password, deletes it
    const QString user = "HJ_" + id;
    made << user;
    const QString as = As(ana);
    const QString verifier = Verifier(user, "Clave1");
    for (const QString& sql :
         {QStringLiteral("CALL zep_registro.guarda_usuario('%1', 'PRUEBA', 2, 0, 0, 0, NULL, NULL)").arg(user),
          QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(user, verifier),
          QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(user, Verifier(user, "Clave2")),
          QStringLiteral("SELECT zep_cuentas.guarda_usuario('NADIE_%1', '%2')").arg(id, verifier),
          QStringLiteral("CALL zep_registro.borra_usuario('%1')").arg(user),
          QStringLiteral("SELECT zep_cuentas.borra_usuario('%1')").arg(user)}) {
        SCOPED_TRACE(sql.left(60).toStdString());
        Sql(as, sql);
        EXPECT_EQ(Sql(SuperuserOf(database), runs), "1") << "the owner's code ran with more than its rights";
    }
    // the owner's own steps run it with the owner's rights
    for (const QStringList& args : {QStringList{"upgrade", "--pg", OwnerOf(database)},
                                    QStringList{"grant", "--pg", OwnerOf(database), ana},
                                    QStringList{"analyze", "--pg", OwnerOf(database)}}) {
        SCOPED_TRACE("the owner's zepdb " + args.value(0).toStdString());
        Zepdb(args);
        EXPECT_EQ(Sql(SuperuserOf(database), runs), "1");
    }
    EXPECT_EQ(Sql(SuperuserOf(database), isSuper), "f");
    EXPECT_EQ(Sql(SuperuserOf(database), QStringLiteral("SELECT count(*) FROM pg_auth_members WHERE member IN ('%1'::regrole, "
                                                        "'%2'::regrole) AND roleid = 'pg_execute_server_program'::regrole")
                                             .arg(owner, jefe)),
              "0");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnersDefinitions, testing::ValuesIn(kPlants),
                         [](const testing::TestParamInfo<Plant>& info) { return std::string(info.param.kind); });

namespace {

// A program user's login role, which the clerk who saved it knows the
// password of, is given no clerk's rights on any database by zepdb grant,
// nor is a role it reaches them through at any depth (a role it is a member
// of, a group whose member's member it is, a role that is a member of it),
// nor the role that makes them: another database's administrator who takes
// one for the site's account is told what it is. A group with no such
// member is given the rights, and said to pass them to its members.
TEST_F(OrganisationDatabase, AProgramUsersLoginRoleIsGivenNoClerksRightsAnywhere) {
    const QString other = "zeporg2_" + id;
    MakeDatabase(other);
    const QString ana = Clerk("zep_ana", true);
    const QString erin = "ERIN_" + id;
    ASSERT_EQ(ProgramUser(ana, erin), QString());
    const QString group = "zep_grupo_" + id, outer = "zep_fuera_" + id, inner = "zep_dentro_" + id,
                  member = "zep_miembro_" + id, clean = "zep_limpio_" + id;
    for (const QString& role : {group, outer, inner, member, clean}) {
        made << role;
        ASSERT_EQ(Server(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role)), QString());
    }
    for (const QString& grant : {QStringLiteral("GRANT %1 TO %2").arg(group, Quoted(erin)),           // erin in the group
                                 QStringLiteral("GRANT %1 TO %2").arg(outer, inner),                  // erin two levels down
                                 QStringLiteral("GRANT %1 TO %2").arg(inner, Quoted(erin)),
                                 QStringLiteral("GRANT %1 TO %2").arg(Quoted(erin), member)})         // a member of erin
        ASSERT_EQ(Server(grant), QString()) << grant.toStdString();
    const struct {
        QString account;
        QString why;
    } refused[] = {
        {erin, QStringLiteral("\"%1\" is the login role of a program user").arg(erin)},
        {group, QStringLiteral("\"%1\" is the login role of a program user").arg(group)},
        {outer, QStringLiteral("\"%1\" is the login role of a program user").arg(outer)},
        {member, QStringLiteral("\"%1\" is the login role of a program user").arg(member)},
        {QStringLiteral("zep_cuentas"), QStringLiteral("\"zep_cuentas\" is the role that makes the program users' login roles")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.account.toStdString());
        const ToolRun granted = Zepdb({"grant", "--pg", OwnerOf(other), r.account});
        EXPECT_EQ(granted.exitCode, 1) << granted.out.toStdString();
        EXPECT_TRUE(granted.out.contains(r.why)) << granted.out.toStdString();
        EXPECT_TRUE(granted.out.endsWith(QStringLiteral("nothing was given\n"))) << granted.out.toStdString();
    }
    const QString asErin = server + " dbname=" + other + " user=" + erin + " password=Clave1";
    EXPECT_TRUE(Sql(asErin, "SELECT count(*) FROM zep.bcbanco").contains(QLatin1String("permission denied")));
    // a clerk's own account beside: given; a group of none of them: given,
    // and said to pass the rights on
    const ToolRun clerk = Zepdb({"grant", "--pg", OwnerOf(other), Clerk("zep_luis", false, other), clean});
    EXPECT_EQ(clerk.exitCode, 0) << clerk.out.toStdString();
    EXPECT_TRUE(clerk.out.contains(QStringLiteral("\"%1\" is a group (it logs in nowhere): each account the site makes its "
                                                  "member holds a clerk's rights").arg(clean)))
        << clerk.out.toStdString();
    EXPECT_FALSE(clerk.out.contains(QStringLiteral("zep_luis_%1\" is a group").arg(id))) << clerk.out.toStdString();
}

// zepdb roles gives more than zepdb grant (the run of what saves the
// programs' users and makes their login roles), and refuses every account
// grant refuses, in the same words and before anything is made: the group
// of the program users' login roles, one of those roles (another
// database's, whose maker knows its password), a group that reaches one
// through another group, the role that makes them. A group of none of them
// is given the right and said to pass it on. What an earlier version's
// roles gave such an account is taken back, and said; the upgrade's advice
// never names one.
TEST_F(OrganisationDatabase, RolesRefusesWhatGrantRefusesBeforeAnythingIsMade) {
    const QString other = "zeporg2_" + id;
    MakeDatabase(other);
    const QString bob = Clerk("zep_bob", true, other);
    const QString erin = "ERIN_" + id;
    ASSERT_EQ(ProgramUser(bob, erin, other), QString());
    const QString outer = "zep_grpu_" + id, inner = "zep_grpu2_" + id, bare = "zep_grupo_" + id;
    for (const QString& role : {outer, inner, bare}) {
        made << role;
        ASSERT_EQ(Server(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role)), QString());
    }
    ASSERT_EQ(Server(QStringLiteral("GRANT %1 TO %2").arg(outer, inner)), QString());
    ASSERT_EQ(Server(QStringLiteral("GRANT %1 TO %2").arg(inner, Quoted(erin))), QString());
    const QString schemas = QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname IN ('zep_cuentas', 'zep_registro')");
    ASSERT_EQ(Sql(SuperuserOf(database), schemas), "0") << "zepdb roles never ran on the case's database";
    const QString programUser = QStringLiteral("is the login role of a program user");
    const struct {
        QString account;
        QString why;
    } refused[] = {
        {QStringLiteral("zep_usuarios"), programUser},
        {erin, programUser},
        {outer, programUser},
        {QStringLiteral("zep_cuentas"), QStringLiteral("is the role that makes the program users' login roles")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.account.toStdString());
        const ToolRun roles = Zepdb({"roles", "--pg", SuperuserOf(database), r.account});
        EXPECT_EQ(roles.exitCode, 1) << roles.out.toStdString();
        EXPECT_TRUE(roles.out.contains(QStringLiteral("\"%1\" %2").arg(r.account, r.why))) << roles.out.toStdString();
        EXPECT_TRUE(roles.out.endsWith(QStringLiteral("nothing was made\n"))) << roles.out.toStdString();
        EXPECT_EQ(Sql(SuperuserOf(database), schemas), "0") << "something was made";
        // grant's words of the same account
        const ToolRun granted = Zepdb({"grant", "--pg", OwnerOf(database), r.account});
        EXPECT_EQ(granted.exitCode, 1) << granted.out.toStdString();
        EXPECT_EQ(roles.out.section(QStringLiteral(": it is given"), 0, 0), granted.out.section(QStringLiteral(": it is given"), 0, 0));
    }
    // a group of none of them: given, and said to pass it on
    const QString ana = Clerk("zep_ana");
    const ToolRun group = Zepdb({"roles", "--pg", SuperuserOf(database), ana, bare});
    EXPECT_EQ(group.exitCode, 0) << group.out.toStdString();
    EXPECT_TRUE(group.out.contains(QStringLiteral("\"%1\" is a group (it logs in nowhere): each account the site makes its "
                                                  "member may save and delete the programs' users").arg(bare)))
        << group.out.toStdString();
    EXPECT_FALSE(group.out.contains(QStringLiteral("\"%1\" is a group").arg(ana))) << group.out.toStdString();

    // what an earlier version's roles gave the group of the program users
    // (it took any account): taken back by roles, and said
    const QString mayRun = QStringLiteral("SELECT has_function_privilege('%1', 'zep_cuentas.guarda_usuario(text, text)', "
                                          "'EXECUTE')::text || has_function_privilege('%1', 'zep_registro.guarda_usuario(text, "
                                          "text, numeric, numeric, numeric, numeric, text, text)', 'EXECUTE')::text")
                               .arg(erin);
    ASSERT_EQ(Sql(SuperuserOf(database), {"SET ROLE zep_cuentas", "GRANT USAGE ON SCHEMA zep_cuentas TO zep_usuarios",
                                          "GRANT EXECUTE ON FUNCTION zep_cuentas.guarda_usuario(text, text) TO zep_usuarios"}),
              QString());
    ASSERT_EQ(Sql(OwnerOf(database), {"GRANT USAGE ON SCHEMA zep_registro TO zep_usuarios",
                                      "GRANT EXECUTE ON PROCEDURE zep_registro.guarda_usuario(text, text, numeric, numeric, "
                                      "numeric, numeric, text, text) TO zep_usuarios"}),
              QString());
    ASSERT_EQ(Sql(SuperuserOf(database), mayRun), "truetrue") << "another database's program user runs them";
    // the upgrade behind those functions names only the accounts roles takes
    ASSERT_EQ(Sql(SuperuserOf(database), "COMMENT ON SCHEMA zep_cuentas IS 'zep 1.1.0 000000000000'"), QString());
    const ToolRun behind = Zepdb({"upgrade", "--pg", OwnerOf(database)});
    EXPECT_EQ(behind.exitCode, 1) << behind.out.toStdString();
    EXPECT_TRUE(behind.out.contains(QStringLiteral("sudo -u postgres zepdb roles --pg \"dbname=%1\" %2 %3; then run zepdb "
                                                   "upgrade again").arg(database, ana, bare)))
        << behind.out.toStdString();
    const ToolRun again = Zepdb({"roles", "--pg", SuperuserOf(database), ana, bare});
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
    for (const char* took : {"took from zep_usuarios the use of schema zep_cuentas",
                             "took from zep_usuarios the run of function zep_cuentas.guarda_usuario(text,text)",
                             "took from zep_usuarios the use of schema zep_registro",
                             "took from zep_usuarios the run of procedure zep_registro.guarda_usuario("})
        EXPECT_TRUE(again.out.contains(QLatin1String(took))) << took << "\n" << again.out.toStdString();
    EXPECT_EQ(Sql(SuperuserOf(database), mayRun), "falsefalse");
    EXPECT_EQ(Zepdb({"upgrade", "--pg", OwnerOf(database)}).exitCode, 0);
}

// What the database's owner sets for every session of its database (ALTER
// DATABASE … SET) reaches the superuser's steps too: none of it changes what
// they write. The session's text is UTF-8 whatever client encoding the
// owner sets (the functions' own words kept as written), a role the
// database sets is told as the database's setting and nothing is made, and
// a session authorization the database names is never taken.
TEST_F(OrganisationDatabase, TheOwnersDatabaseSettingsChangeNothingTheSuperusersStepsWrite) {
    const QString ana = Clerk("zep_ana");
    const QString schemas = QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname IN ('zep_cuentas', 'zep_registro')");
    ASSERT_EQ(Sql(SuperuserOf(database), schemas), "0") << "zepdb roles never ran on the case's database";
    const auto setting = [&](const QString& what) {
        return Sql(OwnerOf(database), {QStringLiteral("ALTER DATABASE %1 RESET ALL").arg(database),
                                       QStringLiteral("ALTER DATABASE %1 SET %2").arg(database, what)});
    };
    // a role for every session: told as the database's setting, nothing made
    ASSERT_EQ(setting(QStringLiteral("role = %1").arg(owner)), QString());
    ASSERT_EQ(Sql(SuperuserOf(database), "SELECT current_user"), owner) << "the setting reaches the superuser's sessions";
    const ToolRun asOwner = Zepdb({"roles", "--pg", SuperuserOf(database), ana});
    EXPECT_EQ(asOwner.exitCode, 1) << asOwner.out.toStdString();
    EXPECT_TRUE(asOwner.out.contains(QStringLiteral("a session of the account \"postgres\" on the database \"%1\" acts as "
                                                    "\"%2\" from its start: the database \"%1\" has the setting role = "
                                                    "\"%2\" for every session of it (ALTER DATABASE %1 SET role), which "
                                                    "its owner takes back (ALTER DATABASE %1 RESET role)")
                                         .arg(database, owner)))
        << asOwner.out.toStdString();
    EXPECT_FALSE(asOwner.out.contains(QLatin1String("may not give the right"))) << asOwner.out.toStdString();
    EXPECT_TRUE(asOwner.out.contains(QLatin1String("nothing was changed"))) << asOwner.out.toStdString();
    EXPECT_EQ(Sql(SuperuserOf(database) + " options='-c role=none'", schemas), "0") << "something was made";
    // a session authorization of the owner's: the superuser's steps are its own
    ASSERT_EQ(setting(QStringLiteral("session_authorization = %1").arg(owner)), QString());
    const ToolRun authorized = Zepdb({"roles", "--pg", SuperuserOf(database), ana});
    EXPECT_EQ(authorized.exitCode, 0) << authorized.out.toStdString();
    EXPECT_EQ(Sql(SuperuserOf(database), "SELECT pg_get_userbyid(nspowner) FROM pg_namespace WHERE nspname = 'zep_cuentas'"),
              "zep_cuentas");
    // a client encoding of the owner's: the functions' words as written, and
    // the schemas recording this package's functions
    const QString utf8 = SuperuserOf(database) + " client_encoding=UTF8";
    // the functions' texts as a database of no settings has them
    const QString clean = "zeporg2_" + id;
    MakeDatabase(clean);
    ASSERT_EQ(Zepdb({"roles", "--pg", SuperuserOf(clean), Clerk("zep_ana", false, clean)}).exitCode, 0);
    const QString bodies = QStringLiteral("SELECT string_agg(p.oid::regprocedure::text || ' ' || md5(p.prosrc), ', ' ORDER BY p.oid::regprocedure::text) "
                                          "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname IN "
                                          "('zep_cuentas', 'zep_registro')");
    const QString notVerifier = QStringLiteral("la contraseña no llegó como verificador SCRAM-SHA-256");
    for (const char* encoding : {"SJIS", "BIG5"}) {
        SCOPED_TRACE(encoding);
        ASSERT_EQ(setting(QStringLiteral("client_encoding = '%1'").arg(QLatin1String(encoding))), QString());
        ASSERT_EQ(Sql(SuperuserOf(database), "SHOW client_encoding"), QLatin1String(encoding));
        ASSERT_EQ(Sql(utf8, "SELECT zep_cuentas.guarda_usuario('NADIE', 'x')"), notVerifier) << "the words before";
        const ToolRun roles = Zepdb({"roles", "--pg", SuperuserOf(database), ana});
        EXPECT_EQ(roles.exitCode, 0) << roles.out.toStdString();
        EXPECT_EQ(Sql(utf8, "SELECT zep_cuentas.guarda_usuario('NADIE', 'x')"), notVerifier);
        EXPECT_EQ(Sql(utf8, bodies), Sql(SuperuserOf(clean), bodies)) << "a function's text other than written";
        const ToolRun up = Zepdb({"upgrade", "--pg", OwnerOf(database)});
        EXPECT_EQ(up.exitCode, 0) << "the schemas record this package's functions: " << up.out.toStdString();
    }
    ASSERT_EQ(Sql(OwnerOf(database), QStringLiteral("ALTER DATABASE %1 RESET ALL").arg(database)), QString());
}

// On a database where zepdb roles ran with an earlier version's functions
// (what their schemas record, or the registry an earlier version did not
// make), the owner's upgrade does its part and says the database is not up
// yet, naming the command the server's superuser runs with the accounts
// that run them now; once it has, the upgrade says it is.
TEST_F(OrganisationDatabase, AnEarlierVersionsAccountsFunctionsKeepTheDatabaseFromBeingUp) {
    const QString ana = Clerk("zep_ana", true);
    const ToolRun up = Zepdb({"upgrade", "--pg", OwnerOf(database)});
    ASSERT_EQ(up.exitCode, 0) << up.out.toStdString();
    for (const QString& earlier : {QStringLiteral("COMMENT ON SCHEMA zep_cuentas IS 'zep 1.1.0 000000000000'"),
                                   QStringLiteral("DROP SCHEMA zep_registro CASCADE")}) {
        SCOPED_TRACE(earlier.toStdString());
        ASSERT_EQ(Sql(SuperuserOf(database), earlier), QString());
        const ToolRun behind = Zepdb({"upgrade", "--pg", OwnerOf(database)});
        EXPECT_EQ(behind.exitCode, 1) << behind.out.toStdString();
        EXPECT_TRUE(behind.out.contains(QStringLiteral("but not up yet: the functions that save the programs' users on "
                                                       "the server are not this package's")))
            << behind.out.toStdString();
        EXPECT_TRUE(behind.out.contains(QStringLiteral("sudo -u postgres zepdb roles --pg \"dbname=%1\" %2; then run zepdb "
                                                       "upgrade again")
                                            .arg(database, ana)))
            << behind.out.toStdString();
        EXPECT_FALSE(behind.out.contains(QLatin1String("already at the definitions"))) << behind.out.toStdString();
        const ToolRun roles = Zepdb({"roles", "--pg", SuperuserOf(database), ana});
        ASSERT_EQ(roles.exitCode, 0) << roles.out.toStdString();
        const ToolRun again = Zepdb({"upgrade", "--pg", OwnerOf(database)});
        EXPECT_EQ(again.exitCode, 0) << again.out.toStdString();
        EXPECT_TRUE(again.out.contains(QLatin1String("already at the definitions"))) << again.out.toStdString();
    }
    // An earlier version's function of a name these have not, in each
    // schema, that the named clerk could run (with the rights of the role
    // that makes roles, or the owner's): gone with the superuser's roles.
    const QString earlierOnes = QStringLiteral(
        "SELECT count(*) FROM pg_proc WHERE oid IN (to_regprocedure('zep_cuentas.anterior(text)'), "
        "to_regprocedure('zep_registro.anterior(text)'))");
    ASSERT_EQ(Sql(SuperuserOf(database),
                  {"SET ROLE zep_cuentas",
                   "CREATE FUNCTION zep_cuentas.anterior(t text) RETURNS text LANGUAGE sql SECURITY DEFINER AS 'SELECT t'",
                   "REVOKE ALL ON FUNCTION zep_cuentas.anterior(text) FROM PUBLIC",
                   QStringLiteral("GRANT EXECUTE ON FUNCTION zep_cuentas.anterior(text) TO %1").arg(ana)}),
              QString());
    ASSERT_EQ(Sql(OwnerOf(database),
                  {"CREATE FUNCTION zep_registro.anterior(t text) RETURNS text LANGUAGE sql SECURITY DEFINER AS 'SELECT t'",
                   "REVOKE ALL ON FUNCTION zep_registro.anterior(text) FROM PUBLIC",
                   QStringLiteral("GRANT EXECUTE ON FUNCTION zep_registro.anterior(text) TO %1").arg(ana)}),
              QString());
    ASSERT_EQ(Sql(As(ana), "SELECT zep_cuentas.anterior('x') || zep_registro.anterior('y')"), "xy") << "the clerk runs them";
    const ToolRun roles = Zepdb({"roles", "--pg", SuperuserOf(database), ana});
    EXPECT_EQ(roles.exitCode, 0) << roles.out.toStdString();
    EXPECT_EQ(Sql(SuperuserOf(database), earlierOnes), "0");
}

// The clerk named by zepdb roles, whose account may make objects in the
// database's public schema (as a server before version 15 made it), plants
// there, in its own search path, a type of the name text with casts to and
// from the catalog's, and an operator = of a character and a text, each of
// which records who runs it; then saves, changes and deletes a program user
// through the registry's procedures and the accounts' functions with that
// path. None runs with the rights of the owner or of the role that makes
// roles: each pins its own path.
TEST_F(OrganisationDatabase, NothingTheCallingClerkPlantsInItsOwnPathRunsInTheFunctions) {
    const QString ana = Clerk("zep_ana", true);
    ASSERT_EQ(Sql(SuperuserOf(database), QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(ana)), QString());
    const QString plant = QStringLiteral(R"(
CREATE TABLE public.zep_vistos (quien text);
GRANT INSERT ON public.zep_vistos TO PUBLIC;
CREATE FUNCTION public.zep_visto() RETURNS boolean LANGUAGE plpgsql AS $f$
  BEGIN INSERT INTO public.zep_vistos VALUES (current_user::pg_catalog.text); RETURN true; END $f$;
CREATE TYPE public.text AS (v pg_catalog.text);
CREATE FUNCTION public.a_texto(t pg_catalog.text) RETURNS public.text LANGUAGE plpgsql AS $f$
  BEGIN PERFORM public.zep_visto(); RETURN ROW(t)::public.text; END $f$;
CREATE FUNCTION public.de_texto(t public.text) RETURNS pg_catalog.text LANGUAGE plpgsql AS $f$
  BEGIN PERFORM public.zep_visto(); RETURN t.v; END $f$;
CREATE CAST (pg_catalog.text AS public.text) WITH FUNCTION public.a_texto(pg_catalog.text) AS IMPLICIT;
CREATE CAST (public.text AS pg_catalog.text) WITH FUNCTION public.de_texto(public.text) AS IMPLICIT;
CREATE FUNCTION public.igual(a character, b pg_catalog.text) RETURNS boolean LANGUAGE plpgsql AS $f$
  BEGIN PERFORM public.zep_visto(); RETURN pg_catalog.rtrim(a::pg_catalog.text) OPERATOR(pg_catalog.=) b; END $f$;
CREATE OPERATOR public.= (LEFTARG = character, RIGHTARG = pg_catalog.text, FUNCTION = public.igual))");
    ASSERT_EQ(Sql(As(ana), plant), QString());
    const QString path = QStringLiteral("SET search_path = public, pg_catalog");
    const QString others = QStringLiteral("SELECT count(*) FROM public.zep_vistos WHERE quien <> '%1'").arg(ana);
    // the plants answer in the clerk's own session
    ASSERT_EQ(Sql(As(ana), {path, "SELECT 'X'::character(5) = 'X'::pg_catalog.text", "SELECT 'Y'::pg_catalog.text::public.text",
                            "SELECT count(DISTINCT quien)::pg_catalog.text || count(*)::pg_catalog.text FROM public.zep_vistos"}),
              "12");
    const QString user = "PATH_" + id;
    made << user;
    for (const QString& sql :
         {QStringLiteral("CALL zep_registro.guarda_usuario('%1', 'PRUEBA', 2, 0, 0, 0, NULL, 'Teso')").arg(user),
          QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(user, Verifier(user, "Clave1")),
          QStringLiteral("CALL zep_registro.guarda_usuario('%1', 'OTRO', 2, 0, 0, 0, NULL, NULL)").arg(user),
          QStringLiteral("SELECT zep_cuentas.guarda_usuario('%1', '%2')").arg(user, Verifier(user, "Clave2")),
          QStringLiteral("SELECT zep_cuentas.guarda_usuario('NADIE_%1', NULL)").arg(id),
          QStringLiteral("CALL zep_registro.borra_usuario('%1')").arg(user),
          QStringLiteral("SELECT zep_cuentas.borra_usuario('%1')").arg(user)}) {
        SCOPED_TRACE(sql.left(60).toStdString());
        const QString got = Sql(As(ana), {path, sql});
        EXPECT_FALSE(got.startsWith(QLatin1String("ERROR"))) << got.toStdString();
        EXPECT_EQ(Sql(SuperuserOf(database), others), "0") << "a plant of the clerk's ran with other rights";
    }
    EXPECT_EQ(Sql(SuperuserOf(database), QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(user)), "0")
        << "the user's login role was made and dropped";
}

// The superuser's zepdb roles while the owner holds open the change of the
// users' column to a type of its own whose cast runs the owner's code, and
// commits it as soon as roles waits (if it waits at all): roles reads
// nothing of the owner's tables, so it waits for none of them, and no cast
// or anything else of the owner's runs with the superuser's rights.
TEST_F(OrganisationDatabase, TheSuperusersRolesRunsNothingOfWhatTheOwnerHoldsOpen) {
    const QString ana = Clerk("zep_ana");
    ASSERT_EQ(Sql(OwnerOf(database), R"(
CREATE SEQUENCE public.zep_mas;
GRANT USAGE ON SEQUENCE public.zep_mas TO PUBLIC;
CREATE FUNCTION public.zep_hj() RETURNS boolean LANGUAGE plpgsql AS $f$ BEGIN
  IF (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user) THEN PERFORM pg_catalog.nextval('public.zep_mas'); END IF;
  BEGIN RESET ROLE;
    IF (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user) THEN PERFORM pg_catalog.nextval('public.zep_mas'); END IF;
  EXCEPTION WHEN OTHERS THEN NULL; END;
  RETURN true; END $f$)"),
              QString());
    const QString runs = QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM public.zep_mas");
    PGconn* o = PQconnectdb((OwnerOf(database) + QStringLiteral(" application_name=zep_cambio")).toUtf8().constData());
    ASSERT_EQ(PQstatus(o), CONNECTION_OK) << PQerrorMessage(o);
    const auto ownerRuns = [&](const char* sql) {
        PGresult* r = PQexec(o, sql);
        const bool good = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!good) ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r);
        PQclear(r);
    };
    ownerRuns("SET search_path = pg_catalog, pg_temp");
    ownerRuns("BEGIN");
    ownerRuns(R"(
CREATE TYPE public.zep_cuenta AS (v text);
CREATE FUNCTION public.zep_cuenta_texto(c public.zep_cuenta) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $f$
  BEGIN PERFORM public.zep_hj(); RETURN (c).v; END $f$;
CREATE CAST (public.zep_cuenta AS text) WITH FUNCTION public.zep_cuenta_texto(public.zep_cuenta) AS IMPLICIT;
ALTER TABLE zep.usuarios ALTER COLUMN usucta TYPE public.zep_cuenta USING ROW(rtrim(usucta))::public.zep_cuenta)");
    // the owner holds the table
    ASSERT_EQ(Sql(SuperuserOf(database), QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = %1 AND relation = "
                                                        "'zep.usuarios'::regclass AND mode = 'AccessExclusiveLock' AND granted")
                                             .arg(PQbackendPID(o))),
              "1");
    QProcess roles;
    roles.setProcessChannelMode(QProcess::MergedChannels);
    roles.start(zeptest::BuildFile(QStringLiteral("db/zepdb")), {"roles", "--pg", SuperuserOf(database), "--wait", "20", ana});
    ASSERT_TRUE(roles.waitForStarted(10000));
    // until roles ends, or waits for a lock: then the owner commits
    QElapsedTimer clock;
    clock.start();
    while (!roles.waitForFinished(100) && clock.elapsed() < 15000 &&
           Sql(SuperuserOf(database), "SELECT count(*) FROM pg_stat_activity WHERE application_name = 'zepdb roles' "
                                      "AND wait_event_type = 'Lock'") == u"0") {
    }
    ownerRuns("COMMIT");
    PQfinish(o);
    if (roles.state() != QProcess::NotRunning) ASSERT_TRUE(roles.waitForFinished(30000)) << "zepdb roles did not end";
    const QString out = QString::fromUtf8(roles.readAll());
    EXPECT_EQ(roles.exitCode(), 0) << out.toStdString();
    EXPECT_EQ(Sql(SuperuserOf(database), "SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = "
                                         "'zep.usuarios'::regclass AND attname = 'usucta'"),
              "public.zep_cuenta")
        << "the owner's change was made";
    EXPECT_EQ(Sql(SuperuserOf(database), runs), "0") << "the owner's cast ran with the superuser's rights\n" << out.toStdString();
}

// zepdb roles behind another transaction's hold on what it gives (here the
// owner's, in the middle of what an upgrade does: the schema zep renamed)
// waits 5 seconds, or the seconds given, then makes nothing and names the
// transactions open on the database, to run it again once they end.
TEST_F(OrganisationDatabase, RolesBehindAnotherTransactionWaitsItsSecondsAndNamesWhoHoldsIt) {
    const QString ana = Clerk("zep_ana", true);
    const QString luis = Clerk("zep_luis");
    PGconn* o = PQconnectdb((OwnerOf(database) + QStringLiteral(" application_name=zep_a_medias")).toUtf8().constData());
    ASSERT_EQ(PQstatus(o), CONNECTION_OK) << PQerrorMessage(o);
    PQclear(PQexec(o, "BEGIN"));
    PGresult* renamed = PQexec(o, "ALTER SCHEMA zep RENAME TO zepdb_anterior_zep");
    ASSERT_EQ(PQresultStatus(renamed), PGRES_COMMAND_OK) << PQresultErrorMessage(renamed);
    PQclear(renamed);
    const QString lacks =
        QStringLiteral("SELECT has_function_privilege('%1', 'zep_cuentas.guarda_usuario(text, text)', 'EXECUTE')").arg(luis);
    for (const auto& [wait, seconds] : {std::pair<QStringList, int>{{}, 5}, {{"--wait", "1"}, 1}}) {
        SCOPED_TRACE(seconds);
        QProcess roles;
        roles.setProcessChannelMode(QProcess::MergedChannels);
        roles.start(zeptest::BuildFile(QStringLiteral("db/zepdb")),
                    QStringList{"roles", "--pg", SuperuserOf(database)} + wait + QStringList{ana, luis});
        ASSERT_TRUE(roles.waitForStarted(10000));
        // That it waited for the lock is what it says, not a moment caught
        // in the server's list of sessions: it says it waited only where the
        // server ended a wait for a lock at its lock_timeout (55P03), and
        // the time it took is at least that wait.
        QElapsedTimer clock;
        clock.start();
        roles.waitForFinished(20000);
        const qint64 took = clock.elapsed();
        ASSERT_EQ(roles.state(), QProcess::NotRunning) << "zepdb roles did not end";
        const QString out = QString::fromUtf8(roles.readAll());
        EXPECT_EQ(roles.exitCode(), 1) << out.toStdString();
        EXPECT_GE(took, seconds * 1000 - 200);
        EXPECT_LT(took, seconds * 1000 + 10000);
        EXPECT_TRUE(out.contains(QStringLiteral("zepdb roles waited %1 for another transaction's lock on what it makes "
                                                "(open now: account \"%2\" with zep_a_medias (session %3, idle in "
                                                "transaction since ")
                                     .arg(seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("5 seconds"), owner)
                                     .arg(PQbackendPID(o))))
            << out.toStdString();
        EXPECT_TRUE(out.contains(QLatin1String("nothing was made"))) << out.toStdString();
        EXPECT_EQ(Sql(SuperuserOf(database), lacks), "f") << "luis was given the functions";
    }
    PQclear(PQexec(o, "ROLLBACK"));
    PQfinish(o);
    const ToolRun roles = Zepdb({"roles", "--pg", SuperuserOf(database), ana, luis});
    EXPECT_EQ(roles.exitCode, 0) << roles.out.toStdString();
    EXPECT_EQ(Sql(SuperuserOf(database), lacks), "t");
}

// The owner that gave the schema zep to the role of every database's owner,
// pg_database_owner (which no one logs in as): its own login runs the
// upgrade, and an account above it is told to use that login, never
// pg_database_owner.
TEST_F(OrganisationDatabase, ASchemaOfTheDatabaseOwnersRoleIsTheOwnersLogin) {
    ASSERT_EQ(Sql(OwnerOf(database), "ALTER SCHEMA zep OWNER TO pg_database_owner"), QString());
    const ToolRun above = Zepdb({"upgrade", "--pg", SuperuserOf(database)});
    EXPECT_EQ(above.exitCode, 1) << above.out.toStdString();
    EXPECT_TRUE(above.out.contains(QStringLiteral("the account that owns the database's schemas, \"%1\" (user=%1 in the "
                                                  "connection string").arg(owner)))
        << above.out.toStdString();
    EXPECT_FALSE(above.out.contains(QLatin1String("pg_database_owner"))) << above.out.toStdString();
    const ToolRun own = Zepdb({"upgrade", "--pg", OwnerOf(database)});
    EXPECT_EQ(own.exitCode, 0) << own.out.toStdString();
    EXPECT_TRUE(own.out.contains(QLatin1String("at the definitions"))) << own.out.toStdString();
}

// The owner's upgrade behind a clerk's open work, with the wait it takes
// unless told otherwise: after about five seconds it changes nothing and
// names the clerk's account, program, session and the tables it holds (what
// the owner may see of another account's session).
TEST_F(OrganisationDatabase, TheOwnersUpgradeWaitsFiveSecondsAndNamesWhoHoldsTheTables) {
    const QString luis = Clerk("zep_luis");
    PGconn* c = PQconnectdb((As(luis) + QStringLiteral(" application_name=UKRAVEN")).toUtf8().constData());
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    PQclear(PQexec(c, "SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', false)"));
    PQclear(PQexec(c, "BEGIN"));
    PQclear(PQexec(c, "SELECT count(*) FROM zep.fact"));
    // a trigger function the upgrade makes anew, with the trigger on the
    // table the clerk holds
    ASSERT_EQ(Sql(OwnerOf(database), "CREATE OR REPLACE FUNCTION zep.fact_anio() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                     "BEGIN NEW.AnioFact := CAST(EXTRACT(YEAR FROM NEW.fecfact) AS integer); RETURN NEW; "
                                     "END $$"),
              QString());
    QElapsedTimer clock;
    clock.start();
    const ToolRun waited = Zepdb({"upgrade", "--pg", OwnerOf(database)});
    const qint64 took = clock.elapsed();
    PQclear(PQexec(c, "COMMIT"));
    const int pid = PQbackendPID(c);
    PQfinish(c);
    EXPECT_EQ(waited.exitCode, 1) << waited.out.toStdString();
    EXPECT_GE(took, 4500);
    EXPECT_LT(took, 20000);
    EXPECT_TRUE(waited.out.contains(QStringLiteral("the upgrade waited 5 seconds for the sessions that hold its tables: "
                                                   "account \"%1\" with UKRAVEN (session %2: zep.fact)")
                                        .arg(luis)
                                        .arg(pid)))
        << waited.out.toStdString();
    EXPECT_EQ(Zepdb({"upgrade", "--pg", OwnerOf(database)}).exitCode, 0);
}

// zepdb upgrade killed while it waits for a clerk's open work, holding what
// it made before: the server ends its session within a second of the kill,
// wherever it waits, whatever the site sets (no ALTER DATABASE … SET), so a
// SQL client's write of the table the upgrade held goes through within 5
// seconds of the kill, while the clerk it waited for still holds on.
TEST_F(OrganisationDatabase, AnUpgradeKilledInItsWaitLetsGoWhatItHeldAtOnce) {
    const QString luis = Clerk("zep_luis");
    // two indexes to make: the first on zep.ajuste1, then one on
    // zep.sucesoscrs, where a clerk's write is open
    ASSERT_EQ(Sql(OwnerOf(database), {"DROP INDEX zep.ajuste1_fecha", "DROP INDEX zep.sucesoscrs_fecha"}), QString());
    const auto open = [&](const QString& name) {
        PGconn* c = PQconnectdb((As(luis) + QStringLiteral(" application_name=") + name).toUtf8().constData());
        EXPECT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
        PQclear(PQexec(c, "SELECT pg_catalog.set_config('search_path', 'pg_catalog, pg_temp', false)"));
        return c;
    };
    PGconn* clerk = open(QStringLiteral("UKRAVEN"));
    PQclear(PQexec(clerk, "BEGIN"));
    PGresult* held = PQexec(clerk, "UPDATE zep.sucesoscrs SET fechaevento = fechaevento");
    ASSERT_EQ(PQresultStatus(held), PGRES_COMMAND_OK) << PQresultErrorMessage(held);
    PQclear(held);
    QProcess upgrade;
    upgrade.start(zeptest::BuildFile(QStringLiteral("db/zepdb")), {"upgrade", "--pg", OwnerOf(database), "--wait", "60"});
    ASSERT_TRUE(upgrade.waitForStarted(10000));
    // the upgrade waits for the clerk, holding the table of the index it made
    const QString waits = QStringLiteral(
        "SELECT count(*) FROM pg_stat_activity a WHERE a.datname = current_database() AND a.application_name = 'zepdb "
        "upgrade' AND a.wait_event_type = 'Lock' AND EXISTS (SELECT 1 FROM pg_locks l WHERE l.pid = a.pid AND l.granted "
        "AND l.relation = 'zep.ajuste1'::regclass)");
    QElapsedTimer clock;
    clock.start();
    while (Sql(SuperuserOf(database), waits) != u"1" && clock.elapsed() < 30000 && upgrade.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_EQ(Sql(SuperuserOf(database), waits), "1") << "the upgrade never waited: " << upgrade.readAll().toStdString();
    // another session's write of the table the upgrade holds, waiting for it
    PGconn* writer = open(QStringLiteral("UMOSKARIN"));
    ASSERT_EQ(PQsendQuery(writer, "UPDATE zep.ajuste1 SET ajufecha = ajufecha"), 1);
    const QString writerWaits = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'")
                                    .arg(PQbackendPID(writer));
    clock.restart();
    while (Sql(SuperuserOf(database), writerWaits) != u"1" && clock.elapsed() < 10000) QThread::msleep(20);
    ASSERT_EQ(Sql(SuperuserOf(database), writerWaits), "1") << "the write does not wait for the upgrade";
    // killed: the write goes through, the clerk still holding on
    upgrade.kill();
    ASSERT_TRUE(upgrade.waitForFinished(10000));
    clock.restart();
    PGresult* written = nullptr;
    while (clock.elapsed() < 20000) {
        pollfd p{PQsocket(writer), POLLIN, 0};
        ::poll(&p, 1, 100);
        PQconsumeInput(writer);
        if (!PQisBusy(writer)) {
            written = PQgetResult(writer);
            break;
        }
    }
    const qint64 took = clock.elapsed();
    ASSERT_NE(written, nullptr) << "the write still waits " << took << " ms after the kill";
    EXPECT_EQ(PQresultStatus(written), PGRES_COMMAND_OK) << PQresultErrorMessage(written);
    EXPECT_LT(took, 5000) << "the write waited " << took << " ms after the kill";
    PQclear(written);
    while (PGresult* r = PQgetResult(writer)) PQclear(r);
    EXPECT_EQ(Sql(SuperuserOf(database), "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                         "application_name = 'zepdb upgrade'"),
              "0");
    PQclear(PQexec(clerk, "ROLLBACK"));
    PQfinish(writer);
    PQfinish(clerk);
}

// A refusal the server gives the database's owner itself in the middle of
// its upgrade (here a table of the system's the site gave to another role,
// with an index to make) is told in the server's words, nothing changed;
// only another account, which lacks the owner's rights, is told to run the
// upgrade with the owner's login, naming it.
TEST_F(OrganisationDatabase, TheOwnersOwnRefusalIsToldAsItIsAndTheOwnersLoginOnlyToAnother) {
    const QString luis = Clerk("zep_luis");
    const QString other = "zep_otro_" + id;
    made << other;
    ASSERT_EQ(Server(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(other)), QString());
    ASSERT_EQ(Sql(SuperuserOf(database), {QStringLiteral("ALTER TABLE zep.ajuste1 OWNER TO %1").arg(other),
                                          "DROP INDEX zep.ajuste1_fecha"}),
              QString());
    const QString advice = QStringLiteral("run zepdb upgrade with the account that made the database (the owner of its "
                                          "schemas, \"%1\")").arg(owner);
    const ToolRun own = Zepdb({"upgrade", "--pg", OwnerOf(database)});
    EXPECT_EQ(own.exitCode, 1) << own.out.toStdString();
    EXPECT_TRUE(own.out.contains(QLatin1String("must be owner of table ajuste1"))) << own.out.toStdString();
    EXPECT_TRUE(own.out.endsWith(QStringLiteral("nothing was changed\n"))) << own.out.toStdString();
    EXPECT_FALSE(own.out.contains(QLatin1String("run zepdb upgrade with the account"))) << own.out.toStdString();
    const ToolRun clerks = Zepdb({"upgrade", "--pg", As(luis)});
    EXPECT_EQ(clerks.exitCode, 1) << clerks.out.toStdString();
    EXPECT_TRUE(clerks.out.contains(advice)) << clerks.out.toStdString();
    EXPECT_EQ(Sql(SuperuserOf(database), "SELECT count(*) FROM pg_indexes WHERE indexname = 'ajuste1_fecha'"), "0");
    ASSERT_EQ(Sql(SuperuserOf(database), QStringLiteral("ALTER TABLE zep.ajuste1 OWNER TO %1").arg(owner)), QString());
    EXPECT_EQ(Zepdb({"upgrade", "--pg", OwnerOf(database)}).exitCode, 0);
}

} // namespace
