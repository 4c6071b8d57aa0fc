#include "db/Accounts.h"

#include "db/PgSteps.h"
#include "db/Schema.h"
#include "runtime/data/PgLibrary.h"

#include <QByteArray>
#include <QLatin1Char>
#include <QList>

namespace qv::db {

using qv::data::Pq;
namespace {

// The rights `zepdb grant` gives on the objects of the system's schemas, by
// kind: on those there and, as default privileges of the schema's owner, on
// those it makes there later. pg_default_acl's letter of the kind; the
// privileges in the order of their names.
struct GrantedKind {
    char defaultKind;
    QByteArray objects;         // as GRANT ... ON ALL <objects> names them
    QStringList privileges;
};
const QList<GrantedKind>& grantedKinds() {
    static const QList<GrantedKind> kinds = {
        {'r', "TABLES", {"DELETE", "INSERT", "SELECT", "UPDATE"}},
        {'S', "SEQUENCES", {"SELECT", "UPDATE", "USAGE"}},
        {'f', "FUNCTIONS", {"EXECUTE"}},
    };
    return kinds;
}

// Each kind's default privileges as the checks compare them ("r:DELETE,INSERT,SELECT,UPDATE").
QStringList grantedDefaults() {
    QStringList out;
    for (const GrantedKind& k : grantedKinds())
        out << QString(QLatin1Char(k.defaultKind)) + u':' + k.privileges.join(u',');
    return out;
}

// The default privileges of the schemas ($1) that the grant gives: those of
// the schema's owner (the grant makes no other role's), in which every
// account holds exactly one kind's rights of grantedDefaults() ($2), as the
// grant gives them, none with the leave to give them further, and none is
// given to every account (grantee 0, PUBLIC).
const char* const kOwnDefaultsSql = R"(
SELECT a.oid FROM pg_default_acl a JOIN pg_namespace n ON n.oid = a.defaclnamespace
 WHERE n.nspname = ANY($1::text[]) AND a.defaclrole = n.nspowner AND cardinality(a.defaclacl) > 0
   AND NOT EXISTS (SELECT 1 FROM (SELECT x.grantee, bool_or(x.is_grantable) AS further,
                                         a.defaclobjtype::text || ':' || string_agg(x.privilege_type, ','
                                             ORDER BY x.privilege_type COLLATE "C") AS rights
                                    FROM aclexplode(a.defaclacl) x GROUP BY x.grantee) e
                    WHERE e.grantee = 0 OR e.further OR NOT e.rights = ANY($2::text[]))
 ORDER BY 1)";

// What the connecting account may not give rights on: the schemas ($1) and
// the tables, views, sequences and functions in them, and the views of the
// public schema ($2), whose owner's rights it has not (it is not that
// account, not a member that inherits its rights, nor a superuser). Rows of
// owner, "schema" or "object", and the name ("zep", "table zep.fact"); an
// object of the owner of its schema is left out when the schema is named.
const char* const kNotOwnedSql = R"(
WITH ns AS (SELECT oid, nspname, nspowner FROM pg_namespace WHERE nspname = ANY($1::text[])),
held AS (
    SELECT nspowner AS owner, nspowner AS schemaowner, 'schema' AS kind, nspname::text AS what FROM ns
  UNION ALL
    SELECT k.relowner, ns.nspowner, 'object', (pg_identify_object('pg_class'::regclass, k.oid, 0)).type || ' '
           || (pg_identify_object('pg_class'::regclass, k.oid, 0)).identity
      FROM pg_class k JOIN ns ON ns.oid = k.relnamespace WHERE k.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
  UNION ALL
    SELECT p.proowner, ns.nspowner, 'object', (pg_identify_object('pg_proc'::regclass, p.oid, 0)).type || ' '
           || (pg_identify_object('pg_proc'::regclass, p.oid, 0)).identity
      FROM pg_proc p JOIN ns ON ns.oid = p.pronamespace WHERE p.prokind <> 'p'
  UNION ALL
    SELECT k.relowner, k.relowner, 'object', 'view ' || v FROM unnest($2::text[]) v JOIN pg_class k ON k.oid = to_regclass(v)
)
SELECT pg_get_userbyid(owner), kind, what FROM held
 WHERE NOT pg_has_role(current_user, owner, 'USAGE')
   AND (kind = 'schema' OR owner <> schemaowner OR pg_has_role(current_user, schemaowner, 'USAGE'))
 ORDER BY 1, 2 DESC, 3)";

