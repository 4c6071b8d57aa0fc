#include "db/Accounts.h"

#include "db/DefinitionsStamp.h"
#include "db/PgSteps.h"
#include "db/Schema.h"
#include "runtime/data/PgLibrary.h"

#include <QByteArray>
#include <QLatin1Char>
#include <QList>
#include <QMap>

#include <algorithm>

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

// The tables that say who may do what: the users and their options, the
// profiles and what each proposes, the menu options, the datastores'
// credentials, the database's definitions, the systems' keys and the
// programs' published versions. The programs read them and write only the
// users' rows, through the registry's functions (`zepdb roles`), so a
// clerk's account reads them and writes none; the system log it adds to and
// never changes. Of the users' table a clerk reads every column but the
// passwords' hashes. Each with the rights a clerk keeps on it ("" for the
// users' table, which is read by its columns).
struct HeldTable {
    const char* table;   // as the server names it
    const char* kept;
};
const HeldTable kHeldTables[] = {
    {"zep.usuarios", ""},          {"zep.usuario1", "SELECT"},  {"zep.perfiles", "SELECT"},
    {"zep.perfiles1", "SELECT"},   {"zep.opciones", "SELECT"},  {"zep.zepbd", "SELECT"},
    {"zep.zepdefinicion", "SELECT"}, {"zep.controlsistema", "SELECT"}, {"zep.controlsistemaver", "SELECT"},
    {"zep.logsystem", "INSERT,SELECT"},
};
const char* const kUsersTable = "zep.usuarios";
const char* const kPasswordColumn = "usupwd";

// Each held table as the checks compare them ("zep.logsystem:INSERT,SELECT").
QStringList heldTables() {
    QStringList out;
    for (const HeldTable& h : kHeldTables) out << QString::fromLatin1(h.table) + u':' + QString::fromLatin1(h.kept);
    return out;
}

// Every account (and PUBLIC) given on a held table more than a clerk keeps,
// or the password column of the users' table: rows of the table, the
// grantee as a statement names it, the rights beyond and "t" for a table's
// rights or "c" for the column's.
const char* const kOverHeldSql = R"(
WITH held AS (SELECT split_part(h, ':', 1) AS tab, string_to_array(nullif(split_part(h, ':', 2), ''), ',') AS kept
                FROM unnest($1::text[]) h)
SELECT k.oid::regclass::text,
       CASE WHEN x.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(x.grantee)) END,
       string_agg(DISTINCT x.privilege_type, ', '), 't'
  FROM held JOIN pg_class k ON k.oid = to_regclass(held.tab), aclexplode(k.relacl) x
 WHERE x.grantee <> k.relowner AND NOT x.privilege_type = ANY(coalesce(held.kept, '{}'))
 GROUP BY 1, 2
UNION ALL
SELECT k.oid::regclass::text, CASE WHEN x.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(x.grantee)) END,
       string_agg(DISTINCT x.privilege_type, ', '), 'c'
  FROM pg_class k JOIN pg_attribute a ON a.attrelid = k.oid, aclexplode(a.attacl) x
 WHERE k.oid = to_regclass($2) AND a.attname = $3 AND x.grantee <> k.relowner
 GROUP BY 1, 2
 ORDER BY 1, 2, 4)";

// What an account named holds on the held tables that a clerk is not
// given, whatever gives it (its own grant, a role it is a member of,
// PUBLIC): rows of the account, the object and the rights.
const char* const kBeyondHeldSql = R"(
WITH acc AS (SELECT oid, rolname FROM pg_roles WHERE rolname = ANY($1::text[])),
held AS (SELECT split_part(h, ':', 1) AS tab, string_to_array(nullif(split_part(h, ':', 2), ''), ',') AS kept
           FROM unnest($2::text[]) h)
SELECT acc.rolname, 'table ' || held.tab, string_agg(p, ', ' ORDER BY p)
  FROM acc, held JOIN pg_class k ON k.oid = to_regclass(held.tab),
       unnest(ARRAY['DELETE', 'INSERT', 'REFERENCES', 'SELECT', 'TRIGGER', 'TRUNCATE', 'UPDATE']) p
 WHERE NOT p = ANY(coalesce(held.kept, '{}')) AND has_table_privilege(acc.oid, k.oid, p)
 GROUP BY 1, 2
UNION ALL
SELECT acc.rolname, 'column ' || $3 || '.' || $4, 'SELECT' FROM acc
 WHERE to_regclass($3) IS NOT NULL AND has_column_privilege(acc.oid, to_regclass($3), $4::text, 'SELECT')
 ORDER BY 1, 2)";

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
held AS (SELECT split_part(h, ':', 1) AS tab, string_to_array(split_part(h, ':', 2), ',') AS kept
           FROM unnest($5::text[]) h),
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
           JOIN kinds ON kinds.kind = CASE WHEN k.relkind = 'S' THEN 'S' ELSE 'r' END
           LEFT JOIN held ON held.tab = ns.nspname || '.' || k.relname, unnest(kinds.rights) p
     WHERE k.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
       AND (held.tab IS NULL OR p = ANY(held.kept))
       AND NOT CASE WHEN k.relkind = 'S' THEN has_sequence_privilege(acc.oid, k.oid, p)
                    ELSE has_table_privilege(acc.oid, k.oid, p) END
  UNION ALL
    SELECT acc.rolname, 2, 'column ' || k.oid::regclass::text || '.' || a.attname, 'SELECT', k.relowner
      FROM acc, pg_class k JOIN pg_attribute a ON a.attrelid = k.oid AND a.attnum > 0 AND NOT a.attisdropped
     WHERE k.oid = to_regclass($6) AND a.attname <> $7 AND NOT has_column_privilege(acc.oid, k.oid, a.attnum, 'SELECT')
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

// The server's roles of the program users' database users are the
// server's, shared by its databases; what makes, changes and drops them is
// each database's own (the schema zep_cuentas, db/accounts/zep_cuentas.pg.sql),
// and acts only on what that database's functions made and recorded. The
// owner's registry of the users' rows (the schema zep_registro,
// db/accounts/zep_registro.pg.sql) hands each user's name over to it as a
// plain value. Every function either schema has, as the server names it:
// what `zepdb roles` finds there besides (an earlier version's) it drops.
const char* const kAccountFunctions[] = {
    "zep_cuentas.es_nombre(text)",         "zep_cuentas.es_verificador(text)",  "zep_cuentas.no_es_nuestra(oid)",
    "zep_cuentas.anota_usuario(text)",     "zep_cuentas.quita_usuario(text)",   "zep_cuentas.pon_usuarios(text[])",
    "zep_cuentas.guarda_usuario(text,text)", "zep_cuentas.borra_usuario(text)"};
