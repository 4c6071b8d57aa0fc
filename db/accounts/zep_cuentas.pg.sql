-- The schema zep_cuentas, made by `zepdb roles` as the role zep_cuentas (the
-- role that may make roles): its record of the login roles its functions
-- made, the names of the database's users as the owner's registry hands
-- them over, and the functions that make, change and drop the program
-- users' login roles. Everything here runs with the rights of zep_cuentas
-- and evaluates only what zep_cuentas made and the server's catalog: it
-- reads no table of the database's own (whose owner could make a read of
-- it run code of the owner's: a policy, a column of a type with a cast of
-- its own), compares only values of the catalog's types with the catalog's
-- operators, and pins its search path. A name reaches it only as a value.

CREATE TABLE IF NOT EXISTS zep_cuentas.roles_hechos (rol oid PRIMARY KEY, nombre name NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS zep_cuentas.usuarios_bd (nombre text PRIMARY KEY);
-- When the owner's steps last handed every name over at once (one row; none
-- before the first time): until then the names here are only those the
-- registry handed over as it saved each user.
CREATE TABLE IF NOT EXISTS zep_cuentas.entregas (hecha timestamptz NOT NULL);
REVOKE ALL ON TABLE zep_cuentas.roles_hechos, zep_cuentas.usuarios_bd, zep_cuentas.entregas FROM PUBLIC;

-- A name as the programs write a user's account that may name a login
-- role: a letter, then letters, digits and '_', in capitals.
CREATE OR REPLACE FUNCTION zep_cuentas.es_nombre(cuenta text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $f$
  SELECT cuenta IS NOT NULL AND cuenta OPERATOR(pg_catalog.~) '^[A-Z][A-Z0-9_]{0,19}$'
$f$;

-- A SCRAM-SHA-256 verifier as the client library makes it: at least the
-- iterations the program's own verifiers carry, a salt that decodes, and
-- stored and server keys of 32 bytes each; anything else the server would
-- store as a password, to log in as typed.
CREATE OR REPLACE FUNCTION zep_cuentas.es_verificador(v text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  m text[];
  salt bytea;
  stored bytea;
  server bytea;
BEGIN
  m := pg_catalog.regexp_match(v, '^SCRAM-SHA-256\$([0-9]{1,7}):([A-Za-z0-9+/]+={0,2})\$([A-Za-z0-9+/]+={0,2}):([A-Za-z0-9+/]+={0,2})$');
  IF m IS NULL OR m[1]::integer OPERATOR(pg_catalog.<) 4096 THEN
    RETURN false;
  END IF;
  BEGIN
    salt := pg_catalog.decode(m[2], 'base64');
    stored := pg_catalog.decode(m[3], 'base64');
    server := pg_catalog.decode(m[4], 'base64');
  EXCEPTION WHEN OTHERS THEN
    RETURN false;
  END;
  RETURN pg_catalog.length(salt) OPERATOR(pg_catalog.>) 0 AND pg_catalog.length(stored) OPERATOR(pg_catalog.=) 32
     AND pg_catalog.length(server) OPERATOR(pg_catalog.=) 32;
END $f$;

-- The reason a role of the server is not (or no longer) a program user's
-- of this database, or NULL. A role is one when it is recorded here by its
-- oid and name and still has no right of its own: no attribute beyond
-- logging in, membership of the group role alone, no member but its
-- maker's hold, and nothing of any database refers to it (no grant, no
-- ownership, no default privilege). So a role that another database's
-- functions made, one made otherwise, or one that was granted anything
-- since (by another administrator, on purpose) is never changed nor dropped.
CREATE OR REPLACE FUNCTION zep_cuentas.no_es_nuestra(rol oid) RETURNS text
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r record;
BEGIN
  SELECT * INTO r FROM pg_catalog.pg_roles x WHERE x.oid OPERATOR(pg_catalog.=) rol;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zep_cuentas.roles_hechos h
                  WHERE h.rol OPERATOR(pg_catalog.=) r.oid AND h.nombre OPERATOR(pg_catalog.=) r.rolname) THEN
    RETURN pg_catalog.format('el servidor ya tiene la cuenta %s, que no es la de un usuario del sistema de esta base de datos', r.rolname);
  END IF;
  IF r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls
     OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                     WHERE m.member OPERATOR(pg_catalog.=) r.oid
                       AND m.roleid OPERATOR(pg_catalog.=) 'zep_usuarios'::pg_catalog.regrole::pg_catalog.oid)
     OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                 WHERE m.member OPERATOR(pg_catalog.=) r.oid
                   AND m.roleid OPERATOR(pg_catalog.<>) 'zep_usuarios'::pg_catalog.regrole::pg_catalog.oid)
     OR EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                 WHERE m.roleid OPERATOR(pg_catalog.=) r.oid
                   AND m.member OPERATOR(pg_catalog.<>) 'zep_cuentas'::pg_catalog.regrole::pg_catalog.oid)
     OR EXISTS (SELECT 1 FROM pg_catalog.pg_shdepend d
                 WHERE d.refclassid OPERATOR(pg_catalog.=) 'pg_catalog.pg_authid'::pg_catalog.regclass::pg_catalog.oid
                   AND d.refobjid OPERATOR(pg_catalog.=) r.oid) THEN
    RETURN pg_catalog.format('el servidor tiene la cuenta %s con permisos que no son los de un usuario del sistema', r.rolname);
  END IF;
  RETURN NULL;
END $f$;

