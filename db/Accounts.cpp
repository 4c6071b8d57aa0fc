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
// each database's own, and acts only on what that database's functions made
// and recorded. The record (zep_cuentas.roles_hechos) is read and written by
// those functions alone. A role of the server is a program user's of this
// database when it is recorded here by its oid and name, still has no
// right of its own (no attribute beyond logging in, membership of the group
// role alone, no member but its maker's hold, and nothing of any database
// refers to it: no grant, no ownership, no default privilege) — so a role
// that another database's functions made, one made otherwise, or one that
// was granted anything since (by another administrator, on purpose) is
// never changed nor dropped. Names are a program user's as the programs
// write them (upper case): the functions make no other.
//
// The reason a recorded role is not (or no longer) a program user's of
// this database, or NULL; r is its record of pg_roles.
const char* const kNotOurs = R"(CASE
    WHEN NOT EXISTS (SELECT 1 FROM zep_cuentas.roles_hechos h WHERE h.rol = r.oid AND h.nombre = r.rolname)
      THEN pg_catalog.format('el servidor ya tiene la cuenta %s, que no es la de un usuario del sistema de esta base de datos', r.rolname)
    WHEN r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls
      OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                      WHERE m.member = r.oid AND m.roleid = 'zep_usuarios'::pg_catalog.regrole)
      OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                  WHERE m.member = r.oid AND m.roleid <> 'zep_usuarios'::pg_catalog.regrole)
      OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                  WHERE m.roleid = r.oid AND m.member <> 'zep_cuentas'::pg_catalog.regrole)
      OR EXISTS (SELECT 1 FROM pg_catalog.pg_shdepend d
                  WHERE d.refclassid = 'pg_catalog.pg_authid'::pg_catalog.regclass AND d.refobjid = r.oid)
      THEN pg_catalog.format('el servidor tiene la cuenta %s con permisos que no son los de un usuario del sistema', r.rolname)
  END)";

// The functions of the schema zep_cuentas, run with the rights of the role
// that owns them (zep_cuentas, which may make roles), on the values they are
// given only as a role's name and a SCRAM verifier: the statements are
// formed with the name quoted and the verifier as a literal. A refusal comes
// back as its reason (in the clerk's words); NULL is done. They read and
// write nothing of the database's own tables (whose owner could make a read
// or a write of them run code of its own), only the server's catalog and
// their own record.
QStringList accountFunctions() {
    const QString notOurs = QString::fromLatin1(kNotOurs);
    return {
        // a SCRAM-SHA-256 verifier as the client library makes it: at least
        // the iterations the program's own verifiers carry, a salt that
        // decodes, and stored and server keys of 32 bytes each; anything
        // else the server would store as a password, to log in as typed
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION zep_cuentas.es_verificador(v text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  m text[];
  salt bytea;
  stored bytea;
  server bytea;
BEGIN
  m := pg_catalog.regexp_match(v, '^SCRAM-SHA-256\$([0-9]{1,7}):([A-Za-z0-9+/]+={0,2})\$([A-Za-z0-9+/]+={0,2}):([A-Za-z0-9+/]+={0,2})$');
  IF m IS NULL OR m[1]::integer < 4096 THEN
    RETURN false;
  END IF;
  BEGIN
    salt := pg_catalog.decode(m[2], 'base64');
    stored := pg_catalog.decode(m[3], 'base64');
    server := pg_catalog.decode(m[4], 'base64');
  EXCEPTION WHEN OTHERS THEN
    RETURN false;
  END;
  RETURN pg_catalog.length(salt) > 0 AND pg_catalog.length(stored) = 32 AND pg_catalog.length(server) = 32;
END $f$)"),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION zep_cuentas.guarda_usuario(cuenta text, verificador text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp SET row_security = off AS $f$
DECLARE
  r record;
  why text;
BEGIN
  IF cuenta IS NULL OR cuenta !~ '^[A-Z][A-Z0-9_]{0,19}$' THEN
    RETURN 'el nombre de la cuenta no puede nombrar un usuario de base de datos';
  END IF;
  IF verificador IS NOT NULL AND NOT zep_cuentas.es_verificador(verificador) THEN
    RETURN 'la contraseña no llegó como verificador SCRAM-SHA-256';
  END IF;
  -- Only a user of this database has a login role: its row is read as the
  -- table holds it, a plain table read whole (no policy of the owner's is
  -- applied: a table that has one is refused by the server).
  IF (SELECT k.relkind FROM pg_catalog.pg_class k JOIN pg_catalog.pg_namespace n ON n.oid = k.relnamespace
       WHERE n.nspname = 'zep' AND k.relname = 'usuarios') IS DISTINCT FROM 'r' THEN
    RETURN 'la base de datos no tiene la tabla de los usuarios del sistema';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ONLY zep.usuarios u WHERE u.usucta = cuenta) THEN
    RETURN pg_catalog.format('la base de datos no tiene el usuario %s', cuenta);
  END IF;
  SELECT * INTO r FROM pg_catalog.pg_roles WHERE rolname = cuenta;
  IF NOT FOUND THEN
    -- a login role is never made without its password
    IF verificador IS NULL THEN
      RETURN 'falta su contraseña: escríbala en Contraseña y en Confirmar Contraseña y guarde otra vez el usuario';
    END IF;
    EXECUTE pg_catalog.format('CREATE ROLE %I LOGIN IN ROLE zep_usuarios PASSWORD %L', cuenta, verificador);
    DELETE FROM zep_cuentas.roles_hechos h
     WHERE h.nombre = cuenta OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles x WHERE x.oid = h.rol);
    INSERT INTO zep_cuentas.roles_hechos (rol, nombre)
      SELECT x.oid, x.rolname FROM pg_catalog.pg_roles x WHERE x.rolname = cuenta;
    RETURN NULL;
  END IF;
  why := %1;
  IF why IS NOT NULL THEN
    RETURN why;
  END IF;
  IF verificador IS NOT NULL THEN
    EXECUTE pg_catalog.format('ALTER ROLE %I PASSWORD %L', cuenta, verificador);
  END IF;
  RETURN NULL;