// Those the accounts named run.
const char* const kAccountFunctionsRun[] = {"zep_cuentas.guarda_usuario(text,text)", "zep_cuentas.borra_usuario(text)"};
// Those the owner of the system's schemas runs (its registry, and its own
// steps of zepdb): the users' names handed over.
const char* const kAccountFunctionsOfTheOwner[] = {"zep_cuentas.anota_usuario(text)", "zep_cuentas.quita_usuario(text)",
                                                   "zep_cuentas.pon_usuarios(text[])"};
const char* const kRegistryFunctions[] = {
    "zep_registro.guarda_usuario(text,text,numeric,numeric,numeric,numeric,text,text)",
    "zep_registro.borra_usuario(text)"};

// What a schema of the tool's (zep_cuentas, zep_registro) holds that its
// owner ($2) did not make: objects of other owners in it, or the schema
// itself another's. Rows of what and whose.
const char* const kForeignInSchemaSql = R"(
WITH o AS (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = $2)
SELECT 'schema ' || n.nspname, pg_catalog.pg_get_userbyid(n.nspowner) FROM pg_catalog.pg_namespace n
 WHERE n.nspname = $1 AND n.nspowner <> (SELECT oid FROM o)
UNION ALL
SELECT 'relation ' || k.oid::pg_catalog.regclass::text, pg_catalog.pg_get_userbyid(k.relowner)
  FROM pg_catalog.pg_class k JOIN pg_catalog.pg_namespace n ON n.oid = k.relnamespace
 WHERE n.nspname = $1 AND k.relowner <> (SELECT oid FROM o)
UNION ALL
SELECT 'function ' || p.oid::pg_catalog.regprocedure::text, pg_catalog.pg_get_userbyid(p.proowner)
  FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname = $1 AND p.proowner <> (SELECT oid FROM o)
UNION ALL
SELECT 'type ' || t.oid::pg_catalog.regtype::text, pg_catalog.pg_get_userbyid(t.typowner)
  FROM pg_catalog.pg_type t JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace
 WHERE n.nspname = $1 AND t.typowner <> (SELECT oid FROM o) AND t.typrelid = 0
UNION ALL
SELECT 'operator ' || o2.oid::pg_catalog.regoperator::text, pg_catalog.pg_get_userbyid(o2.oprowner)
  FROM pg_catalog.pg_operator o2 JOIN pg_catalog.pg_namespace n ON n.oid = o2.oprnamespace
 WHERE n.nspname = $1 AND o2.oprowner <> (SELECT oid FROM o)
 ORDER BY 1)";

// The program users' side of the server, as one part of a statement: the
// group of the program users' login roles and the role that makes them,
// with their members at any depth (every program user's login role, of
// whichever database's functions), each with the one of the two it is of.
const char* const kInsideSql = R"(
WITH RECURSIVE inside(oid, base) AS (
    SELECT r.oid, r.rolname::pg_catalog.text FROM pg_catalog.pg_roles r
     WHERE r.rolname OPERATOR(pg_catalog.=) ANY(ARRAY['zep_usuarios', 'zep_cuentas']::pg_catalog.name[])
  UNION
    SELECT m.member, i.base FROM pg_catalog.pg_auth_members m JOIN inside i ON i.oid OPERATOR(pg_catalog.=) m.roleid))";

// Those of `accounts` that are a program user's login role, the role that
// makes them, or a role one of whose members at any depth is one of those:
// rows of the account and "true" where it reaches the role that makes them.
QList<QStringList> programUsersAmong(PGconn* c, const QStringList& accounts, QString* failure) {
    return pgRows(c, (QByteArray(kInsideSql) + R"(,
above(account, oid) AS (
    SELECT r.rolname, r.oid FROM pg_catalog.pg_roles r WHERE r.rolname OPERATOR(pg_catalog.=) ANY($1::pg_catalog.name[])
  UNION
    SELECT a.account, m.member FROM pg_catalog.pg_auth_members m JOIN above a ON a.oid OPERATOR(pg_catalog.=) m.roleid)
SELECT a.account::pg_catalog.text, pg_catalog.bool_or(i.base OPERATOR(pg_catalog.=) 'zep_cuentas'::pg_catalog.text)::pg_catalog.text
  FROM above a JOIN inside i ON i.oid OPERATOR(pg_catalog.=) a.oid GROUP BY 1 ORDER BY 1)").constData(),
                  {pgNames(accounts)}, failure);
}

} // namespace

QString ProgramUsersRole() { return QStringLiteral("zep_usuarios"); }

bool NoReadOfTheUsersByTheAccounts(PGconn* c, bool* took, QString* error, QString* state) {
    if (took) *took = false;
    QString failure;
    const QList<QStringList> read = pgRows(c, R"(
SELECT 1 FROM pg_catalog.pg_roles r
 WHERE r.rolname OPERATOR(pg_catalog.=) 'zep_cuentas'::pg_catalog.name
   AND (EXISTS (SELECT 1 FROM pg_catalog.pg_namespace n, pg_catalog.aclexplode(n.nspacl) x
                 WHERE n.nspname OPERATOR(pg_catalog.=) 'zep'::pg_catalog.name AND x.grantee OPERATOR(pg_catalog.=) r.oid)
        OR EXISTS (SELECT 1 FROM pg_catalog.pg_attribute a, pg_catalog.aclexplode(a.attacl) x
                    WHERE a.attrelid OPERATOR(pg_catalog.=) pg_catalog.to_regclass('zep.usuarios'::pg_catalog.text)
                      AND x.grantee OPERATOR(pg_catalog.=) r.oid)))",
                                           {}, &failure, state);
    const bool given = failure.isEmpty() && !read.isEmpty();
    const bool ok = failure.isEmpty() && (!given || (pgRun(c, "REVOKE ALL (usucta) ON zep.usuarios FROM zep_cuentas", &failure, state) &&
                                                     pgRun(c, "REVOKE ALL ON SCHEMA zep FROM zep_cuentas", &failure, state)));
    if (ok && took) *took = given;
    if (!ok && error) *error = failure;
    return ok;
}

QString AccountsFunctionsStamp() {
    return QStringLiteral("zep %1 %2").arg(QString::fromLatin1(PackageVersion()), QString::fromLatin1(AccountsFingerprint()).left(12));
}

