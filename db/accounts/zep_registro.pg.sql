-- The schema zep_registro, the database owner's, made by `zepdb roles` as
-- that owner: the procedures that save and delete a program user's rows
-- (ZEP.USUARIOS and its options in ZEP.USUARIO1), which no clerk's account
-- writes itself, run with the owner's rights by the accounts named. A save
-- replaces the user's options whole and keeps the stored hash of the
-- password when none is given (NULL); the options come as one text, one on
-- each line. Each hands the user's name, as a plain value, to the list of
-- the database's users that the functions of zep_cuentas keep. Procedures,
-- so that the program calls them as the writes they are (inside its unit of
-- work).

CREATE OR REPLACE PROCEDURE zep_registro.guarda_usuario(cuenta text, nombre text, perfil numeric,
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
  PERFORM zep_cuentas.anota_usuario(pg_catalog.rtrim(cuenta));
END $f$;

CREATE OR REPLACE PROCEDURE zep_registro.borra_usuario(cuenta text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  DELETE FROM zep.usuario1 WHERE usucta = cuenta;
  DELETE FROM zep.usuarios WHERE usucta = cuenta;
  PERFORM zep_cuentas.quita_usuario(pg_catalog.rtrim(cuenta));
END $f$;

REVOKE ALL ON PROCEDURE zep_registro.guarda_usuario(text, text, numeric, numeric, numeric, numeric, text, text),
  zep_registro.borra_usuario(text) FROM PUBLIC;