// What an account named lacks of the rights given, read back after giving
// them: rows of the account, the object, the privileges it lacks there and
// the object's owner (who gives them). $1 the accounts, $2 the schemas, $3
// grantedDefaults(), $4 the views of the public schema (read only). The
// default privileges are those of the schema's owner, for an account that
// has not that owner's rights already.
const char* const kLackingSql = R"(
WITH acc AS (SELECT oid, rolname FROM pg_roles WHERE rolname = ANY($1::text[])),
ns AS (SELECT oid, nspname, nspowner FROM pg_namespace WHERE nspname = ANY($2::text[])),
kinds AS (SELECT split_part(k, ':', 1) AS kind, string_to_array(split_part(k, ':', 2), ',') AS rights
            FROM unnest($3::text[]) k),
lacking AS (
    SELECT acc.rolname, 0 AS place, 'database ' || quote_ident(d.datname) AS what, p AS privilege, d.datdba AS owner
      FROM acc, pg_database d, unnest(ARRAY['CONNECT', 'TEMPORARY']) p
     WHERE d.datname = current_database() AND NOT has_database_privilege(acc.oid, d.oid, p)
  UNION ALL
    SELECT acc.rolname, 1, 'schema ' || ns.nspname, 'USAGE', ns.nspowner FROM acc, ns
     WHERE NOT has_schema_privilege(acc.oid, ns.oid, 'USAGE')
  UNION ALL
    SELECT acc.rolname, 2, (pg_identify_object('pg_class'::regclass, k.oid, 0)).type || ' '
           || (pg_identify_object('pg_class'::regclass, k.oid, 0)).identity, p, k.relowner
      FROM acc, ns JOIN pg_class k ON k.relnamespace = ns.oid
           JOIN kinds ON kinds.kind = CASE WHEN k.relkind = 'S' THEN 'S' ELSE 'r' END, unnest(kinds.rights) p
     WHERE k.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
       AND NOT CASE WHEN k.relkind = 'S' THEN has_sequence_privilege(acc.oid, k.oid, p)
                    ELSE has_table_privilege(acc.oid, k.oid, p) END
  UNION ALL
    SELECT acc.rolname, 2, (pg_identify_object('pg_proc'::regclass, f.oid, 0)).type || ' '
           || (pg_identify_object('pg_proc'::regclass, f.oid, 0)).identity, p, f.proowner
      FROM acc, ns JOIN pg_proc f ON f.pronamespace = ns.oid JOIN kinds ON kinds.kind = 'f', unnest(kinds.rights) p
     WHERE f.prokind <> 'p' AND NOT has_function_privilege(acc.oid, f.oid, p)
  UNION ALL
    SELECT acc.rolname, 2, 'view ' || v, 'SELECT', k.relowner FROM acc, unnest($4::text[]) v
           JOIN pg_class k ON k.oid = to_regclass(v)
     WHERE NOT has_table_privilege(acc.oid, k.oid, 'SELECT')
  UNION ALL
    SELECT acc.rolname, 3, 'default privileges of ' || quote_ident(pg_get_userbyid(ns.nspowner)) || ' on '
           || CASE kinds.kind WHEN 'r' THEN 'tables' WHEN 'S' THEN 'sequences' ELSE 'functions' END
           || ' in schema ' || ns.nspname, p, ns.nspowner
      FROM acc, ns, kinds, unnest(kinds.rights) p
     WHERE NOT pg_has_role(acc.oid, ns.nspowner, 'USAGE')
       AND NOT EXISTS (SELECT 1 FROM pg_default_acl d, aclexplode(d.defaclacl) x
                        WHERE d.defaclrole = ns.nspowner AND d.defaclnamespace = ns.oid
                          AND d.defaclobjtype::text = kinds.kind AND x.grantee = acc.oid AND x.privilege_type = p)
)
SELECT rolname, what, string_agg(privilege, ', ' ORDER BY privilege), pg_get_userbyid(owner) FROM lacking
 GROUP BY rolname, place, what, owner ORDER BY rolname, place, what)";