QString AccountsFunctionsBehind(PGconn* c, QString* error) {
    QString failure;
    const QList<QStringList> rows = pgRows(c, R"(
SELECT n.nspname::pg_catalog.text, COALESCE(pg_catalog.obj_description(n.oid, 'pg_namespace'), '')
  FROM pg_catalog.pg_namespace n
 WHERE n.nspname OPERATOR(pg_catalog.=) ANY(ARRAY['zep_cuentas', 'zep_registro']::pg_catalog.name[])
 ORDER BY 1)", {}, &failure);
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return {};
    }
    QMap<QString, QString> stamps;
    for (const QStringList& row : rows) stamps.insert(row.value(0), row.value(1).trimmed());
    if (!stamps.contains(QStringLiteral("zep_cuentas"))) return {};   // zepdb roles never ran here
    const QString mine = AccountsFunctionsStamp();
    // the functions are compared by their fingerprint, whatever package made them
    const auto same = [&](const QString& schema) {
        return stamps.contains(schema) && stamps.value(schema).section(u' ', -1) == mine.section(u' ', -1);
    };
    if (same(QStringLiteral("zep_cuentas")) && same(QStringLiteral("zep_registro"))) return {};
    // who runs them now: the accounts the command names again
    const QList<QStringList> who = pgRows(c, R"(
SELECT DISTINCT pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(x.grantee)), pg_catalog.pg_get_userbyid(x.grantee)::pg_catalog.text
  FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace,
       pg_catalog.aclexplode(p.proacl) x
 WHERE n.nspname OPERATOR(pg_catalog.=) 'zep_cuentas'::pg_catalog.name AND p.proname OPERATOR(pg_catalog.=) 'guarda_usuario'::pg_catalog.name
   AND x.grantee OPERATOR(pg_catalog.<>) p.proowner AND x.grantee OPERATOR(pg_catalog.<>) 0::pg_catalog.oid
 ORDER BY 1)", {}, &failure);
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return {};
    }
    QStringList names;
    for (const QStringList& row : who) names << row.value(1);
    // never one that zepdb roles refuses (an earlier version's took any)
    QStringList refused;
    for (const QStringList& row : programUsersAmong(c, names, &failure)) refused << row.value(0);
    QStringList accounts;
    for (const QStringList& row : who)
        if (!refused.contains(row.value(1))) accounts << row.value(0);
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return {};
    }
    const auto held = [&](const QString& schema) {
        if (!stamps.contains(schema)) return QStringLiteral("%1 is missing").arg(schema);
        const QString s = stamps.value(schema);
        return QStringLiteral("%1 holds %2").arg(schema, s.isEmpty() ? QStringLiteral("an earlier version's")
                                                                     : QStringLiteral("those of %1").arg(s));
    };
    return QStringLiteral("the functions that save the programs' users on the server are not this package's (%1): "
                          "%2, %3; until the server's superuser makes them anew no user is saved or deleted "
                          "(\"Usuarios del Sistema\" says so): sudo -u postgres zepdb roles --pg \"dbname=%4\" %5")
        .arg(mine, held(QStringLiteral("zep_cuentas")), held(QStringLiteral("zep_registro")),
             QString::fromUtf8(Pq().PQdb(c)), accounts.isEmpty() ? QStringLiteral("ACCOUNT...") : accounts.join(u' '));
}

bool HandOverUsersNames(PGconn* c, QString* error) {
    // Found in the catalog, not by its name: an earlier version gave the use
    // of zep_cuentas to the accounts it named alone, and a name looked up in
    // a schema the account may not use is refused.
    QString failure;
    const QList<QStringList> may = pgRows(c, R"(
SELECT 1 FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace
 WHERE n.nspname OPERATOR(pg_catalog.=) 'zep_cuentas'::pg_catalog.name
   AND p.oid::pg_catalog.regprocedure::pg_catalog.text OPERATOR(pg_catalog.=) 'zep_cuentas.pon_usuarios(text[])'::pg_catalog.text
   AND pg_catalog.has_schema_privilege(n.oid, 'USAGE') AND pg_catalog.has_function_privilege(p.oid, 'EXECUTE'))",
                                          {}, &failure);
    if (failure.isEmpty() && !may.isEmpty())
        pgRows(c, "SELECT zep_cuentas.pon_usuarios(ARRAY(SELECT pg_catalog.rtrim(u.usucta::pg_catalog.text) FROM zep.usuarios u))",
               {}, &failure);
    if (!failure.isEmpty() && error) *error = failure;
    return failure.isEmpty();
}

