-- What zep 1.2.0's zepdb roles zepfixclerk, run by the server's superuser,
-- adds to the database of 1.2.0.pg.sql, the first user then saved by that
-- clerk through the registry's procedure (the same row): the entries of
-- pg_dump of the database so made that the dump of 1.2.0.pg.sql has not (or
-- has otherwise), in the dump's order. It needs the roles zep_cuentas
-- (NOLOGIN CREATEROLE) and zep_usuarios (NOLOGIN), as that version made them.
--
-- The test puts names of its own case for zepfixowner, zepfixclerk, zepfix
-- (the database) and ZEPFIXUSER, and runs it as the server's superuser.
SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;
CREATE SCHEMA zep_cuentas;
ALTER SCHEMA zep_cuentas OWNER TO zep_cuentas;
COMMENT ON SCHEMA zep_cuentas IS 'zep 1.2.0 00c7fb3cf405';
CREATE SCHEMA zep_registro;
ALTER SCHEMA zep_registro OWNER TO zepfixowner;
COMMENT ON SCHEMA zep_registro IS 'zep 1.2.0 00c7fb3cf405';
CREATE FUNCTION zep_cuentas.anota_usuario(cuenta text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
BEGIN
  IF zep_cuentas.es_nombre(cuenta) THEN
    INSERT INTO zep_cuentas.usuarios_bd (nombre) VALUES (cuenta) ON CONFLICT (nombre) DO NOTHING;
  END IF;
END $$;
ALTER FUNCTION zep_cuentas.anota_usuario(cuenta text) OWNER TO zep_cuentas;
CREATE FUNCTION zep_cuentas.borra_usuario(cuenta text) RETURNS text
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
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
END $$;
ALTER FUNCTION zep_cuentas.borra_usuario(cuenta text) OWNER TO zep_cuentas;
CREATE FUNCTION zep_cuentas.es_nombre(cuenta text) RETURNS boolean
    LANGUAGE sql IMMUTABLE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $_$
  SELECT cuenta IS NOT NULL AND cuenta OPERATOR(pg_catalog.~) '^[A-Z][A-Z0-9_]{0,19}$'
$_$;
ALTER FUNCTION zep_cuentas.es_nombre(cuenta text) OWNER TO zep_cuentas;
CREATE FUNCTION zep_cuentas.es_verificador(v text) RETURNS boolean
    LANGUAGE plpgsql IMMUTABLE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $_$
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
END $_$;
ALTER FUNCTION zep_cuentas.es_verificador(v text) OWNER TO zep_cuentas;
CREATE FUNCTION zep_cuentas.guarda_usuario(cuenta text, verificador text) RETURNS text
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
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
END $$;
ALTER FUNCTION zep_cuentas.guarda_usuario(cuenta text, verificador text) OWNER TO zep_cuentas;
CREATE FUNCTION zep_cuentas.no_es_nuestra(rol oid) RETURNS text
    LANGUAGE plpgsql STABLE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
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
END $$;
ALTER FUNCTION zep_cuentas.no_es_nuestra(rol oid) OWNER TO zep_cuentas;
CREATE FUNCTION zep_cuentas.pon_usuarios(cuentas text[]) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
BEGIN
  DELETE FROM zep_cuentas.usuarios_bd;
  INSERT INTO zep_cuentas.usuarios_bd (nombre)
    SELECT DISTINCT c FROM pg_catalog.unnest(cuentas) c WHERE zep_cuentas.es_nombre(c);
END $$;
ALTER FUNCTION zep_cuentas.pon_usuarios(cuentas text[]) OWNER TO zep_cuentas;
CREATE FUNCTION zep_cuentas.quita_usuario(cuenta text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
BEGIN
  DELETE FROM zep_cuentas.usuarios_bd u WHERE u.nombre OPERATOR(pg_catalog.=) cuenta;
END $$;
ALTER FUNCTION zep_cuentas.quita_usuario(cuenta text) OWNER TO zep_cuentas;
CREATE PROCEDURE zep_registro.borra_usuario(IN cuenta text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
BEGIN
  DELETE FROM zep.usuario1 WHERE usucta = cuenta;
  DELETE FROM zep.usuarios WHERE usucta = cuenta;
  PERFORM zep_cuentas.quita_usuario(pg_catalog.rtrim(cuenta));
END $$;
ALTER PROCEDURE zep_registro.borra_usuario(IN cuenta text) OWNER TO zepfixowner;
CREATE PROCEDURE zep_registro.guarda_usuario(IN cuenta text, IN nombre text, IN perfil numeric, IN sucursal numeric, IN unidad numeric, IN almacen numeric, IN huella text, IN opciones text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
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
  PERFORM zep_cuentas.anota_usuario(pg_catalog.rtrim(cuenta));
END $$;
ALTER PROCEDURE zep_registro.guarda_usuario(IN cuenta text, IN nombre text, IN perfil numeric, IN sucursal numeric, IN unidad numeric, IN almacen numeric, IN huella text, IN opciones text) OWNER TO zepfixowner;
CREATE TABLE zep_cuentas.roles_hechos (
    rol oid NOT NULL,
    nombre name NOT NULL
);
ALTER TABLE zep_cuentas.roles_hechos OWNER TO zep_cuentas;
CREATE TABLE zep_cuentas.usuarios_bd (
    nombre text NOT NULL
);
ALTER TABLE zep_cuentas.usuarios_bd OWNER TO zep_cuentas;
INSERT INTO zep_cuentas.usuarios_bd VALUES ('ZEPFIXUSER');
ALTER TABLE ONLY zep_cuentas.roles_hechos
    ADD CONSTRAINT roles_hechos_nombre_key UNIQUE (nombre);
ALTER TABLE ONLY zep_cuentas.roles_hechos
    ADD CONSTRAINT roles_hechos_pkey PRIMARY KEY (rol);
ALTER TABLE ONLY zep_cuentas.usuarios_bd
    ADD CONSTRAINT usuarios_bd_pkey PRIMARY KEY (nombre);
GRANT USAGE ON SCHEMA catalogos TO zepfixclerk;
GRANT USAGE ON SCHEMA catalogos TO zep_usuarios;
GRANT USAGE ON SCHEMA cfd TO zepfixclerk;
GRANT USAGE ON SCHEMA cfd TO zep_usuarios;
GRANT USAGE ON SCHEMA finanzas TO zepfixclerk;
GRANT USAGE ON SCHEMA finanzas TO zep_usuarios;
GRANT USAGE ON SCHEMA keld2009 TO zepfixclerk;
GRANT USAGE ON SCHEMA keld2009 TO zep_usuarios;
GRANT USAGE ON SCHEMA keld2015 TO zepfixclerk;
GRANT USAGE ON SCHEMA keld2015 TO zep_usuarios;
GRANT USAGE ON SCHEMA plonda TO zepfixclerk;
GRANT USAGE ON SCHEMA plonda TO zep_usuarios;
GRANT USAGE ON SCHEMA rec_hum TO zepfixclerk;
GRANT USAGE ON SCHEMA rec_hum TO zep_usuarios;
GRANT USAGE ON SCHEMA zep TO zepfixclerk;
GRANT USAGE ON SCHEMA zep TO zep_usuarios;
GRANT USAGE ON SCHEMA zep_cuentas TO zepfixclerk;
GRANT USAGE ON SCHEMA zep_cuentas TO zepfixowner;
GRANT USAGE ON SCHEMA zep_registro TO zepfixclerk;
GRANT USAGE ON SCHEMA zozidizer3 TO zepfixclerk;
GRANT USAGE ON SCHEMA zozidizer3 TO zep_usuarios;
REVOKE ALL ON FUNCTION zep_cuentas.anota_usuario(cuenta text) FROM PUBLIC;
GRANT ALL ON FUNCTION zep_cuentas.anota_usuario(cuenta text) TO zepfixowner;
REVOKE ALL ON FUNCTION zep_cuentas.borra_usuario(cuenta text) FROM PUBLIC;
GRANT ALL ON FUNCTION zep_cuentas.borra_usuario(cuenta text) TO zepfixclerk;
REVOKE ALL ON FUNCTION zep_cuentas.es_nombre(cuenta text) FROM PUBLIC;
REVOKE ALL ON FUNCTION zep_cuentas.es_verificador(v text) FROM PUBLIC;
REVOKE ALL ON FUNCTION zep_cuentas.guarda_usuario(cuenta text, verificador text) FROM PUBLIC;
GRANT ALL ON FUNCTION zep_cuentas.guarda_usuario(cuenta text, verificador text) TO zepfixclerk;
REVOKE ALL ON FUNCTION zep_cuentas.no_es_nuestra(rol oid) FROM PUBLIC;
REVOKE ALL ON FUNCTION zep_cuentas.pon_usuarios(cuentas text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION zep_cuentas.pon_usuarios(cuentas text[]) TO zepfixowner;
REVOKE ALL ON FUNCTION zep_cuentas.quita_usuario(cuenta text) FROM PUBLIC;
GRANT ALL ON FUNCTION zep_cuentas.quita_usuario(cuenta text) TO zepfixowner;
REVOKE ALL ON PROCEDURE zep_registro.borra_usuario(IN cuenta text) FROM PUBLIC;
GRANT ALL ON PROCEDURE zep_registro.borra_usuario(IN cuenta text) TO zepfixclerk;
REVOKE ALL ON PROCEDURE zep_registro.guarda_usuario(IN cuenta text, IN nombre text, IN perfil numeric, IN sucursal numeric, IN unidad numeric, IN almacen numeric, IN huella text, IN opciones text) FROM PUBLIC;
GRANT ALL ON PROCEDURE zep_registro.guarda_usuario(IN cuenta text, IN nombre text, IN perfil numeric, IN sucursal numeric, IN unidad numeric, IN almacen numeric, IN huella text, IN opciones text) TO zepfixclerk;