// The refusal of a grant that the connecting account may not give, naming
// what it does not own, each owner, and the account to run it with.
QString notOwnedRefused(const QString& account, const QList<QStringList>& rows) {
    QStringList owners, parts;
    for (const QStringList& row : rows)
        if (!owners.contains(row.value(0))) owners << row.value(0);
    for (const QString& owner : owners) {
        QStringList schemas, objects;
        for (const QStringList& row : rows)
            if (row.value(0) == owner) (row.value(1) == u"schema" ? schemas : objects) << row.value(2);
        QStringList what;
        if (!schemas.isEmpty())
            what << (schemas.size() == 1 ? QStringLiteral("the schema ") : QStringLiteral("the schemas ")) +
                        schemas.join(QStringLiteral(", "));
        constexpr int kNamed = 5;   // a few objects by name, the count of the rest
        what << objects.mid(0, kNamed);
        if (objects.size() > kNamed) what.last() += QStringLiteral(" and %1 more").arg(objects.size() - kNamed);
        parts << QStringLiteral("%1 (owned by \"%2\")").arg(what.join(QStringLiteral(", ")), owner);
    }
    const QString with = owners.size() == 1
                             ? QStringLiteral("the account that owns them, \"%1\" (user=%1 in the connection string)")
                                   .arg(owners.first())
                             : QStringLiteral("an account that has the rights of each owner (\"%1\")")
                                   .arg(owners.join(QStringLiteral("\", \"")));
    return QStringLiteral("the account \"%1\" may not give the rights on what it does not own: %2; run zepdb grant "
                          "with %3; nothing was given")
        .arg(account, parts.join(QStringLiteral("; ")), with);
}

// Whether the role r (a record of pg_roles) is a program user's: one with no
// right beyond logging in, a member of the group role alone and no role's
// group (the maker's own hold on what it made apart).
const char* const kProgramUserCheck = R"(
     NOT (r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls)
     AND EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid AND m.roleid = 'zep_usuarios'::regrole)
     AND NOT EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid AND m.roleid <> 'zep_usuarios'::regrole)
     AND NOT EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = r.oid AND m.member <> 'zep_cuentas'::regrole))";

// The functions that make, change and drop a program user's login role, run
// with the rights of the role that owns them (zep_cuentas), on the names and
// values they are given only as a role's name and a SCRAM verifier: the
// statements are formed with the name quoted and the verifier as a literal.
// A refusal comes back as its reason (in the clerk's words); NULL is done.
QStringList userFunctions() {
    const QString check = QString::fromLatin1(kProgramUserCheck);
    return {
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION zep_cuentas.guarda_usuario(cuenta text, verificador text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r record;
BEGIN
  IF cuenta IS NULL OR cuenta !~ '^[A-Za-z][A-Za-z0-9_]{0,19}$' THEN
    RETURN 'el nombre de la cuenta no puede nombrar un usuario de base de datos';
  END IF;
  IF verificador IS NOT NULL
     AND verificador !~ '^SCRAM-SHA-256\$[0-9]{1,7}:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    RETURN 'la contraseña no llegó como verificador SCRAM-SHA-256';
  END IF;
  SELECT * INTO r FROM pg_roles WHERE rolname = cuenta;
  IF NOT FOUND THEN
    EXECUTE format('CREATE ROLE %I LOGIN IN ROLE zep_usuarios', cuenta)
            || CASE WHEN verificador IS NULL THEN '' ELSE format(' PASSWORD %L', verificador) END;
    RETURN NULL;
  END IF;
  IF NOT (%1) THEN
    RETURN format('el servidor ya tiene la cuenta %s, que no es la de un usuario del sistema', cuenta);
  END IF;
  IF verificador IS NOT NULL THEN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', cuenta, verificador);
  END IF;
  RETURN NULL;
END $f$)").arg(check),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION zep_cuentas.borra_usuario(cuenta text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r record;
BEGIN
  SELECT * INTO r FROM pg_roles WHERE rolname = cuenta;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF NOT (%1) THEN
    RETURN format('el servidor tiene la cuenta %s, que no es la de un usuario del sistema', cuenta);
  END IF;
  EXECUTE format('DROP ROLE %I', cuenta);
  RETURN NULL;
END $f$)").arg(check),
    };
}
const char* const kUserFunctionNames[] = {"zep_cuentas.guarda_usuario(text, text)", "zep_cuentas.borra_usuario(text)"};

} // namespace

QString ProgramUsersRole() { return QStringLiteral("zep_usuarios"); }