namespace {

// A program user's login role (a member of zep_usuarios, whichever
// database's functions made it) is never given a clerk's rights nor the
// right to save the programs' users: whoever made it knows its password.
// Nor is the role that makes them, zep_cuentas, nor a role one of whose
// members, at any depth, is one of those. The refusal in words naming each
// and what it is given none of (`given`, "no clerk's rights"), ending in
// `nothing` ("nothing was given"); "" where none is; the server's refusal
// in `failure`.
QString programUsersRefused(PGconn* c, const QStringList& accounts, const QString& given, const QString& nothing,
                            QString* failure) {
    const QList<QStringList> users = programUsersAmong(c, accounts, failure);
    QStringList programUsers, makers;
    for (const QStringList& row : users) (row.value(1) == u"true" ? makers : programUsers) << u'"' + row.value(0) + u'"';
    QStringList why;
    if (!programUsers.isEmpty())
        why << QStringLiteral("%1 is the login role of a program user (the group zep_usuarios, which the users' save in "
                              "\"Usuarios del Sistema\" makes on the server), or has one among its members: the clerk "
                              "who saved that user knows its password")
                   .arg(programUsers.join(QStringLiteral(", ")));
    if (!makers.isEmpty())
        why << QStringLiteral("%1 is the role that makes the program users' login roles (zep_cuentas, which zepdb roles "
                              "makes and no one logs in as), or has it among its members")
                   .arg(makers.join(QStringLiteral(", ")));
    if (why.isEmpty()) return {};
    return why.join(QStringLiteral("; ")) +
           QStringLiteral(": it is given %1; a clerk's own account is made by the server's administrator "
                          "(sudo -u postgres createuser --pwprompt <account>); %2")
               .arg(given, nothing);
}

// A group given rights passes them to whoever the site makes its member
// later: each group of `accounts`, said, with what its members then hold
// (`holds`, "holds a clerk's rights") and the step that refuses the group
// once a program user's login role is among them (`step`, "zepdb grant"),
// for such a role is never to be one. A note that cannot be read is left
// out: it changes nothing given.
QStringList groupsNotes(PGconn* c, const QStringList& accounts, const QString& holds, const QString& step) {
    QString ignored;
    QStringList notes;
    for (const QStringList& row : pgRows(c, "SELECT rolname FROM pg_catalog.pg_roles WHERE rolname = ANY($1::text[]) "
                                            "AND NOT rolcanlogin ORDER BY 1",
                                         {pgNames(accounts)}, &ignored))
        notes << QStringLiteral("\"%1\" is a group (it logs in nowhere): each account the site makes its member %2; a "
                                "program user's login role (a member of zep_usuarios, whose password the clerk who saved "
                                "that user knows) is never to be one, and %3 run again refuses the group once it has one")
                     .arg(row.value(0), holds, step);
    return notes;
}

// The statements of one step of `zepdb roles` on its connection, each run
// only while none before it failed: the first failure, with its statement,
// and its SQL state are kept.
struct Statements {
    PGconn* c;
    QString failure, state;
    bool ok() const { return failure.isEmpty(); }
    bool run(const QByteArray& sql) { return ok() && pgRun(c, sql, &failure, &state); }
    QList<QStringList> rows(const char* sql, const QList<QByteArray>& params = {}) {
        return ok() ? pgRows(c, sql, params, &failure, &state) : QList<QStringList>();
    }
    bool refuse(const QString& why) {
        if (ok()) failure = why;
        return false;
    }
};

// What `zepdb roles` works with: the accounts named, the system's schemas
// the database has and the login that owns them; what it took back, in words.
struct RolesTarget {
    QStringList accounts, schemas;
    QString owner;
    QStringList took;
};

// What the program users' side (kInsideSql) was given in one of the two
// schemas of the accounts (the schema's use, a function's or procedure's
// run) by other than the object's owner, taken back by that owner (the
// connection's role as it runs this), and said: no program user's login
// role, nor the role that makes them, runs what saves the programs' users
// (an earlier version's roles took any account it was named).
void takeBackFromTheProgramUsers(Statements& s, RolesTarget* t, const char* schema) {
    for (const QStringList& row : s.rows((QByteArray(kInsideSql) + R"(
SELECT 'SCHEMA', pg_catalog.quote_ident(n.nspname), pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(x.grantee)), n.nspname::pg_catalog.text
  FROM pg_catalog.pg_namespace n, pg_catalog.aclexplode(n.nspacl) x
 WHERE n.nspname OPERATOR(pg_catalog.=) $1 AND x.grantee OPERATOR(pg_catalog.<>) n.nspowner
   AND x.grantee OPERATOR(pg_catalog.=) ANY(ARRAY(SELECT oid FROM inside))
UNION
SELECT CASE p.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, p.oid::pg_catalog.regprocedure::pg_catalog.text,
       pg_catalog.quote_ident(pg_catalog.pg_get_userbyid(x.grantee)), p.oid::pg_catalog.regprocedure::pg_catalog.text
  FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace,
       pg_catalog.aclexplode(p.proacl) x
 WHERE n.nspname OPERATOR(pg_catalog.=) $1 AND x.grantee OPERATOR(pg_catalog.<>) p.proowner
   AND x.grantee OPERATOR(pg_catalog.=) ANY(ARRAY(SELECT oid FROM inside))
 ORDER BY 3, 1, 2)").constData(),
                                         {schema})) {
        if (!s.run("REVOKE ALL ON " + row.value(0).toLatin1() + ' ' + row.value(1).toUtf8() + " FROM " + row.value(2).toUtf8()))
            return;
        t->took << QStringLiteral("took from %1 the %2 of %3 %4, which no program user's login role (nor the role "
                                  "that makes them) is given")
                       .arg(row.value(2), row.value(0) == u"SCHEMA" ? QStringLiteral("use") : QStringLiteral("run"),
                            row.value(0).toLower(), row.value(3));
    }
}

// Whether the step may be done at all, decided before anything is made:
// the superuser's, on a database of the system's schemas (read here, with
// their owner), for accounts the server has, over roles zep_usuarios and
// zep_cuentas (where the server has them) that are what this makes.
void refuseBeforeAnything(Statements& s, RolesTarget* t) {
    const QString me = QString::fromUtf8(Pq().PQuser(s.c)), database = QString::fromUtf8(Pq().PQdb(s.c));
    // Only the server's superuser gives the right to make roles.
    if (s.rows("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = current_user AND rolsuper").isEmpty())
        s.refuse(QStringLiteral("the account \"%1\" may not give the right to make the programs' users' roles: only "
                                "the server's superuser gives it (sudo -u postgres zepdb roles --pg \"dbname=%2\" "
                                "%3); nothing was made")
                     .arg(me, database, t->accounts.join(u' ')));
    QStringList names;
    for (const QString& schema : SchemaNames()) names << schema.toLower();
    for (const QStringList& row :
         s.rows("SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname = ANY($1::text[]) ORDER BY nspname",
                {pgNames(names)}))
        t->schemas << row.value(0);
    if (s.ok() && t->schemas.isEmpty())
        s.refuse(QStringLiteral("the database \"%1\" holds none of the system's schemas: run zepdb create first").arg(database));
    if (s.ok()) t->owner = pgSchemasOwner(s.c, &s.failure);
    QStringList missing;
    if (s.ok()) {
        const QStringList known = pgPresent(s.c, "SELECT rolname FROM pg_catalog.pg_roles WHERE rolname = ANY($1::text[])",
                                            t->accounts, &s.failure);
        for (const QString& a : t->accounts)
            if (!known.contains(a)) missing << a;
    }
    if (!missing.isEmpty())
        s.refuse(QStringLiteral("the server has no account %1: its administrator makes it first (sudo -u postgres "
                                "createuser --pwprompt %2), then run zepdb roles again")
                     .arg(missing.join(QStringLiteral(", ")), missing.first()));
    // What zepdb grant refuses (a program user's login role, the role that
    // makes them, a role that reaches one of them), in its words: the right
    // to save the programs' users is more than a clerk's rights.
    if (s.ok()) {
        const QString refused = programUsersRefused(s.c, t->accounts, QStringLiteral("no right to save the programs' users"),
                                                    QStringLiteral("nothing was made"), &s.failure);
        if (!refused.isEmpty()) s.refuse(refused);
    }
    // The two roles, where the server has them already, are what this makes:
    // neither logs in, the maker has no member, the group no right of a role.
    const QList<QStringList> odd = s.rows(R"(
SELECT r.rolname FROM pg_catalog.pg_roles r
 WHERE (r.rolname = 'zep_usuarios' AND (r.rolcanlogin OR r.rolsuper OR r.rolcreaterole OR r.rolcreatedb
                                        OR r.rolreplication OR r.rolbypassrls))
    OR (r.rolname = 'zep_cuentas' AND (r.rolcanlogin OR r.rolsuper
                                       OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m WHERE m.roleid = r.oid)))
 ORDER BY 1)");
    if (!odd.isEmpty()) {
        QStringList which;
        for (const QStringList& row : odd) which << u'"' + row.value(0) + u'"';
        s.refuse(QStringLiteral("the server has the role %1 with a login, rights or members of its own, which this "
                                "would not make: the site's, not this tool's; drop or rename it first; nothing was made")
                     .arg(which.join(QStringLiteral(", "))));
    }
}