END $f$)").arg(notOurs),
        QStringLiteral(R"(CREATE OR REPLACE FUNCTION zep_cuentas.borra_usuario(cuenta text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r record;
  why text;
BEGIN
  IF cuenta IS NULL OR cuenta !~ '^[A-Z][A-Z0-9_]{0,19}$' THEN
    RETURN 'el nombre de la cuenta no puede nombrar un usuario de base de datos';
  END IF;
  SELECT * INTO r FROM pg_catalog.pg_roles WHERE rolname = cuenta;
  IF NOT FOUND THEN
    DELETE FROM zep_cuentas.roles_hechos h WHERE h.nombre = cuenta;
    RETURN NULL;
  END IF;
  why := %1;
  IF why IS NOT NULL THEN
    RETURN why;
  END IF;
  EXECUTE pg_catalog.format('DROP ROLE %I', cuenta);
  DELETE FROM zep_cuentas.roles_hechos h WHERE h.rol = r.oid;
  RETURN NULL;
END $f$)").arg(notOurs),
    };
}
const char* const kAccountFunctions[] = {"zep_cuentas.es_verificador(text)", "zep_cuentas.guarda_usuario(text, text)",
                                         "zep_cuentas.borra_usuario(text)"};
// Those the accounts named run (the first is the others' own).
const char* const kAccountFunctionsRun[] = {"zep_cuentas.guarda_usuario(text, text)", "zep_cuentas.borra_usuario(text)"};