bool UserRolesPostgres(const QString& conninfo, const QStringList& accounts, QString* error) {
    if (accounts.isEmpty()) {
        if (error) *error = QStringLiteral("name the accounts that make the programs' users");
        return false;
    }
    PGconn* c = pgConnect(conninfo, error);
    if (!c) return false;
    QString failure;
    pgRun(c, "SET client_min_messages = error", &failure);
    const QString me = QString::fromUtf8(Pq().PQuser(c)), database = QString::fromUtf8(Pq().PQdb(c));
    // Only the server's superuser gives the right to make roles.
    if (failure.isEmpty() &&
        pgRows(c, "SELECT 1 FROM pg_roles WHERE rolname = current_user AND rolsuper", {}, &failure).isEmpty() &&
        failure.isEmpty())
        failure = QStringLiteral("the account \"%1\" may not give the right to make the programs' users' roles: only "
                                 "the server's superuser gives it (sudo -u postgres zepdb roles --pg \"dbname=%2\" "
                                 "%3); nothing was made")
                      .arg(me, database, accounts.join(u' '));
    QStringList names;
    for (const QString& s : SchemaNames()) names << s.toLower();
    QStringList schemas;
    if (failure.isEmpty())
        for (const QStringList& row : pgRows(c, "SELECT nspname FROM pg_namespace WHERE nspname = ANY($1::text[]) ORDER BY 1",
                                             {pgNames(names)}, &failure))
            schemas << row.value(0);
    if (failure.isEmpty() && schemas.isEmpty())
        failure = QStringLiteral("the database \"%1\" holds none of the system's schemas: run zepdb create first").arg(database);
    QStringList missing;
    if (failure.isEmpty()) {
        const QStringList known = pgPresent(c, "SELECT rolname FROM pg_roles WHERE rolname = ANY($1::text[])", accounts,
                                            &failure);
        for (const QString& a : accounts)
            if (!known.contains(a)) missing << a;
    }
    if (failure.isEmpty() && !missing.isEmpty())
        failure = QStringLiteral("the server has no account %1: its administrator makes it first (sudo -u postgres "
                                 "createuser --pwprompt %2), then run zepdb roles again")
                      .arg(missing.join(QStringLiteral(", ")), missing.first());
    // The two roles, where the server has them already, are what this makes:
    // neither logs in, the maker has no member, the group no right of a role.
    if (failure.isEmpty()) {
        const QList<QStringList> odd = pgRows(c, R"(
SELECT r.rolname FROM pg_roles r
 WHERE (r.rolname = 'zep_usuarios' AND (r.rolcanlogin OR r.rolsuper OR r.rolcreaterole OR r.rolcreatedb
                                        OR r.rolreplication OR r.rolbypassrls))
    OR (r.rolname = 'zep_cuentas' AND (r.rolcanlogin OR r.rolsuper
                                       OR EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = r.oid)))
 ORDER BY 1)", {}, &failure);
        if (failure.isEmpty() && !odd.isEmpty()) {
            QStringList which;
            for (const QStringList& row : odd) which << u'"' + row.value(0) + u'"';
            failure = QStringLiteral("the server has the role %1 with a login, rights or members of its own, which "
                                     "this would not make: the site's, not this tool's; drop or rename it first; "
                                     "nothing was made")
                          .arg(which.join(QStringLiteral(", ")));
        }
    }
    const bool begun = failure.isEmpty() && pgRun(c, "BEGIN", &failure);
    bool ok = begun;
    const auto run = [&](const QByteArray& sql) { return ok = ok && pgRun(c, sql, &failure); };
    // The roles are the server's: another database's step may be making
    // them at the same moment (the first one's stands), and one that is
    // there already is written only where it lacks the right to make roles.
    run(R"(DO $$ BEGIN
  BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zep_usuarios') THEN CREATE ROLE zep_usuarios NOLOGIN; END IF;
  EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
  END;
  BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zep_cuentas') THEN CREATE ROLE zep_cuentas NOLOGIN CREATEROLE; END IF;
  EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
  END;
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zep_cuentas' AND NOT rolcreaterole) THEN
    ALTER ROLE zep_cuentas CREATEROLE;
  END IF;
END $$)");
    // Since version 16 a role that makes roles may put them only into a
    // group it administers.
    if (ok && Pq().PQserverVersion(c) >= 160000 &&
        pgRows(c, "SELECT 1 FROM pg_auth_members WHERE roleid = 'zep_usuarios'::regrole AND member = "
                  "'zep_cuentas'::regrole AND admin_option", {}, &failure).isEmpty())
        run("GRANT zep_usuarios TO zep_cuentas WITH ADMIN OPTION");
    run("CREATE SCHEMA IF NOT EXISTS zep_cuentas AUTHORIZATION zep_cuentas");
    run("REVOKE ALL ON SCHEMA zep_cuentas FROM PUBLIC");
    for (const QString& f : userFunctions()) run(f.toUtf8());
    for (const char* f : kUserFunctionNames) {
        run(QByteArray("ALTER FUNCTION ") + f + " OWNER TO zep_cuentas");
        run(QByteArray("REVOKE ALL ON FUNCTION ") + f + " FROM PUBLIC");
    }
    for (const QString& s : schemas) run("GRANT USAGE ON SCHEMA " + pgIdentifier(c, s.toUtf8()) + " TO zep_usuarios");
    for (const QString& account : accounts) {
        const QByteArray to = " TO " + pgIdentifier(c, account.toUtf8());
        run("GRANT USAGE ON SCHEMA zep_cuentas" + to);
        for (const char* f : kUserFunctionNames) run(QByteArray("GRANT EXECUTE ON FUNCTION ") + f + to);
    }
    // read back: each account may run both functions
    if (ok) {
        const QList<QStringList> lacking = pgRows(c, R"(
SELECT a FROM unnest($1::text[]) a
 WHERE NOT has_schema_privilege(a, 'zep_cuentas', 'USAGE')
    OR NOT has_function_privilege(a, 'zep_cuentas.guarda_usuario(text, text)', 'EXECUTE')
    OR NOT has_function_privilege(a, 'zep_cuentas.borra_usuario(text)', 'EXECUTE')
 ORDER BY 1)", {pgNames(accounts)}, &failure);
        ok = failure.isEmpty();
        if (ok && !lacking.isEmpty()) {
            QStringList who;
            for (const QStringList& row : lacking) who << u'"' + row.value(0) + u'"';
            failure = QStringLiteral("the server did not give %1 the use of the functions that make the programs' "
                                     "users; nothing was made").arg(who.join(QStringLiteral(", ")));
            ok = false;
        }
    }
    ok = ok && pgRun(c, "COMMIT", &failure);
    if (!ok) {
        if (error) *error = failure;
        if (begun) pgRun(c, "ROLLBACK", nullptr);
    }
    Pq().PQfinish(c);
    return ok;
}