// What only the superuser does. The roles are the server's: another
// database's step may be making them at the same moment (the first one's
// stands), and one that is there already is written only where it lacks the
// right to make roles. Since version 16 a role that makes roles may put them
// only into a group it administers.
void makeRoles(Statements& s) {
    s.run(R"(DO $$ BEGIN
  BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'zep_usuarios') THEN CREATE ROLE zep_usuarios NOLOGIN; END IF;
  EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
  END;
  BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'zep_cuentas') THEN CREATE ROLE zep_cuentas NOLOGIN CREATEROLE; END IF;
  EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
  END;
  IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'zep_cuentas' AND NOT rolcreaterole) THEN
    ALTER ROLE zep_cuentas CREATEROLE;
  END IF;
END $$)");
    if (s.ok() && Pq().PQserverVersion(s.c) >= 160000 &&
        s.rows("SELECT 1 FROM pg_catalog.pg_auth_members WHERE roleid = 'zep_usuarios'::pg_catalog.regrole AND member = "
               "'zep_cuentas'::pg_catalog.regrole AND admin_option")
            .isEmpty())
        s.run("GRANT zep_usuarios TO zep_cuentas WITH ADMIN OPTION");
}

// The tool's two schemas are made by it alone: one that holds what another
// role than `by` made (a function, a table, the schema itself) is the
// site's, and nothing of it is run or written. Refused, nothing made.
void refuseForeignIn(Statements& s, const char* schema, const QString& by) {
    const QList<QStringList> rows = s.rows(kForeignInSchemaSql, {schema, by.toUtf8()});
    if (rows.isEmpty()) return;
    QStringList what;
    for (const QStringList& row : rows.mid(0, 5)) what << QStringLiteral("%1 (owned by \"%2\")").arg(row.value(0), row.value(1));
    s.refuse(QStringLiteral("the schema %1 holds what this tool did not make: %2%3; it makes that schema and all in it "
                            "itself, as \"%4\": drop it first (DROP SCHEMA %1 CASCADE, as its owner); nothing was made")
                 .arg(QString::fromLatin1(schema), what.join(QStringLiteral(", ")),
                      rows.size() > 5 ? QStringLiteral(" and %1 more").arg(rows.size() - 5) : QString(), by));
}

// What a schema of the two holds is what its file makes: an earlier
// version's function of another name or arguments goes.
void dropOthers(Statements& s, const char* schema, const QStringList& kept) {
    for (const QStringList& row : s.rows(R"(
SELECT p.oid::pg_catalog.regprocedure::pg_catalog.text, CASE p.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END
  FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace
 WHERE n.nspname OPERATOR(pg_catalog.=) $1 AND NOT p.oid::pg_catalog.regprocedure::pg_catalog.text OPERATOR(pg_catalog.=) ANY($2::pg_catalog.text[])
 ORDER BY 1)",
                                         {schema, pgNames(kept)}))
        s.run("DROP " + row.value(1).toLatin1() + ' ' + row.value(0).toUtf8());
}

QStringList listed(const char* const* names, size_t count) {
    QStringList out;
    for (size_t i = 0; i < count; ++i) out << QString::fromLatin1(names[i]);
    return out;
}
template <size_t N> QStringList listed(const char* const (&names)[N]) { return listed(names, N); }

// What the role zep_cuentas makes, as that role: its schema (the
// superuser's statement), its record, the users' names and its functions,
// with the version they are; the accounts named run the functions that
// save, the owner of the system's schemas those that hand the names over.
void makeAccountsFunctions(Statements& s, RolesTarget& t) {
    refuseForeignIn(s, "zep_cuentas", QStringLiteral("zep_cuentas"));
    s.run("CREATE SCHEMA IF NOT EXISTS zep_cuentas AUTHORIZATION zep_cuentas");
    s.run("REVOKE ALL ON SCHEMA zep_cuentas FROM PUBLIC");
    s.run("SET ROLE zep_cuentas");
    s.run(Catalog::Builtin().accountsSql.value(QStringLiteral("zep_cuentas")).toUtf8());
    dropOthers(s, "zep_cuentas", listed(kAccountFunctions));
    s.run("COMMENT ON SCHEMA zep_cuentas IS " + pgLiteral(s.c, AccountsFunctionsStamp().toUtf8()));
    for (const QString& account : t.accounts) {
        const QByteArray to = " TO " + pgIdentifier(s.c, account.toUtf8());
        s.run("GRANT USAGE ON SCHEMA zep_cuentas" + to);
        for (const char* f : kAccountFunctionsRun) s.run(QByteArray("GRANT EXECUTE ON FUNCTION ") + f + to);
    }
    const QByteArray toOwner = " TO " + pgIdentifier(s.c, t.owner.toUtf8());
    s.run("GRANT USAGE ON SCHEMA zep_cuentas" + toOwner);
    for (const char* f : kAccountFunctionsOfTheOwner) s.run(QByteArray("GRANT EXECUTE ON FUNCTION ") + f + toOwner);
    takeBackFromTheProgramUsers(s, &t, "zep_cuentas");
    s.run("RESET ROLE");
}