-- The names of the database's users, as its owner's registry saves and
-- deletes them (the owner alone runs these): a user has a login role only
-- when its name is here.
CREATE OR REPLACE FUNCTION zep_cuentas.anota_usuario(cuenta text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  IF zep_cuentas.es_nombre(cuenta) THEN
    INSERT INTO zep_cuentas.usuarios_bd (nombre) VALUES (cuenta) ON CONFLICT (nombre) DO NOTHING;
  END IF;
END $f$;

CREATE OR REPLACE FUNCTION zep_cuentas.quita_usuario(cuenta text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  DELETE FROM zep_cuentas.usuarios_bd u WHERE u.nombre OPERATOR(pg_catalog.=) cuenta;
END $f$;

-- All of them at once (the owner's steps of zepdb, after its rows change),
-- and when.
CREATE OR REPLACE FUNCTION zep_cuentas.pon_usuarios(cuentas text[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  DELETE FROM zep_cuentas.usuarios_bd;
  INSERT INTO zep_cuentas.usuarios_bd (nombre)
    SELECT DISTINCT c FROM pg_catalog.unnest(cuentas) c WHERE zep_cuentas.es_nombre(c);
  DELETE FROM zep_cuentas.entregas;
  INSERT INTO zep_cuentas.entregas (hecha) VALUES (pg_catalog.now());
END $f$;

-- A program user's login role, made or its password changed: only for a
-- user of this database (its name handed over by the registry), only with
-- a real SCRAM-SHA-256 verifier, and only a role these functions made and
-- recorded. A refusal comes back as its reason, in the clerk's words; NULL
-- is done.
CREATE OR REPLACE FUNCTION zep_cuentas.guarda_usuario(cuenta text, verificador text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r record;
  why text;
BEGIN
  IF NOT zep_cuentas.es_nombre(cuenta) THEN
    RETURN 'el nombre de la cuenta no puede nombrar un usuario de base de datos';
  END IF;
  IF verificador IS NOT NULL AND NOT zep_cuentas.es_verificador(verificador) THEN
    RETURN 'la contraseña no llegó como verificador SCRAM-SHA-256';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zep_cuentas.usuarios_bd u WHERE u.nombre OPERATOR(pg_catalog.=) cuenta) THEN
    RETURN pg_catalog.format('la base de datos no tiene el usuario %s', cuenta);
  END IF;
  SELECT x.oid INTO r FROM pg_catalog.pg_roles x WHERE x.rolname OPERATOR(pg_catalog.=) cuenta::pg_catalog.name;
  IF NOT FOUND THEN
    -- a login role is never made without its password
    IF verificador IS NULL THEN
      RETURN 'falta su contraseña: escríbala en Contraseña y en Confirmar Contraseña y guarde otra vez el usuario';
    END IF;
    EXECUTE pg_catalog.format('CREATE ROLE %I LOGIN IN ROLE zep_usuarios PASSWORD %L', cuenta, verificador);
    DELETE FROM zep_cuentas.roles_hechos h
     WHERE h.nombre OPERATOR(pg_catalog.=) cuenta::pg_catalog.name
        OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles x WHERE x.oid OPERATOR(pg_catalog.=) h.rol);
    INSERT INTO zep_cuentas.roles_hechos (rol, nombre)
      SELECT x.oid, x.rolname FROM pg_catalog.pg_roles x WHERE x.rolname OPERATOR(pg_catalog.=) cuenta::pg_catalog.name;
    RETURN NULL;
  END IF;
  why := zep_cuentas.no_es_nuestra(r.oid);
  IF why IS NOT NULL THEN
    RETURN why;
  END IF;
  IF verificador IS NOT NULL THEN
    EXECUTE pg_catalog.format('ALTER ROLE %I PASSWORD %L', cuenta, verificador);
  END IF;
  RETURN NULL;
END $f$;

-- A program user's login role dropped: only one these functions made and
-- recorded that still has no right of its own.
CREATE OR REPLACE FUNCTION zep_cuentas.borra_usuario(cuenta text) RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  r record;
  why text;
BEGIN
  IF NOT zep_cuentas.es_nombre(cuenta) THEN
    RETURN 'el nombre de la cuenta no puede nombrar un usuario de base de datos';
  END IF;
  SELECT x.oid INTO r FROM pg_catalog.pg_roles x WHERE x.rolname OPERATOR(pg_catalog.=) cuenta::pg_catalog.name;
  IF NOT FOUND THEN
    DELETE FROM zep_cuentas.roles_hechos h WHERE h.nombre OPERATOR(pg_catalog.=) cuenta::pg_catalog.name;
    RETURN NULL;
  END IF;
  why := zep_cuentas.no_es_nuestra(r.oid);
  IF why IS NOT NULL THEN
    RETURN why;
  END IF;
  EXECUTE pg_catalog.format('DROP ROLE %I', cuenta);
  DELETE FROM zep_cuentas.roles_hechos h WHERE h.rol OPERATOR(pg_catalog.=) r.oid;
  RETURN NULL;
END $f$;

REVOKE ALL ON FUNCTION zep_cuentas.es_nombre(text), zep_cuentas.es_verificador(text), zep_cuentas.no_es_nuestra(oid),
  zep_cuentas.anota_usuario(text), zep_cuentas.quita_usuario(text), zep_cuentas.pon_usuarios(text[]),
  zep_cuentas.guarda_usuario(text, text), zep_cuentas.borra_usuario(text) FROM PUBLIC;