QStringList GrantsOwnDefaultPrivileges(PGconn* c, const QStringList& schemas, QString* error) {
    QString failure;
    QStringList own;
    for (const QStringList& row : pgRows(c, kOwnDefaultsSql, {pgNames(schemas), pgNames(grantedDefaults())}, &failure))
        own << row.value(0);
    if (!failure.isEmpty() && error) *error = failure;
    return own;
}

bool GrantPostgres(const QString& conninfo, const QStringList& accounts, QString* error) {
    if (accounts.isEmpty()) {
        if (error) *error = QStringLiteral("name the accounts to give the rights to");
        return false;
    }
    PGconn* c = pgConnect(conninfo, error);
    if (!c) return false;
    // The server's warnings of a right it did not give are not shown: what
    // the accounts hold is read back below.
    QString failure;
    pgRun(c, "SET client_min_messages = error", &failure);
    QStringList names;
    for (const QString& s : SchemaNames()) names << s.toLower();
    // The system's schemas the database has, each with its owner.
    QStringList schemas, owners;
    if (failure.isEmpty())
        for (const QStringList& row : pgRows(c,
                                             "SELECT nspname, pg_get_userbyid(nspowner) FROM pg_namespace "
                                             "WHERE nspname = ANY($1::text[]) ORDER BY nspname",
                                             {pgNames(names)}, &failure)) {
            schemas << row.value(0);
            owners << row.value(1);
        }
    if (failure.isEmpty() && schemas.isEmpty())
        failure = QStringLiteral("the database \"%1\" holds none of the system's schemas: run zepdb create first")
                      .arg(QString::fromUtf8(Pq().PQdb(c)));
    // Every account named is one the server has: none is made here.
    QStringList missing;
    if (failure.isEmpty()) {
        const QStringList known = pgPresent(c, "SELECT rolname FROM pg_roles WHERE rolname = ANY($1::text[])",
                                            accounts, &failure);
        for (const QString& a : accounts)
            if (!known.contains(a)) missing << a;
    }
    if (failure.isEmpty() && !missing.isEmpty())
        failure = QStringLiteral("the server has no account %1: its administrator makes it first, with a password "
                                 "when the server asks for one (sudo -u postgres createuser --pwprompt %2), then run "
                                 "zepdb grant again")
                      .arg(missing.join(QStringLiteral(", ")), missing.first());
    // Only the owner of what the rights are given on gives them: another
    // account's grants give nothing, and its default privileges would be its
    // own. Refused before anything is given.
    if (failure.isEmpty()) {
        const QList<QStringList> notOwned = pgRows(c, kNotOwnedSql, {pgNames(schemas), pgNames({PgPublicView()})}, &failure);
        if (failure.isEmpty() && !notOwned.isEmpty())
            failure = notOwnedRefused(QString::fromUtf8(Pq().PQuser(c)), notOwned);
    }
    // the view of the public schema, where the database has it
    bool publicView = false;
    if (failure.isEmpty())
        publicView = !pgRows(c, "SELECT 1 WHERE to_regclass($1) IS NOT NULL", {PgPublicView().toUtf8()}, &failure)
                          .isEmpty();
    const bool begun = failure.isEmpty() && pgRun(c, "BEGIN", &failure);
    bool ok = begun;
    const QByteArray database = pgIdentifier(c, QByteArray(Pq().PQdb(c)));
    for (const QString& account : accounts) {
        const QByteArray to = " TO " + pgIdentifier(c, account.toUtf8());
        ok = ok && pgRun(c, "GRANT CONNECT, TEMPORARY ON DATABASE " + database + to, &failure);
        if (ok && publicView) ok = pgRun(c, "GRANT SELECT ON " + PgPublicView().toUtf8() + to, &failure);
        for (qsizetype i = 0; ok && i < schemas.size(); ++i) {
            const QByteArray in = pgIdentifier(c, schemas[i].toUtf8());
            // what the schema's owner makes in it later (zepdb create makes
            // its tables anew as that account)
            const QByteArray later = "ALTER DEFAULT PRIVILEGES FOR ROLE " + pgIdentifier(c, owners[i].toUtf8()) +
                                     " IN SCHEMA " + in + " GRANT ";
            ok = pgRun(c, "GRANT USAGE ON SCHEMA " + in + to, &failure);
            for (const GrantedKind& k : grantedKinds()) {
                const QByteArray rights = k.privileges.join(QStringLiteral(", ")).toLatin1();
                ok = ok && pgRun(c, "GRANT " + rights + " ON ALL " + k.objects + " IN SCHEMA " + in + to, &failure) &&
                     pgRun(c, later + rights + " ON " + k.objects + to, &failure);
            }
        }
    }
    // What the accounts hold, read back: a right the server did not give is
    // a failure, whatever the statements answered.
    if (ok) {
        const QList<QStringList> lacking =
            pgRows(c, kLackingSql,
                   {pgNames(accounts), pgNames(schemas), pgNames(grantedDefaults()), pgNames({PgPublicView()})}, &failure);
        ok = failure.isEmpty();
        if (ok && !lacking.isEmpty()) {
            ok = false;
            QStringList named;
            constexpr int kNamed = 5;   // a few by name, the count of the rest
            for (const QStringList& row : lacking.mid(0, kNamed))
                named << QStringLiteral("\"%1\" %2 (%3), owned by \"%4\"")
                             .arg(row.value(0), row.value(1), row.value(2), row.value(3));
            failure = QStringLiteral("the server did not give the rights asked for (each is given by the owner "
                                     "named): %1%2; nothing was given")
                          .arg(named.join(QStringLiteral(", ")),
                               lacking.size() > kNamed ? QStringLiteral(" and %1 more").arg(lacking.size() - kNamed)
                                                       : QString());
        }
    }
    ok = ok && pgRun(c, "COMMIT", &failure);
    if (!ok) {
        if (error) *error = failure;
        if (begun) pgRun(c, "ROLLBACK", nullptr);
    }
    Pq().PQfinish(c);
    return ok;
}

} // namespace qv::db