// What the owner of the system's schemas makes, as that owner: its registry
// of the users' rows, the use of its schemas by the group, and the take-back
// of what an earlier version gave the accounts' functions there. These are
// statements that make, drop, describe and give (a schema, the procedures,
// whose bodies are parsed and not run, their comment and rights), and the
// catalog's rows read by names of the catalog: none evaluates an expression
// of the owner's, reads or writes a row of its tables, or plans a statement
// over them, so that nothing the owner defined runs while its role is set
// over the superuser's session (SET ROLE is no boundary: what ran under it
// could take the superuser's rights back).
void makeRegistry(Statements& s, RolesTarget& t) {
    s.run("SET ROLE " + pgIdentifier(s.c, t.owner.toUtf8()));
    refuseForeignIn(s, "zep_registro", t.owner);
    s.run("CREATE SCHEMA IF NOT EXISTS zep_registro");
    s.run("REVOKE ALL ON SCHEMA zep_registro FROM PUBLIC");
    s.run(Catalog::Builtin().accountsSql.value(QStringLiteral("zep_registro")).toUtf8());
    dropOthers(s, "zep_registro", listed(kRegistryFunctions));
    s.run("COMMENT ON SCHEMA zep_registro IS " + pgLiteral(s.c, AccountsFunctionsStamp().toUtf8()));
    for (const QString& account : t.accounts) {
        const QByteArray to = " TO " + pgIdentifier(s.c, account.toUtf8());
        s.run("GRANT USAGE ON SCHEMA zep_registro" + to);
        for (const char* f : kRegistryFunctions) s.run(QByteArray("GRANT EXECUTE ON PROCEDURE ") + f + to);
    }
    for (const QString& schema : t.schemas)
        s.run("GRANT USAGE ON SCHEMA " + pgIdentifier(s.c, schema.toUtf8()) + " TO zep_usuarios");
    takeBackFromTheProgramUsers(s, &t, "zep_registro");
    if (s.ok()) NoReadOfTheUsersByTheAccounts(s.c, nullptr, &s.failure, &s.state);
    s.run("RESET ROLE");
}

// Read back: each account may run the functions that save, the owner those
// that hand the names over, and nobody else any of them.
void readBack(Statements& s, const RolesTarget& t) {
    const char* const lackingSql = R"(
SELECT a FROM pg_catalog.unnest($1::pg_catalog.text[]) a
 WHERE NOT pg_catalog.has_schema_privilege(a::pg_catalog.name, 'zep_cuentas'::pg_catalog.text, 'USAGE'::pg_catalog.text)
    OR NOT pg_catalog.has_schema_privilege(a::pg_catalog.name, $3::pg_catalog.text, 'USAGE'::pg_catalog.text)
    OR EXISTS (SELECT 1 FROM pg_catalog.unnest($2::pg_catalog.text[]) f
                WHERE NOT pg_catalog.has_function_privilege(a::pg_catalog.name, f::pg_catalog.text, 'EXECUTE'::pg_catalog.text))
 ORDER BY 1)";
    const QList<QStringList> lacking =
        s.rows(lackingSql, {pgNames(t.accounts), pgNames(listed(kAccountFunctionsRun) + listed(kRegistryFunctions)),
                            "zep_registro"}) +
        s.rows(lackingSql, {pgNames({t.owner}), pgNames(listed(kAccountFunctionsOfTheOwner)), "zep_cuentas"});
    if (!lacking.isEmpty()) {
        QStringList who;
        for (const QStringList& row : lacking) who << u'"' + row.value(0) + u'"';
        s.refuse(QStringLiteral("the server did not give %1 the use of the functions that make the programs' users; "
                                "nothing was made").arg(who.join(QStringLiteral(", "))));
    }
    const QList<QStringList> open = s.rows(R"(
SELECT p.oid::pg_catalog.regprocedure::pg_catalog.text FROM pg_catalog.pg_proc p
  JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace, pg_catalog.aclexplode(p.proacl) x
 WHERE n.nspname OPERATOR(pg_catalog.=) ANY(ARRAY['zep_cuentas', 'zep_registro']::pg_catalog.name[])
   AND x.grantee OPERATOR(pg_catalog.=) 0::pg_catalog.oid
UNION
SELECT p.oid::pg_catalog.regprocedure::pg_catalog.text FROM pg_catalog.pg_proc p
  JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace
 WHERE n.nspname OPERATOR(pg_catalog.=) ANY(ARRAY['zep_cuentas', 'zep_registro']::pg_catalog.name[]) AND p.proacl IS NULL
 ORDER BY 1)");
    if (!open.isEmpty()) {
        QStringList which;
        for (const QStringList& row : open) which << row.value(0);
        s.refuse(QStringLiteral("every account of the server could run %1; nothing was made").arg(which.join(QStringLiteral(", "))));
    }
    // nor a program user's login role, nor the role that makes them, by any
    // role they are members of
    const QList<QStringList> inside = s.rows((QByteArray(kInsideSql) + R"(
SELECT DISTINCT pg_catalog.pg_get_userbyid(i.oid)::pg_catalog.text, p.oid::pg_catalog.regprocedure::pg_catalog.text
  FROM inside i, pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid OPERATOR(pg_catalog.=) p.pronamespace
 WHERE n.nspname OPERATOR(pg_catalog.=) ANY(ARRAY['zep_cuentas', 'zep_registro']::pg_catalog.name[])
   AND p.proowner OPERATOR(pg_catalog.<>) i.oid AND pg_catalog.has_function_privilege(i.oid, p.oid, 'EXECUTE')
   AND pg_catalog.has_schema_privilege(i.oid, n.oid, 'USAGE')
 ORDER BY 1, 2)").constData());
    if (!inside.isEmpty()) {
        QStringList which;
        for (const QStringList& row : inside.mid(0, 5)) which << QStringLiteral("\"%1\" %2").arg(row.value(0), row.value(1));
        s.refuse(QStringLiteral("a program user's login role, or the role that makes them, could run what saves the "
                                "programs' users through a role it is a member of: %1%2; take that right from the role "
                                "that holds it first; nothing was made")
                     .arg(which.join(QStringLiteral(", ")),
                          inside.size() > 5 ? QStringLiteral(" and %1 more").arg(inside.size() - 5) : QString()));
    }
}