// The procedures of the schema zep_registro, the database owner's, run
// with its rights: they save and delete a program user's rows (ZEP.USUARIOS
// and its options in ZEP.USUARIO1), which no clerk's account writes itself.
// A save replaces the user's options whole and keeps the stored hash of the
// password when none is given (NULL); the options come as one text, one on
// each line. Procedures, so that the program calls them as the writes they
// are (inside its unit of work).
QStringList registryFunctions() {
    return {
        QStringLiteral(R"(CREATE OR REPLACE PROCEDURE zep_registro.guarda_usuario(cuenta text, nombre text, perfil numeric,
    sucursal numeric, unidad numeric, almacen numeric, huella text, opciones text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  IF cuenta IS NULL OR pg_catalog.btrim(cuenta) = '' THEN
    RAISE EXCEPTION 'una cuenta vacía no es la de un usuario';
  END IF;
  DELETE FROM zep.usuario1 WHERE usucta = cuenta;
  UPDATE zep.usuarios
     SET usunom = nombre, percve = perfil, ususuc = sucursal, usuuni = unidad, usualm = almacen,
         usupwd = COALESCE(huella, usupwd)
   WHERE usucta = cuenta;
  IF NOT FOUND THEN
    INSERT INTO zep.usuarios (usucta, usunom, usupwd, percve, ususuc, usuuni, usualm, usuexped, usufecalta, usuarea, usupassw)
      VALUES (cuenta, nombre, COALESCE(huella, ' '), perfil, sucursal, unidad, almacen, 0,
              '0001-01-01 00:00:00'::timestamp, 0, ' ');
  END IF;
  INSERT INTO zep.usuario1 (usucta, opcid)
    SELECT DISTINCT cuenta, o FROM pg_catalog.unnest(pg_catalog.string_to_array(opciones, E'\n')) o
     WHERE pg_catalog.btrim(o) <> '';
END $f$)"),
        QStringLiteral(R"(CREATE OR REPLACE PROCEDURE zep_registro.borra_usuario(cuenta text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  DELETE FROM zep.usuario1 WHERE usucta = cuenta;
  DELETE FROM zep.usuarios WHERE usucta = cuenta;
END $f$)"),
    };
}
const char* const kRegistryFunctions[] = {
    "zep_registro.guarda_usuario(text, text, numeric, numeric, numeric, numeric, text, text)",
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

} // namespace

QString ProgramUsersRole() { return QStringLiteral("zep_usuarios"); }

QList<QByteArray> UsersNamesReadByTheAccounts() {
    return {"GRANT USAGE ON SCHEMA zep TO zep_cuentas", "GRANT SELECT (usucta) ON zep.usuarios TO zep_cuentas"};
}