// What the administrator is told of the database's users, from the names
// the owner's steps handed over to zep_cuentas (the tool's own record: the
// superuser reads nothing of the owner's tables): those whose server account
// of the same name these functions did not make (and leave as it is); and,
// where the owner's steps never handed them over all at once (only the
// users saved since are known), what its owner runs next for them.
QStringList usersNotes(Statements& s, const RolesTarget& t) {
    QStringList out, ofTheirOwn, othersUsers, plain;
    // the names handed over whose server account these functions did not
    // make for this database, each with what the server says it is
    for (const QStringList& row : s.rows((QByteArray(kInsideSql) + R"(
SELECT r.rolname::pg_catalog.text,
       (r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls)::pg_catalog.text,
       (r.oid OPERATOR(pg_catalog.=) ANY(ARRAY(SELECT oid FROM inside)))::pg_catalog.text
  FROM pg_catalog.pg_roles r JOIN zep_cuentas.usuarios_bd u ON u.nombre OPERATOR(pg_catalog.=) r.rolname::pg_catalog.text
 WHERE NOT EXISTS (SELECT 1 FROM zep_cuentas.roles_hechos h
                    WHERE h.rol OPERATOR(pg_catalog.=) r.oid AND h.nombre OPERATOR(pg_catalog.=) r.rolname)
 ORDER BY 1)").constData()))
        (row.value(1) == u"true" ? ofTheirOwn : row.value(2) == u"true" ? othersUsers : plain) << row.value(0);
    // The names are the owner's word: what is advised of the accounts rests
    // on what the server says they are, never on the names alone.
    const QString named = QStringLiteral("the owner's hand-over of the database's users names %1, and the server has an "
                                         "account of that name that the programs did not make for this database");
    if (!ofTheirOwn.isEmpty())
        out << named.arg(ofTheirOwn.join(QStringLiteral(", "))) +
                   QStringLiteral(", with rights of its own (a superuser, or an account that makes roles or databases, "
                                  "replicates or passes row security): the programs never change it, and it is not to be "
                                  "dropped for this; such a user of this database is given another account in "
                                  "\"Usuarios del Sistema\"");
    if (!othersUsers.isEmpty())
        out << named.arg(othersUsers.join(QStringLiteral(", "))) +
                   QStringLiteral(", a program user's login role of another database of the server (a member of "
                                  "zep_usuarios that this database's functions did not make): the programs leave it to "
                                  "that database, and it is not to be dropped for this; such a user of this database is "
                                  "given another account in \"Usuarios del Sistema\"");
    if (!plain.isEmpty())
        out << named.arg(plain.join(QStringLiteral(", "))) +
                   QStringLiteral(" (an earlier version made it, or the site did): the programs leave it as it is; an "
                                  "administrator who knows it is this database's user's drops it (DROP ROLE), and the "
                                  "next save of that user in \"Usuarios del Sistema\" makes it anew");
    // What is known here: whether the owner's steps ever handed every name
    // over at once (what zep_cuentas.entregas records), not whether every
    // user was saved since (that is the owner's table, which this reads not).
    if (s.rows("SELECT 1 FROM zep_cuentas.entregas").isEmpty() && s.ok())
        out << QStringLiteral("the names of the database's users reach these functions from its owner's steps, and the "
                              "owner's full hand-over of them (zepdb create and zepdb upgrade hand them all over at "
                              "once) has not run here yet: they know the users saved in \"Usuarios del Sistema\" since "
                              "zepdb roles first ran here (each save hands its own over), and where every user of the "
                              "database was saved there since, nothing is missing and the upgrade named here changes "
                              "nothing; else its owner runs next: zepdb upgrade --pg \"dbname=%1 user=%2\"")
                   .arg(QString::fromUtf8(Pq().PQdb(s.c)), t.owner);
    return out;
}

// A lock waited for in vain: in words, who may hold it now that the step
// holds nothing (the database's sessions in a transaction, and its prepared
// transactions, which no session holds).
QString rolesWaitedInVain(PGconn* c, int waitSeconds) {
    QString failure;
    QStringList holders;
    for (const QStringList& h : pgRows(c, R"(
SELECT 1, a.pid::pg_catalog.text, COALESCE(a.usename::pg_catalog.text, ''), COALESCE(a.application_name, ''),
       COALESCE(a.state, ''), COALESCE(pg_catalog.to_char(a.xact_start, 'YYYY-MM-DD HH24:MI:SS'), '')
  FROM pg_catalog.pg_stat_activity a
 WHERE a.datname OPERATOR(pg_catalog.=) pg_catalog.current_database() AND a.xact_start IS NOT NULL
   AND a.pid OPERATOR(pg_catalog.<>) pg_catalog.pg_backend_pid()
UNION ALL
SELECT 2, x.gid, x.owner::pg_catalog.text, '', '', pg_catalog.to_char(x.prepared, 'YYYY-MM-DD HH24:MI:SS')
  FROM pg_catalog.pg_prepared_xacts x WHERE x.database OPERATOR(pg_catalog.=) pg_catalog.current_database()
 ORDER BY 1, 2)",
                                       {}, &failure))
        holders << (h.value(0) == u"2"
                        ? QStringLiteral("the prepared transaction \"%1\" of account \"%2\" (since %3: COMMIT PREPARED "
                                         "or ROLLBACK PREPARED ends it)").arg(h.value(1), h.value(2), h.value(5))
                        : QStringLiteral("account \"%1\" with %2 (session %3, %4 since %5)")
                              .arg(h.value(2), h.value(3).isEmpty() ? QStringLiteral("a program that gives no name") : h.value(3),
                                   h.value(1), h.value(4), h.value(5)));
    const QString who = !failure.isEmpty()  ? QStringLiteral("who holds it could not be read: ") + failure
                        : holders.isEmpty() ? QStringLiteral("ended since")
                                            : QStringLiteral("open now: ") + holders.join(QStringLiteral("; "));
    return QStringLiteral("the database is in use: zepdb roles waited %1 for another transaction's lock on what it "
                          "makes (%2); nothing was made: once it ends, run zepdb roles again (--wait SECONDS waits "
                          "longer)")
        .arg(waitSeconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(waitSeconds), who);
}

} // namespace

bool UserRolesPostgres(const QString& conninfo, const QStringList& accounts, QString* error, QStringList* notes,
                       int waitSeconds) {
    if (accounts.isEmpty()) {
        if (error) *error = QStringLiteral("name the accounts that make the programs' users");
        return false;
    }
    PGconn* c = pgConnect(conninfo, error);
    if (!c) return false;
    Statements s{c, {}, {}};
    // another transaction's lock is waited for so long, then told
    s.run("SET client_min_messages = error");
    s.run("SET application_name = 'zepdb roles'");
    s.run(QStringLiteral("SET lock_timeout = '%1s'").arg(std::max(1, waitSeconds)).toUtf8());
    RolesTarget t;
    t.accounts = accounts;
    refuseBeforeAnything(s, &t);
    const bool begun = s.run("BEGIN");
    makeRoles(s);
    makeAccountsFunctions(s, t);
    makeRegistry(s, t);
    readBack(s, t);
    const QStringList told = usersNotes(s, t);
    s.run("COMMIT");
    const bool ok = s.ok();
    if (!ok) {
        if (begun) pgRun(c, "ROLLBACK", nullptr);
        if (error) *error = s.state == u"55P03" ? rolesWaitedInVain(c, std::max(1, waitSeconds)) : s.failure;
    } else if (notes) {
        *notes << t.took << told
               << groupsNotes(c, accounts,
                              QStringLiteral("may save and delete the programs' users and make their database users"),
                              QStringLiteral("zepdb roles"));
    }
    Pq().PQfinish(c);
    return ok;
}