bool UserRolesPostgres(const QString& conninfo, const QStringList& accounts, QString* error, QStringList* notes) {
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
        pgRows(c, "SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = current_user AND rolsuper", {}, &failure).isEmpty() &&
        failure.isEmpty())
        failure = QStringLiteral("the account \"%1\" may not give the right to make the programs' users' roles: only "
                                 "the server's superuser gives it (sudo -u postgres zepdb roles --pg \"dbname=%2\" "
                                 "%3); nothing was made")
                      .arg(me, database, accounts.join(u' '));
    QStringList names;
    for (const QString& s : SchemaNames()) names << s.toLower();
    // the system's schemas the database has, and the owner of their objects
    QStringList schemas;
    QString owner;
    if (failure.isEmpty())
        for (const QStringList& row :
             pgRows(c,
                    "SELECT nspname, pg_catalog.pg_get_userbyid(nspowner) FROM pg_catalog.pg_namespace "
                    "WHERE nspname = ANY($1::text[]) ORDER BY nspname <> 'zep', nspname",
                    {pgNames(names)}, &failure)) {
            schemas << row.value(0);
            if (owner.isEmpty()) owner = row.value(1);
        }
    if (failure.isEmpty() && schemas.isEmpty())
        failure = QStringLiteral("the database \"%1\" holds none of the system's schemas: run zepdb create first").arg(database);
    QStringList missing;
    if (failure.isEmpty()) {
        const QStringList known = pgPresent(c, "SELECT rolname FROM pg_catalog.pg_roles WHERE rolname = ANY($1::text[])",
                                            accounts, &failure);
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
SELECT r.rolname FROM pg_catalog.pg_roles r
 WHERE (r.rolname = 'zep_usuarios' AND (r.rolcanlogin OR r.rolsuper OR r.rolcreaterole OR r.rolcreatedb
                                        OR r.rolreplication OR r.rolbypassrls))
    OR (r.rolname = 'zep_cuentas' AND (r.rolcanlogin OR r.rolsuper
                                       OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m WHERE m.roleid = r.oid)))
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
    // What only the superuser does. The roles are the server's: another
    // database's step may be making them at the same moment (the first one's
    // stands), and one that is there already is written only where it lacks
    // the right to make roles.
    run(R"(DO $$ BEGIN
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
    // Since version 16 a role that makes roles may put them only into a
    // group it administers.
    if (ok && Pq().PQserverVersion(c) >= 160000 &&
        pgRows(c, "SELECT 1 FROM pg_catalog.pg_auth_members WHERE roleid = 'zep_usuarios'::pg_catalog.regrole AND member = "
                  "'zep_cuentas'::pg_catalog.regrole AND admin_option", {}, &failure).isEmpty())
        run("GRANT zep_usuarios TO zep_cuentas WITH ADMIN OPTION");
    // The tool's two schemas are made by it alone: one that holds what
    // another role made (a function, a table, the schema itself) is the
    // site's, and nothing of it is run or written. Refused, nothing made.
    const auto foreignIn = [&](const char* schema, const QString& by) {
        if (!ok) return;
        const QList<QStringList> rows = pgRows(c, kForeignInSchemaSql, {schema, by.toUtf8()}, &failure);
        ok = failure.isEmpty();
        if (!ok || rows.isEmpty()) return;
        QStringList what;
        for (const QStringList& row : rows.mid(0, 5)) what << QStringLiteral("%1 (owned by \"%2\")").arg(row.value(0), row.value(1));
        failure = QStringLiteral("the schema %1 holds what this tool did not make: %2%3; it makes that schema and all "
                                 "in it itself, as \"%4\": drop it first (DROP SCHEMA %1 CASCADE, as its owner); "
                                 "nothing was made")
                      .arg(QString::fromLatin1(schema), what.join(QStringLiteral(", ")),
                           rows.size() > 5 ? QStringLiteral(" and %1 more").arg(rows.size() - 5) : QString(), by);
        ok = false;
    };
    foreignIn("zep_cuentas", QStringLiteral("zep_cuentas"));
    run("CREATE SCHEMA IF NOT EXISTS zep_cuentas AUTHORIZATION zep_cuentas");
    run("REVOKE ALL ON SCHEMA zep_cuentas FROM PUBLIC");
    // What the role zep_cuentas makes: its record and its functions.
    run("SET ROLE zep_cuentas");
    run("CREATE TABLE IF NOT EXISTS zep_cuentas.roles_hechos (rol oid PRIMARY KEY, nombre name NOT NULL UNIQUE)");
    run("REVOKE ALL ON TABLE zep_cuentas.roles_hechos FROM PUBLIC");
    for (const QString& f : accountFunctions()) run(f.toUtf8());
    for (const char* f : kAccountFunctions) run(QByteArray("REVOKE ALL ON FUNCTION ") + f + " FROM PUBLIC");
    for (const QString& account : accounts) {
        const QByteArray to = " TO " + pgIdentifier(c, account.toUtf8());
        run("GRANT USAGE ON SCHEMA zep_cuentas" + to);
        for (const char* f : kAccountFunctionsRun) run(QByteArray("GRANT EXECUTE ON FUNCTION ") + f + to);
    }
    run("RESET ROLE");
    // What the owner of the system's schemas makes: its registry of the
    // users' rows, and the use of its schemas by the group.
    if (ok) run("SET ROLE " + pgIdentifier(c, owner.toUtf8()));
    foreignIn("zep_registro", owner);
    run("CREATE SCHEMA IF NOT EXISTS zep_registro");
    run("REVOKE ALL ON SCHEMA zep_registro FROM PUBLIC");
    for (const QString& f : registryFunctions()) run(f.toUtf8());
    for (const char* f : kRegistryFunctions) run(QByteArray("REVOKE ALL ON PROCEDURE ") + f + " FROM PUBLIC");
    for (const QString& account : accounts) {
        const QByteArray to = " TO " + pgIdentifier(c, account.toUtf8());
        run("GRANT USAGE ON SCHEMA zep_registro" + to);
        for (const char* f : kRegistryFunctions) run(QByteArray("GRANT EXECUTE ON PROCEDURE ") + f + to);
    }
    for (const QString& s : schemas) run("GRANT USAGE ON SCHEMA " + pgIdentifier(c, s.toUtf8()) + " TO zep_usuarios");
    // the accounts' functions read which users the database has (their names)
    for (const QByteArray& sql : UsersNamesReadByTheAccounts()) run(sql);
    // The database's users whose server account of the same name was not
    // made by these functions (an earlier version's, another database's, or
    // the site's): the functions leave it as it is, and the administrator is
    // told which.
    QStringList users, unrecorded;
    if (ok) {
        for (const QStringList& row :
             pgRows(c, "SELECT pg_catalog.rtrim(usucta) FROM zep.usuarios ORDER BY 1", {}, &failure))
            users << row.value(0);
        ok = failure.isEmpty();
    }
    run("RESET ROLE");
    if (ok) {
        for (const QStringList& row : pgRows(c, R"(
SELECT r.rolname FROM pg_catalog.pg_roles r
 WHERE r.rolname = ANY($1::text[])
   AND NOT EXISTS (SELECT 1 FROM zep_cuentas.roles_hechos h WHERE h.rol = r.oid AND h.nombre = r.rolname)
 ORDER BY 1)", {pgNames(users)}, &failure))
            unrecorded << row.value(0);
        ok = failure.isEmpty();
    }
    // read back: each account may run the functions, and nobody else
    if (ok) {
        QStringList functions;
        for (const char* f : kAccountFunctionsRun) functions << QString::fromLatin1(f);
        for (const char* f : kRegistryFunctions) functions << QString::fromLatin1(f);
        const QList<QStringList> lacking = pgRows(c, R"(
SELECT a FROM pg_catalog.unnest($1::text[]) a
 WHERE NOT pg_catalog.has_schema_privilege(a::pg_catalog.name, 'zep_cuentas'::pg_catalog.text, 'USAGE'::pg_catalog.text)
    OR NOT pg_catalog.has_schema_privilege(a::pg_catalog.name, 'zep_registro'::pg_catalog.text, 'USAGE'::pg_catalog.text)
    OR EXISTS (SELECT 1 FROM pg_catalog.unnest($2::text[]) f
                WHERE NOT pg_catalog.has_function_privilege(a::pg_catalog.name, f::pg_catalog.text, 'EXECUTE'::pg_catalog.text))
 ORDER BY 1)", {pgNames(accounts), pgNames(functions)}, &failure);
        ok = failure.isEmpty();
        if (ok && !lacking.isEmpty()) {
            QStringList who;
            for (const QStringList& row : lacking) who << u'"' + row.value(0) + u'"';
            failure = QStringLiteral("the server did not give %1 the use of the functions that make the programs' "
                                     "users; nothing was made").arg(who.join(QStringLiteral(", ")));
            ok = false;
        }
        const QList<QStringList> open = ok ? pgRows(c, R"(
SELECT p.oid::pg_catalog.regprocedure::text FROM pg_catalog.pg_proc p
  JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace, pg_catalog.aclexplode(p.proacl) x
 WHERE n.nspname IN ('zep_cuentas', 'zep_registro') AND x.grantee = 0
UNION
SELECT p.oid::pg_catalog.regprocedure::text FROM pg_catalog.pg_proc p
  JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
 WHERE n.nspname IN ('zep_cuentas', 'zep_registro') AND p.proacl IS NULL
 ORDER BY 1)", {}, &failure) : QList<QStringList>();
        ok = ok && failure.isEmpty();
        if (ok && !open.isEmpty()) {
            QStringList which;
            for (const QStringList& row : open) which << row.value(0);
            failure = QStringLiteral("every account of the server could run %1; nothing was made")
                          .arg(which.join(QStringLiteral(", ")));
            ok = false;
        }
    }
    ok = ok && pgRun(c, "COMMIT", &failure);
    if (!ok) {
        if (error) *error = failure;
        if (begun) pgRun(c, "ROLLBACK", nullptr);
    } else if (notes && !unrecorded.isEmpty()) {
        *notes << QStringLiteral("the server accounts of the users %1 were not made by the programs for this database "
                                 "(an earlier version made them, another database's users have them, or the site "
                                 "did): the programs leave them as they are; an administrator who knows one is this "
                                 "database's user's drops it (DROP ROLE), and the next save of that user in "
                                 "\"Usuarios del Sistema\" makes it anew")
                      .arg(unrecorded.join(QStringLiteral(", ")));
    }
    Pq().PQfinish(c);
    return ok;
}

bool HoldTablesOfRights(PGconn* c, QStringList* done, QString* error) {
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
        if (ok && done)
            *done << QStringLiteral("took %1 on %2 from %3, which the programs never give a clerk")
                         .arg(row.value(3) == u"c" ? row.value(2) + QStringLiteral(" of the passwords' column")
                                                   : row.value(2),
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
    // The tables that say who may do what are read, not written, by a
    // clerk's account (the grant above gave every table its rights).
    ok = ok && HoldTablesOfRights(c, nullptr, &failure);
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
    }
    Pq().PQfinish(c);
    return ok;
}

} // namespace qv::db