namespace {
// Each right of a row of kOverHeldSql as the take-backs compare them:
// "zep.opciones|PUBLIC|t|UPDATE".
QStringList overHeldRights(const QStringList& row) {
    QStringList out;
    for (const QString& right : row.value(2).split(QStringLiteral(", ")))
        out << QStringList{row.value(0), row.value(1), row.value(3), right}.join(u'|');
    return out;
}
// What any account holds on the held tables beyond a clerk's, right by right.
QStringList overHeldNow(PGconn* c, QString* failure) {
    QStringList out;
    for (const QStringList& row : pgRows(c, kOverHeldSql, {pgNames(heldTables()), kUsersTable, kPasswordColumn}, failure))
        out << overHeldRights(row);
    return out;
}
} // namespace

bool HoldTablesOfRights(PGconn* c, QStringList* done, QString* error, const QStringList* heldBefore) {
    QString failure;
    const QList<QStringList> over =
        pgRows(c, kOverHeldSql, {pgNames(heldTables()), kUsersTable, kPasswordColumn}, &failure);
    QString columns;   // of the users' table, but the passwords'
    if (failure.isEmpty() && !over.isEmpty()) {
        const QList<QStringList> rows =
            pgRows(c,
                   "SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) FROM pg_attribute "
                   "WHERE attrelid = to_regclass($1) AND attnum > 0 AND NOT attisdropped AND attname <> $2",
                   {kUsersTable, kPasswordColumn}, &failure);
        columns = rows.isEmpty() ? QString() : rows.first().value(0);
    }
    bool ok = failure.isEmpty();
    for (const QStringList& row : over) {
        if (!ok) break;
        const QByteArray table = row.value(0).toUtf8(), grantee = row.value(1).toUtf8(), rights = row.value(2).toUtf8();
        if (row.value(3) == u"c") {
            ok = pgRun(c, "REVOKE " + rights + " (" + kPasswordColumn + ") ON " + table + " FROM " + grantee, &failure);
        } else {
            ok = pgRun(c, "REVOKE " + rights + " ON " + table + " FROM " + grantee, &failure);
            // who read the users' table reads it still, but the passwords' column
            if (ok && row.value(0) == QLatin1String(kUsersTable) && row.value(2).split(QStringLiteral(", ")).contains(QStringLiteral("SELECT")) &&
                !columns.isEmpty())
                ok = pgRun(c, "GRANT SELECT (" + columns.toUtf8() + ") ON " + table + " TO " + grantee, &failure);
        }
        // said: the rights someone held, not those the grant itself gave
        // a moment before on every table
        QStringList said;
        for (const QString& right : overHeldRights(row))
            if (!heldBefore || heldBefore->contains(right)) said << right.section(u'|', 3);
        if (ok && done && !said.isEmpty())
            *done << QStringLiteral("took %1 on %2 from %3, which the programs never give a clerk")
                         .arg(said.join(QStringLiteral(", ")) +
                                  (row.value(3) == u"c" ? QStringLiteral(" of the passwords' column") : QString()),
                              row.value(0), row.value(1));
    }
    if (!ok && error) *error = failure;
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

bool GrantPostgres(const QString& conninfo, const QStringList& accounts, QString* error, QStringList* notes) {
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
    if (failure.isEmpty()) {
        const QString refused = programUsersRefused(c, accounts, QStringLiteral("no clerk's rights"),
                                                    QStringLiteral("nothing was given"), &failure);
        if (failure.isEmpty()) failure = refused;
    }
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
    // what any account held on the tables of rights before the grant gives
    // every table its rights: only that is said to be taken back
    const QStringList heldBefore = ok ? overHeldNow(c, &failure) : QStringList();
    ok = ok && failure.isEmpty();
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
    // The tables that say who may do what are read, not written, by a
    // clerk's account (the grant above gave every table its rights): what
    // any account was given there beyond that is taken back, and said.
    QStringList held;
    ok = ok && HoldTablesOfRights(c, &held, &failure, &heldBefore);
    // What the accounts hold, read back: a right the server did not give is
    // a failure, whatever the statements answered; and so is a right on
    // those tables that no clerk is given, whatever gives it.
    if (ok) {
        const QList<QStringList> beyond =
            pgRows(c, kBeyondHeldSql, {pgNames(accounts), pgNames(heldTables()), kUsersTable, kPasswordColumn}, &failure);
        ok = failure.isEmpty();
        if (ok && !beyond.isEmpty()) {
            ok = false;
            QStringList named;
            for (const QStringList& row : beyond)
                named << QStringLiteral("\"%1\" %2 (%3)").arg(row.value(0), row.value(1), row.value(2));
            failure = QStringLiteral("the accounts would hold rights on the tables of users, rights, datastores, "
                                     "definitions and keys that the programs never give a clerk: %1 (given to a role "
                                     "they are members of, or to every account); take them away first; nothing was "
                                     "given")
                          .arg(named.join(QStringLiteral(", ")));
        }
    }
    if (ok) {
        const QList<QStringList> lacking =
            pgRows(c, kLackingSql,
                   {pgNames(accounts), pgNames(schemas), pgNames(grantedDefaults()), pgNames({PgPublicView()}),
                    pgNames(heldTables()), kUsersTable, kPasswordColumn},
                   &failure);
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
    } else if (notes) {
        *notes << held;
    }
    if (ok && notes)
        *notes << groupsNotes(c, accounts, QStringLiteral("holds a clerk's rights"), QStringLiteral("zepdb grant"));
    // A schema where every account may make objects (the database's public
    // schema, as a server before version 15 made it) lets one clerk put
    // there a function of a dialect function's name that another clerk's
    // session then runs: said, not changed (the schema is the site's).
    if (ok && notes) {
        QString ignored;
        const QList<QStringList> open = pgRows(c, R"(
SELECT n.nspname FROM pg_namespace n, aclexplode(n.nspacl) x
 WHERE x.grantee = 0 AND x.privilege_type = 'CREATE' AND n.nspname NOT LIKE 'pg\_%' ORDER BY 1)", {}, &ignored);
        for (const QStringList& row : open)
            *notes << QStringLiteral("every account of the server may make objects in the schema %1 of this database, "
                                     "which the programs' statements look in: one clerk could put there what another "
                                     "clerk's session runs; the database's owner takes that right away with REVOKE "
                                     "CREATE ON SCHEMA %1 FROM PUBLIC")
                          .arg(row.value(0));
    }
    Pq().PQfinish(c);
    return ok;
}

} // namespace qv::db
