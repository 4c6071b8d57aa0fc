-- A database as zep 1.2.0 (commit f7d5011f, definitions 424a54444874) made
-- it on PostgreSQL 15: its zepdb create --pg run by the owner zepfixowner
-- (no demo rows), its zepdb grant zepfixclerk, and the first user written by
-- the owner (without zepdb roles no program saves one); then pg_dump
-- --create --inserts, less its comments, blank lines and the making of the
-- database itself.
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
CREATE SCHEMA catalogos;
ALTER SCHEMA catalogos OWNER TO zepfixowner;
CREATE SCHEMA cfd;
ALTER SCHEMA cfd OWNER TO zepfixowner;
CREATE SCHEMA finanzas;
ALTER SCHEMA finanzas OWNER TO zepfixowner;
CREATE SCHEMA keld2009;
ALTER SCHEMA keld2009 OWNER TO zepfixowner;
CREATE SCHEMA keld2015;
ALTER SCHEMA keld2015 OWNER TO zepfixowner;
CREATE SCHEMA plonda;
ALTER SCHEMA plonda OWNER TO zepfixowner;
CREATE SCHEMA rec_hum;
ALTER SCHEMA rec_hum OWNER TO zepfixowner;
CREATE SCHEMA zep;
ALTER SCHEMA zep OWNER TO zepfixowner;
CREATE SCHEMA zozidizer3;
ALTER SCHEMA zozidizer3 OWNER TO zepfixowner;
CREATE FUNCTION public.instr(text, text) RETURNS integer
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT strpos($1, $2) $_$;
ALTER FUNCTION public.instr(text, text) OWNER TO zepfixowner;
CREATE FUNCTION public.to_number(text) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT NULLIF(trim($1), '')::numeric $_$;
ALTER FUNCTION public.to_number(text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_extract(text, text) RETURNS integer
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT date_part($1, $2::timestamp)::integer $_$;
ALTER FUNCTION public.zep_extract(text, text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_extract(text, timestamp without time zone) RETURNS integer
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT date_part($1, $2)::integer $_$;
ALTER FUNCTION public.zep_extract(text, timestamp without time zone) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_lower(text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT lower($1 COLLATE "C.utf8") $_$;
ALTER FUNCTION public.zep_lower(text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_ltrim(text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT NULLIF(ltrim($1), '') $_$;
ALTER FUNCTION public.zep_ltrim(text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_ltrim(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT NULLIF(ltrim($1, $2), '') $_$;
ALTER FUNCTION public.zep_ltrim(text, text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_rtrim(text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT NULLIF(rtrim($1), '') $_$;
ALTER FUNCTION public.zep_rtrim(text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_rtrim(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT NULLIF(rtrim($1, $2), '') $_$;
ALTER FUNCTION public.zep_rtrim(text, text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_to_char(numeric) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT $1::text $_$;
ALTER FUNCTION public.zep_to_char(numeric) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_to_char(text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT $1 $_$;
ALTER FUNCTION public.zep_to_char(text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_to_char(timestamp without time zone) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT to_char($1, 'YYYY-MM-DD HH24:MI:SS') $_$;
ALTER FUNCTION public.zep_to_char(timestamp without time zone) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_to_char(numeric, text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT to_char($1, $2) $_$;
ALTER FUNCTION public.zep_to_char(numeric, text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_to_char(text, text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT CASE WHEN $2 ~ '^[90.,SDGFMsdgfm ]+$' THEN to_char($1::numeric, $2) ELSE to_char($1::timestamp, $2) END $_$;
ALTER FUNCTION public.zep_to_char(text, text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_to_char(timestamp without time zone, text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT to_char($1, $2) $_$;
ALTER FUNCTION public.zep_to_char(timestamp without time zone, text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_to_date(text) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT to_timestamp($1, 'YYYY-MM-DD HH24:MI:SS')::timestamp(0) $_$;
ALTER FUNCTION public.zep_to_date(text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_to_date(text, text) RETURNS timestamp without time zone
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT to_timestamp($1, $2)::timestamp(0) $_$;
ALTER FUNCTION public.zep_to_date(text, text) OWNER TO zepfixowner;
CREATE FUNCTION public.zep_upper(text) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $_$ SELECT upper($1 COLLATE "C.utf8") $_$;
ALTER FUNCTION public.zep_upper(text) OWNER TO zepfixowner;
CREATE FUNCTION zep.core1_suma() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
DECLARE
  g record;
BEGIN
  IF TG_OP = 'INSERT' THEN
    FOR g IN
      SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
             SUM(s * COALESCE(coreimtot, 0)) AS neto,
             SUM(CASE WHEN corepaga = 'S' THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS paga,
             SUM(CASE WHEN coreselec = 1 THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS publicado,
             SUM(CASE WHEN corepaga = 'S' AND COALESCE(coreiva, 0) = 0 THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS nafin,
             SUM(CASE WHEN corepapel = 'S' THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS papel,
             SUM(s) AS filas
        FROM (SELECT 1 AS s, n.* FROM core1_nueva n) d
       WHERE corestat IS NOT NULL AND coreiden IS NOT NULL AND coreflujo IS NOT NULL
       GROUP BY anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo
    LOOP
      PERFORM ZEP.core1_suma_pon(g.anio, g.corestat, g.coreiden, g.emprempr, g.emprsuc, g.provcls, g.periodo,
                                 g.coreflujo, g.neto, g.paga, g.publicado, g.nafin, g.papel, g.filas);
    END LOOP;
  ELSIF TG_OP = 'DELETE' THEN
    FOR g IN
      SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
             SUM(s * COALESCE(coreimtot, 0)) AS neto,
             SUM(CASE WHEN corepaga = 'S' THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS paga,
             SUM(CASE WHEN coreselec = 1 THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS publicado,
             SUM(CASE WHEN corepaga = 'S' AND COALESCE(coreiva, 0) = 0 THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS nafin,
             SUM(CASE WHEN corepapel = 'S' THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS papel,
             SUM(s) AS filas
        FROM (SELECT -1 AS s, o.* FROM core1_vieja o) d
       WHERE corestat IS NOT NULL AND coreiden IS NOT NULL AND coreflujo IS NOT NULL
       GROUP BY anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo
    LOOP
      PERFORM ZEP.core1_suma_pon(g.anio, g.corestat, g.coreiden, g.emprempr, g.emprsuc, g.provcls, g.periodo,
                                 g.coreflujo, g.neto, g.paga, g.publicado, g.nafin, g.papel, g.filas);
    END LOOP;
  ELSE
    -- An update that leaves every row's group and summed values as they
    -- were (its rows' other columns written) moves no sum: the rows it left
    -- hold, taken as a whole, what its rows held before.
    IF NOT EXISTS (
      SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
             coreimtot, corepaga, coreselec, coreiva, corepapel
        FROM core1_nueva
      EXCEPT ALL
      SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
             coreimtot, corepaga, coreselec, coreiva, corepapel
        FROM core1_vieja) THEN
      RETURN NULL;
    END IF;
    FOR g IN
      SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
             SUM(s * COALESCE(coreimtot, 0)) AS neto,
             SUM(CASE WHEN corepaga = 'S' THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS paga,
             SUM(CASE WHEN coreselec = 1 THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS publicado,
             SUM(CASE WHEN corepaga = 'S' AND COALESCE(coreiva, 0) = 0 THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS nafin,
             SUM(CASE WHEN corepapel = 'S' THEN s * COALESCE(coreimtot, 0) ELSE 0 END) AS papel,
             SUM(s) AS filas
        FROM (SELECT 1 AS s, n.* FROM core1_nueva n UNION ALL SELECT -1 AS s, o.* FROM core1_vieja o) d
       WHERE corestat IS NOT NULL AND coreiden IS NOT NULL AND coreflujo IS NOT NULL
       GROUP BY anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo
    LOOP
      PERFORM ZEP.core1_suma_pon(g.anio, g.corestat, g.coreiden, g.emprempr, g.emprsuc, g.provcls, g.periodo,
                                 g.coreflujo, g.neto, g.paga, g.publicado, g.nafin, g.papel, g.filas);
    END LOOP;
  END IF;
  RETURN NULL;
END $$;
ALTER FUNCTION zep.core1_suma() OWNER TO zepfixowner;
CREATE FUNCTION zep.core1_suma_pon(p_anio numeric, p_corestat character, p_coreiden character, p_emprempr numeric, p_emprsuc numeric, p_provcls numeric, p_periodo numeric, p_coreflujo numeric, p_neto numeric, p_paga numeric, p_publicado numeric, p_nafin numeric, p_papel numeric, p_filas numeric) RETURNS void
    LANGUAGE plpgsql
    AS $$
DECLARE
  held tid;
BEGIN
  IF p_neto = 0 AND p_paga = 0 AND p_publicado = 0 AND p_nafin = 0 AND p_papel = 0 AND p_filas = 0 THEN
    RETURN;
  END IF;
  SELECT ctid INTO held FROM ZEP.CORE1SUMA
   WHERE anio = p_anio AND corestat = p_corestat AND coreiden = p_coreiden AND emprempr = p_emprempr
     AND emprsuc = p_emprsuc AND provcls = p_provcls AND periodo = p_periodo AND coreflujo = p_coreflujo
   LIMIT 1 FOR UPDATE SKIP LOCKED;
  IF FOUND THEN
    UPDATE ZEP.CORE1SUMA
       SET neto = neto + p_neto, paga = paga + p_paga, publicado = publicado + p_publicado,
           nafin = nafin + p_nafin, papel = papel + p_papel, filas = filas + p_filas
     WHERE ctid = held;
  ELSE
    INSERT INTO ZEP.CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
                               neto, paga, publicado, nafin, papel, filas)
    VALUES (p_anio, p_corestat, p_coreiden, p_emprempr, p_emprsuc, p_provcls, p_periodo, p_coreflujo,
            p_neto, p_paga, p_publicado, p_nafin, p_papel, p_filas);
  END IF;
END $$;
ALTER FUNCTION zep.core1_suma_pon(p_anio numeric, p_corestat character, p_coreiden character, p_emprempr numeric, p_emprsuc numeric, p_provcls numeric, p_periodo numeric, p_coreflujo numeric, p_neto numeric, p_paga numeric, p_publicado numeric, p_nafin numeric, p_papel numeric, p_filas numeric) OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_anio() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  NEW.AnioFact := CAST(EXTRACT(YEAR FROM NEW.fecfact) AS integer);
  RETURN NEW;
END $$;
ALTER FUNCTION zep.fact_anio() OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_cxc_head() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  NEW.TotalCxc := CASE WHEN NEW.tipdoc IN (1, 3, 4) THEN ZEP.fact_cxc_total(NEW) END;
  RETURN NEW;
END $$;
ALTER FUNCTION zep.fact_cxc_head() OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_cxc_line() RETURNS trigger
    LANGUAGE plpgsql
    SET lock_timeout TO '1s'
    AS $$
BEGIN
  UPDATE ZEP.FACT F SET TotalCxc = ZEP.fact_cxc_total(F)
   WHERE ((F.emfc = OLD.emfc AND F.scfc = OLD.scfc AND F.alfc = OLD.alfc AND F.numser = OLD.numser
          AND F.numfact = OLD.numfact AND F.tipcte = OLD.tipcte AND F.tipdoc = OLD.tipdoc)
          OR (F.emfc = NEW.emfc AND F.scfc = NEW.scfc AND F.alfc = NEW.alfc AND F.numser = NEW.numser
          AND F.numfact = NEW.numfact AND F.tipcte = NEW.tipcte AND F.tipdoc = NEW.tipdoc))
     AND F.tipdoc IN (1, 3, 4) AND F.TotalCxc IS DISTINCT FROM ZEP.fact_cxc_total(F);
  RETURN NULL;
END $$;
ALTER FUNCTION zep.fact_cxc_line() OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_cxc_new() RETURNS trigger
    LANGUAGE plpgsql
    SET lock_timeout TO '1s'
    AS $$
BEGIN
  PERFORM 1 FROM ZEP.FACT F
   WHERE (F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc) IN
         (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_new WHERE tipdoc IN (1, 3, 4))
     AND F.TotalCxc IS DISTINCT FROM ZEP.fact_cxc_total(F)
   ORDER BY F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc
     FOR UPDATE OF F;
  UPDATE ZEP.FACT F
     SET TotalCxc = T.s - T.dd + T.vv + T.ii
                    - CASE WHEN F.retban = 1 THEN ROUND(T.s * 0.04, 4) WHEN F.factreten = 1 THEN T.vv ELSE 0 END
    FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, COALESCE(SUM(a), 0) AS s, COALESCE(SUM(d), 0) AS dd, COALESCE(SUM(i), 0) AS ii,
                 COALESCE(SUM(v), 0) AS vv
            FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, d, i,
                         CASE WHEN rv <> 0 THEN FLOOR(ROUND((a - d + CASE WHEN vi = 1 THEN i ELSE 0 END) * rv, 4) * 100 + 0.5) / 100 ELSE 0 END AS v
                    FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, d, rv, vi,
                                 CASE WHEN ri <> 0 THEN FLOOR(ROUND((a - d) * ri, 4) * 100 + 0.5) / 100 ELSE 0 END AS i
                            FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, FLOOR(ROUND(ROUND(a * pc, 4) / 100, 4) * 100 + 0.5) / 100 AS d, rv, ri, vi
                                    FROM (SELECT N.emfc, N.scfc, N.alfc, N.numser, N.numfact, N.tipcte, N.tipdoc, ROUND(COALESCE(l.cantidad, 0) * COALESCE(l.puni, 0), 4) AS a,
                                                 COALESCE(h.DesctoFact, 0) AS pc, COALESCE(l.ivalin, 0) AS rv,
                                                 COALESCE(l.TasaIeps, 0) AS ri, l.IvaIeps AS vi
                                            FROM (SELECT DISTINCT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_new WHERE tipdoc IN (1, 3, 4)) N
                                            JOIN ZEP.FACT h ON h.emfc = N.emfc AND h.scfc = N.scfc AND h.alfc = N.alfc AND h.numser = N.numser AND h.numfact = N.numfact AND h.tipcte = N.tipcte AND h.tipdoc = N.tipdoc
                                            LEFT JOIN ZEP.FACT1 l ON l.emfc = N.emfc AND l.scfc = N.scfc AND l.alfc = N.alfc AND l.numser = N.numser AND l.numfact = N.numfact AND l.tipcte = N.tipcte AND l.tipdoc = N.tipdoc) l0) l1) l2) l3
           GROUP BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc) T
   WHERE F.emfc = T.emfc AND F.scfc = T.scfc AND F.alfc = T.alfc AND F.numser = T.numser AND F.numfact = T.numfact AND F.tipcte = T.tipcte AND F.tipdoc = T.tipdoc
     AND F.TotalCxc IS DISTINCT FROM T.s - T.dd + T.vv + T.ii
                    - CASE WHEN F.retban = 1 THEN ROUND(T.s * 0.04, 4) WHEN F.factreten = 1 THEN T.vv ELSE 0 END;
  RETURN NULL;
END $$;
ALTER FUNCTION zep.fact_cxc_new() OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_cxc_old() RETURNS trigger
    LANGUAGE plpgsql
    SET lock_timeout TO '1s'
    AS $$
BEGIN
  PERFORM 1 FROM ZEP.FACT F
   WHERE (F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc) IN
         (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_old WHERE tipdoc IN (1, 3, 4))
     AND F.TotalCxc IS DISTINCT FROM ZEP.fact_cxc_total(F)
   ORDER BY F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc
     FOR UPDATE OF F;
  UPDATE ZEP.FACT F
     SET TotalCxc = T.s - T.dd + T.vv + T.ii
                    - CASE WHEN F.retban = 1 THEN ROUND(T.s * 0.04, 4) WHEN F.factreten = 1 THEN T.vv ELSE 0 END
    FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, COALESCE(SUM(a), 0) AS s, COALESCE(SUM(d), 0) AS dd, COALESCE(SUM(i), 0) AS ii,
                 COALESCE(SUM(v), 0) AS vv
            FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, d, i,
                         CASE WHEN rv <> 0 THEN FLOOR(ROUND((a - d + CASE WHEN vi = 1 THEN i ELSE 0 END) * rv, 4) * 100 + 0.5) / 100 ELSE 0 END AS v
                    FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, d, rv, vi,
                                 CASE WHEN ri <> 0 THEN FLOOR(ROUND((a - d) * ri, 4) * 100 + 0.5) / 100 ELSE 0 END AS i
                            FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, FLOOR(ROUND(ROUND(a * pc, 4) / 100, 4) * 100 + 0.5) / 100 AS d, rv, ri, vi
                                    FROM (SELECT N.emfc, N.scfc, N.alfc, N.numser, N.numfact, N.tipcte, N.tipdoc, ROUND(COALESCE(l.cantidad, 0) * COALESCE(l.puni, 0), 4) AS a,
                                                 COALESCE(h.DesctoFact, 0) AS pc, COALESCE(l.ivalin, 0) AS rv,
                                                 COALESCE(l.TasaIeps, 0) AS ri, l.IvaIeps AS vi
                                            FROM (SELECT DISTINCT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_old WHERE tipdoc IN (1, 3, 4)) N
                                            JOIN ZEP.FACT h ON h.emfc = N.emfc AND h.scfc = N.scfc AND h.alfc = N.alfc AND h.numser = N.numser AND h.numfact = N.numfact AND h.tipcte = N.tipcte AND h.tipdoc = N.tipdoc
                                            LEFT JOIN ZEP.FACT1 l ON l.emfc = N.emfc AND l.scfc = N.scfc AND l.alfc = N.alfc AND l.numser = N.numser AND l.numfact = N.numfact AND l.tipcte = N.tipcte AND l.tipdoc = N.tipdoc) l0) l1) l2) l3
           GROUP BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc) T
   WHERE F.emfc = T.emfc AND F.scfc = T.scfc AND F.alfc = T.alfc AND F.numser = T.numser AND F.numfact = T.numfact AND F.tipcte = T.tipcte AND F.tipdoc = T.tipdoc
     AND F.TotalCxc IS DISTINCT FROM T.s - T.dd + T.vv + T.ii
                    - CASE WHEN F.retban = 1 THEN ROUND(T.s * 0.04, 4) WHEN F.factreten = 1 THEN T.vv ELSE 0 END;
  RETURN NULL;
END $$;
ALTER FUNCTION zep.fact_cxc_old() OWNER TO zepfixowner;
CREATE TABLE zep.fact (
    emfc numeric(2,0) NOT NULL,
    scfc numeric(2,0) NOT NULL,
    alfc numeric(4,0) NOT NULL,
    numser character(7) NOT NULL COLLATE pg_catalog."C",
    numfact character(8) NOT NULL COLLATE pg_catalog."C",
    tipcte numeric(1,0) NOT NULL,
    tipdoc numeric(1,0) NOT NULL,
    fcnomemp character(35) COLLATE pg_catalog."C",
    fcnomsuc character(30) COLLATE pg_catalog."C",
    fcnomalm character(35) COLLATE pg_catalog."C",
    ncliente numeric(6,0),
    ncliente2 numeric(6,0),
    nomcliente character(150) COLLATE pg_catalog."C",
    rfcfact character(13) COLLATE pg_catalog."C",
    domicilio character(80) COLLATE pg_catalog."C",
    domicilio2 character(80) COLLATE pg_catalog."C",
    ciudadfact character(40) COLLATE pg_catalog."C",
    factcodpos character varying(5) COLLATE pg_catalog."C",
    nclienteext character varying(30) COLLATE pg_catalog."C",
    fecfact timestamp(0) without time zone,
    fecfact2 timestamp(0) without time zone,
    comentfact character varying(800) COLLATE pg_catalog."C",
    foliofiscal character varying(36) COLLATE pg_catalog."C",
    cfdiversion character(4) COLLATE pg_catalog."C",
    factimbrando character varying(60) COLLATE pg_catalog."C",
    facpolizaspend numeric(1,0),
    f_cveformapago numeric(2,0),
    f_cvemetodopago character(3) COLLATE pg_catalog."C",
    f_cveusocfdi character(3) COLLATE pg_catalog."C",
    tiporelacion character(2) COLLATE pg_catalog."C",
    facfoliofiscalorigen character varying(36) COLLATE pg_catalog."C",
    f_codigopostal character(5) COLLATE pg_catalog."C",
    f_cveregimenfiscal numeric(3,0),
    desctofact numeric(5,2),
    retban numeric(1,0),
    factreten numeric(1,0),
    banpagare numeric(1,0),
    factmetodopago numeric(2,0),
    numerbcopgo numeric(4,0),
    numerctapgo character(20) COLLATE pg_catalog."C",
    cancelfac character(1) COLLATE pg_catalog."C",
    cvemovcan numeric(2,0),
    cancelcfd numeric(1,0),
    numserx character(7) COLLATE pg_catalog."C",
    numfactx character(8) COLLATE pg_catalog."C",
    fechasustitucion timestamp(0) without time zone,
    folfisfeccan timestamp(0) without time zone,
    cvecan numeric(4,0),
    cvecanxx numeric(4,0),
    fechapago timestamp(0) without time zone,
    formapago numeric(1,0),
    bancopago numeric(4,0),
    cuentapago character(18) COLLATE pg_catalog."C",
    numcheqpago numeric(10,0),
    statuspago numeric(1,0),
    fecrevision timestamp(0) without time zone,
    factsaldoact numeric(12,2),
    doctob numeric(1,0),
    fechapagob timestamp(0) without time zone,
    pagadoen numeric(1,0),
    referdepago numeric(10,0),
    zavodarea numeric(4,0),
    recibofiscal numeric(1,0),
    pagadocon numeric(2,0),
    ultconserec numeric(2,0),
    facelabororecibo numeric(1,0),
    nbanco numeric(4,0),
    ncuenta character(11) COLLATE pg_catalog."C",
    ctrlint numeric(8,0),
    ctrlint2 numeric(5,0),
    reimp numeric(1,0),
    fecreimp timestamp(0) without time zone,
    usuaut character(20) COLLATE pg_catalog."C",
    llaveaut character(60) COLLATE pg_catalog."C",
    facmov151 numeric(1,0),
    elaborozavod151 numeric(1,0),
    elaborozavodserv numeric(1,0),
    facfolcore numeric(6,0),
    factipocorene numeric(2,0),
    factfolofi numeric(6,0),
    factviatico numeric(1,0),
    ultconse numeric(2,0),
    f_calle character(80) COLLATE pg_catalog."C",
    consecfac numeric(8,0),
    condic numeric(1,0),
    paringre numeric(8,0),
    folsoldev numeric(6,0),
    facordendocto numeric(6,0),
    fecflujo timestamp(0) without time zone,
    pasoflujo numeric(1,0),
    fpoli numeric(1,0),
    sisfact character(4) COLLATE pg_catalog."C",
    fareacve numeric(4,0),
    fctecve numeric(3,0),
    fbonid numeric(4,0),
    fperiodo character(9) COLLATE pg_catalog."C",
    factayo numeric(4,0),
    fprocesadossf character(1) COLLATE pg_catalog."C",
    factuser character(20) COLLATE pg_catalog."C",
    factuserip character(15) COLLATE pg_catalog."C",
    factfechacrea timestamp(0) without time zone,
    factfechamodi timestamp(0) without time zone,
    factfechaelim timestamp(0) without time zone,
    usrcapturafac character varying(20) COLLATE pg_catalog."C",
    usrtimbrafac character varying(20) COLLATE pg_catalog."C",
    f_no_exterior character(5) COLLATE pg_catalog."C",
    f_no_interior character(5) COLLATE pg_catalog."C",
    f_colonia character(50) COLLATE pg_catalog."C",
    f_ciudad character(30) COLLATE pg_catalog."C",
    f_municipio character(30) COLLATE pg_catalog."C",
    f_estado character(30) COLLATE pg_catalog."C",
    totaldocto numeric(16,4),
    totalcxc numeric(16,4),
    aniofact numeric(4,0),
    facsaldospend numeric(1,0)
);
ALTER TABLE zep.fact OWNER TO zepfixowner;
COMMENT ON TABLE zep.fact IS 'Tabla de Documentos Fiscales y Recibos (Maestro)';
CREATE FUNCTION zep.fact_cxc_total(f zep.fact) RETURNS numeric
    LANGUAGE sql
    AS $$
  SELECT s - dd + vv + ii - CASE WHEN f.retban = 1 THEN ROUND(s * 0.04, 4) WHEN f.factreten = 1 THEN vv ELSE 0 END
    FROM (SELECT COALESCE(SUM(a), 0) AS s, COALESCE(SUM(d), 0) AS dd, COALESCE(SUM(i), 0) AS ii,
                 COALESCE(SUM(v), 0) AS vv
            FROM (SELECT a, d, i, CASE WHEN rv <> 0 THEN FLOOR(ROUND((a - d + CASE WHEN vi = 1 THEN i ELSE 0 END) * rv, 4) * 100 + 0.5) / 100
                                  ELSE 0 END AS v
                    FROM (SELECT a, d, rv, vi, CASE WHEN ri <> 0 THEN FLOOR(ROUND((a - d) * ri, 4) * 100 + 0.5) / 100 ELSE 0 END AS i
                            FROM (SELECT a, FLOOR(ROUND(ROUND(a * COALESCE(f.DesctoFact, 0), 4) / 100, 4) * 100 + 0.5) / 100 AS d, rv, ri, vi
                                    FROM (SELECT ROUND(COALESCE(l.cantidad, 0) * COALESCE(l.puni, 0), 4) AS a,
                                                 COALESCE(l.ivalin, 0) AS rv, COALESCE(l.TasaIeps, 0) AS ri,
                                                 l.IvaIeps AS vi
                                            FROM ZEP.FACT1 l
                                           WHERE l.emfc = f.emfc AND l.scfc = f.scfc AND l.alfc = f.alfc AND l.numser = f.numser AND l.numfact = f.numfact AND l.tipcte = f.tipcte AND l.tipdoc = f.tipdoc) l0) l1) l2) l3) t
$$;
ALTER FUNCTION zep.fact_cxc_total(f zep.fact) OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_total_forget() RETURNS trigger
    LANGUAGE plpgsql
    SET lock_timeout TO '1s'
    AS $$
BEGIN
  UPDATE ZEP.FACT SET TotalDocto = NULL
   WHERE emfc = OLD.emfc AND scfc = OLD.scfc AND alfc = OLD.alfc AND numser = OLD.numser
     AND numfact = OLD.numfact AND tipcte = OLD.tipcte AND tipdoc = OLD.tipdoc AND TotalDocto IS NOT NULL;
  UPDATE ZEP.FACT SET TotalDocto = NULL
   WHERE emfc = NEW.emfc AND scfc = NEW.scfc AND alfc = NEW.alfc AND numser = NEW.numser
     AND numfact = NEW.numfact AND tipcte = NEW.tipcte AND tipdoc = NEW.tipdoc AND TotalDocto IS NOT NULL;
  RETURN NULL;
END $$;
ALTER FUNCTION zep.fact_total_forget() OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_total_forget_new() RETURNS trigger
    LANGUAGE plpgsql
    SET lock_timeout TO '1s'
    AS $$
BEGIN
  UPDATE ZEP.FACT F SET TotalDocto = NULL
    FROM (SELECT DISTINCT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_new) N
   WHERE F.emfc = N.emfc AND F.scfc = N.scfc AND F.alfc = N.alfc AND F.numser = N.numser
     AND F.numfact = N.numfact AND F.tipcte = N.tipcte AND F.tipdoc = N.tipdoc AND F.TotalDocto IS NOT NULL;
  RETURN NULL;
END $$;
ALTER FUNCTION zep.fact_total_forget_new() OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_total_forget_old() RETURNS trigger
    LANGUAGE plpgsql
    SET lock_timeout TO '1s'
    AS $$
BEGIN
  UPDATE ZEP.FACT F SET TotalDocto = NULL
    FROM (SELECT DISTINCT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_old) O
   WHERE F.emfc = O.emfc AND F.scfc = O.scfc AND F.alfc = O.alfc AND F.numser = O.numser
     AND F.numfact = O.numfact AND F.tipcte = O.tipcte AND F.tipdoc = O.tipdoc AND F.TotalDocto IS NOT NULL;
  RETURN NULL;
END $$;
ALTER FUNCTION zep.fact_total_forget_old() OWNER TO zepfixowner;
CREATE FUNCTION zep.fact_total_terms() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  NEW.TotalDocto := NULL;
  RETURN NEW;
END $$;
ALTER FUNCTION zep.fact_total_terms() OWNER TO zepfixowner;
CREATE FUNCTION zep.provhueco_clases(p_clases numeric[]) RETURNS void
    LANGUAGE plpgsql
    SET lock_timeout TO '1s'
    AS $$
DECLARE
  c numeric;
BEGIN
  IF cardinality(p_clases) = 0 THEN
    RETURN;
  END IF;
  FOREACH c IN ARRAY ARRAY(SELECT DISTINCT x FROM unnest(p_clases) x ORDER BY x) LOOP
    PERFORM pg_advisory_xact_lock(hashtext('ZEP.PROVHUECO/' || c::text));
  END LOOP;
  DELETE FROM ZEP.PROVHUECO WHERE provcls = ANY (p_clases);
  INSERT INTO ZEP.PROVHUECO (provcls, desde, hasta)
    SELECT provcls, desde, hasta
      FROM (SELECT provcls, LAG(provnum, 1, -1000000) OVER (PARTITION BY provcls ORDER BY provnum) AS desde,
                   provnum AS hasta
              FROM ZEP.PROV WHERE provcls = ANY (p_clases)
            UNION ALL
            SELECT provcls, MAX(provnum), 1000000 FROM ZEP.PROV WHERE provcls = ANY (p_clases) GROUP BY provcls) R
     WHERE hasta > desde + 1;
END $$;
ALTER FUNCTION zep.provhueco_clases(p_clases numeric[]) OWNER TO zepfixowner;
CREATE FUNCTION zep.provhueco_del() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  PERFORM ZEP.provhueco_clases(ARRAY(SELECT DISTINCT provcls FROM prov_vieja));
  RETURN NULL;
END $$;
ALTER FUNCTION zep.provhueco_del() OWNER TO zepfixowner;
CREATE FUNCTION zep.provhueco_ins() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  PERFORM ZEP.provhueco_clases(ARRAY(SELECT DISTINCT provcls FROM prov_nueva));
  RETURN NULL;
END $$;
ALTER FUNCTION zep.provhueco_ins() OWNER TO zepfixowner;
CREATE FUNCTION zep.provhueco_upd() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  PERFORM ZEP.provhueco_clases(ARRAY(SELECT provcls FROM ((SELECT provcls, provnum FROM prov_vieja
                                                           EXCEPT SELECT provcls, provnum FROM prov_nueva)
                                                          UNION (SELECT provcls, provnum FROM prov_nueva
                                                                 EXCEPT SELECT provcls, provnum FROM prov_vieja)) C
                                      GROUP BY provcls));
  RETURN NULL;
END $$;
ALTER FUNCTION zep.provhueco_upd() OWNER TO zepfixowner;
CREATE TABLE catalogos.areas (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    areacve numeric(6,0) NOT NULL,
    areanom character varying(60) COLLATE pg_catalog."C"
);
ALTER TABLE catalogos.areas OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.areas IS 'Catálogo de Áreas';
CREATE TABLE catalogos.canal (
    canalcve numeric(5,0) NOT NULL,
    canaldes character(35) COLLATE pg_catalog."C",
    tpoinvcve numeric(4,0),
    canalstatus numeric(1,0),
    canalfchalta timestamp(0) without time zone,
    canalfchbaja timestamp(0) without time zone,
    candiascredito numeric(3,0),
    canprogcve numeric(1,0),
    cansubprogcve numeric(3,0)
);
ALTER TABLE catalogos.canal OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.canal IS 'Canales de Venta';
CREATE TABLE catalogos.estado (
    edocve numeric(2,0) NOT NULL,
    edodes character(35) COLLATE pg_catalog."C"
);
ALTER TABLE catalogos.estado OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.estado IS 'Estados';
CREATE TABLE catalogos.localidad (
    edocve numeric(2,0) NOT NULL,
    muncve numeric(3,0) NOT NULL,
    loccve numeric(4,0) NOT NULL,
    locdes character(80) COLLATE pg_catalog."C"
);
ALTER TABLE catalogos.localidad OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.localidad IS 'Localidades';
CREATE TABLE catalogos.municipio (
    edocve numeric(2,0) NOT NULL,
    muncve numeric(3,0) NOT NULL,
    mundes character(50) COLLATE pg_catalog."C"
);
ALTER TABLE catalogos.municipio OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.municipio IS 'Municipios';
CREATE TABLE catalogos.partida (
    partayo numeric(4,0) NOT NULL,
    partcve numeric(8,0) NOT NULL,
    partdes character varying(100) COLLATE pg_catalog."C",
    partpub numeric(4,0),
    capitcve numeric(8,0),
    concptcve numeric(4,0)
);
ALTER TABLE catalogos.partida OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.partida IS 'Partidas presupuestales por año';
CREATE TABLE catalogos.programa (
    progcve numeric(1,0) NOT NULL,
    progdes character(35) COLLATE pg_catalog."C"
);
ALTER TABLE catalogos.programa OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.programa IS 'Programas KELD';
CREATE TABLE catalogos.proveedor (
    provrfc character(13) NOT NULL COLLATE pg_catalog."C",
    provrazon character(80) COLLATE pg_catalog."C",
    estclave numeric(2,0),
    munclave numeric(3,0),
    locclave numeric(4,0)
);
ALTER TABLE catalogos.proveedor OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.proveedor IS 'Proveedores de bienes';
CREATE TABLE catalogos.provserv (
    provsrfc character(13) NOT NULL COLLATE pg_catalog."C",
    provsrazon character(80) COLLATE pg_catalog."C",
    estclave numeric(2,0),
    munclave numeric(3,0),
    locclave numeric(4,0)
);
ALTER TABLE catalogos.provserv OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.provserv IS 'Prestadores de servicios';
CREATE TABLE catalogos.subprograma (
    subprogcve numeric(3,0) NOT NULL,
    subprogdes character(35) COLLATE pg_catalog."C",
    progcve numeric(1,0) NOT NULL
);
ALTER TABLE catalogos.subprograma OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.subprograma IS 'Subprogramas KELD';
CREATE TABLE catalogos.v_capitul (
    ayopar numeric(4,0) NOT NULL,
    capitul numeric(8,0) NOT NULL,
    nomcapi character(35) COLLATE pg_catalog."C"
);
ALTER TABLE catalogos.v_capitul OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.v_capitul IS 'Capítulos presupuestales por año';
CREATE TABLE catalogos.v_partida (
    partayo numeric(4,0) NOT NULL,
    partcve numeric(8,0) NOT NULL,
    capittpogasto character(1) COLLATE pg_catalog."C",
    partclasif numeric(2,0),
    partdes character varying(100) COLLATE pg_catalog."C",
    capitcve numeric(8,0),
    concptcve numeric(8,0),
    partusuario numeric(9,0),
    partrevisapres numeric(4,0)
);
ALTER TABLE catalogos.v_partida OWNER TO zepfixowner;
COMMENT ON TABLE catalogos.v_partida IS 'Partidas presupuestales';
CREATE TABLE cfd.cfdi (
    cfdiuuid character(36) NOT NULL COLLATE pg_catalog."C",
    cfdirfc character(13) COLLATE pg_catalog."C",
    cfditipo numeric(4,0),
    cfdifolio character varying(40) COLLATE pg_catalog."C",
    cfdifecha timestamp(0) without time zone,
    cfdisubtotal numeric(14,4),
    cfdimontoimpuesto numeric(14,4),
    cfdimontototal numeric(14,4),
    cfdiversion character varying(20) COLLATE pg_catalog."C",
    cfdirfcreceptor character(13) COLLATE pg_catalog."C",
    cfdipolizacontrarecibo numeric(9,0),
    cfdicadena character varying(15360) COLLATE pg_catalog."C",
    cfdiserie character(10) COLLATE pg_catalog."C",
    cfdisucursal numeric(2,0),
    cfdiunidad numeric(5,0),
    cfdialmacen numeric(4,0),
    cfdiclaveproveedor numeric(6,0),
    cfdicliente numeric(4,0),
    cfdicontrato character(20) COLLATE pg_catalog."C",
    cfdipedido numeric(12,0),
    cfdicomprobantetipo character(20) COLLATE pg_catalog."C",
    cfdifacturaxion character varying(200) COLLATE pg_catalog."C",
    cfdicanal numeric(4,0),
    cfdipolizacegap numeric(6,0),
    cfdifechapoliza timestamp(0) without time zone,
    cfditipopoliza numeric(1,0),
    cfdinumeropoliza numeric(6,0),
    cfdipolizaestadoproc numeric(2,0),
    cfdiestatuspago character(20) COLLATE pg_catalog."C",
    cfdilugarexpedicion character varying(255) COLLATE pg_catalog."C",
    cfdicancelado numeric(1,0),
    cfdidescuento numeric(14,4)
);
ALTER TABLE cfd.cfdi OWNER TO zepfixowner;
COMMENT ON TABLE cfd.cfdi IS 'Repositorio de CFDI recibidos';
CREATE TABLE keld2009.facturas (
    sucursal numeric(2,0) NOT NULL,
    unidad numeric(2,0) NOT NULL,
    almacenkeld numeric(2,0) NOT NULL,
    almacenzep numeric(4,0),
    serie character(7) NOT NULL COLLATE pg_catalog."C",
    folio numeric(7,0) NOT NULL,
    fecha timestamp(0) without time zone,
    rfc character(13) COLLATE pg_catalog."C",
    razonsocial character varying(65) COLLATE pg_catalog."C",
    canal numeric(3,0),
    cliente numeric(3,0),
    totaliva numeric(12,2),
    totalfactura numeric(12,2)
);
ALTER TABLE keld2009.facturas OWNER TO zepfixowner;
COMMENT ON TABLE keld2009.facturas IS 'Facturas del sistema comercial';
CREATE VIEW keld2009.zepfacturas_view AS
 SELECT facturas.totalfactura,
    facturas.totaliva,
    facturas.cliente,
    facturas.canal,
    facturas.razonsocial,
    facturas.rfc,
    facturas.fecha,
    facturas.folio,
    facturas.serie,
    facturas.almacenkeld,
    facturas.almacenzep,
    facturas.unidad,
    facturas.sucursal
   FROM keld2009.facturas;
ALTER TABLE keld2009.zepfacturas_view OWNER TO zepfixowner;
CREATE TABLE keld2015.remision_factzep (
    regcve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    almcve numeric(4,0) NOT NULL,
    docord numeric(6,0) NOT NULL,
    cancve numeric(4,0),
    movcve numeric(3,0),
    docfec timestamp(0) without time zone,
    docnumdoc numeric(7,0),
    docasignado numeric(1,0),
    docfacturado character varying(36) COLLATE pg_catalog."C",
    docbasbon numeric(14,2),
    docimpiva numeric(14,2),
    docimpieps numeric(14,2),
    docpagar numeric(14,2)
);
ALTER TABLE keld2015.remision_factzep OWNER TO zepfixowner;
COMMENT ON TABLE keld2015.remision_factzep IS 'Remisiones del sistema comercial';
CREATE TABLE keld2015.remision_factzep1 (
    regcve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    almcve numeric(4,0) NOT NULL,
    docord numeric(6,0) NOT NULL,
    docren numeric(4,0) NOT NULL,
    artcve numeric(7,0),
    artdes character varying(250) COLLATE pg_catalog."C",
    unimedcve character(2) COLLATE pg_catalog."C",
    artgramaje numeric(5,0),
    almcnt numeric(4,0),
    preciouni numeric(14,4),
    docpiezas numeric(9,0),
    artieps numeric(6,3),
    docimpiva numeric(14,2),
    artiva numeric(6,2),
    partcve numeric(8,0),
    docbasbon numeric(14,2),
    docpagar numeric(14,2)
);
ALTER TABLE keld2015.remision_factzep1 OWNER TO zepfixowner;
COMMENT ON TABLE keld2015.remision_factzep1 IS 'Líneas de remisiones del sistema comercial';
CREATE TABLE plonda.empleado_view (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    exnum numeric(6,0) NOT NULL,
    exnomcompleto character varying(80) COLLATE pg_catalog."C",
    exrfc character(13) COLLATE pg_catalog."C",
    areacve numeric(4,0)
);
ALTER TABLE plonda.empleado_view OWNER TO zepfixowner;
COMMENT ON TABLE plonda.empleado_view IS 'Empleados';
CREATE VIEW public.dual AS
 SELECT 'X'::character varying(1) AS dummy;
ALTER TABLE public.dual OWNER TO zepfixowner;
CREATE TABLE rec_hum.personallaboral (
    plexp numeric(9,0) NOT NULL,
    pln_completo character(40) COLLATE pg_catalog."C",
    plrfc character(15) COLLATE pg_catalog."C",
    plpto character(6) COLLATE pg_catalog."C",
    pln_pto character(40) COLLATE pg_catalog."C",
    plarea character(8) COLLATE pg_catalog."C",
    pln_area character(40) COLLATE pg_catalog."C",
    plcta character(20) COLLATE pg_catalog."C"
);
ALTER TABLE rec_hum.personallaboral OWNER TO zepfixowner;
COMMENT ON TABLE rec_hum.personallaboral IS 'Personal laboral';
CREATE TABLE zep.ajuste (
    ajuanio numeric(4,0) NOT NULL,
    ajufolio numeric(6,0) NOT NULL,
    ajuestatus character(1) COLLATE pg_catalog."C",
    ajucore numeric(6,0),
    ajucoreimpneto numeric(12,0),
    ajuultnumasg numeric(2,0)
);
ALTER TABLE zep.ajuste OWNER TO zepfixowner;
COMMENT ON TABLE zep.ajuste IS 'Ajustes para aplicar a contra recibos';
CREATE TABLE zep.ajuste1 (
    ajuanio numeric(4,0) NOT NULL,
    ajufolio numeric(6,0) NOT NULL,
    ajunumasg numeric(2,0) NOT NULL,
    ajunum numeric(6,0) NOT NULL,
    ajufecha timestamp(0) without time zone,
    ajuimpbru numeric(12,2),
    ajuimpiva numeric(12,2),
    ajuconcepto numeric(2,0),
    ajupartida numeric(8,0),
    ajufacturauuid character(36) COLLATE pg_catalog."C",
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.ajuste1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.ajuste1 IS 'Líneas de los ajustes';
CREATE TABLE zep.areas (
    emep numeric(2,0),
    scep numeric(2,0),
    arearesp numeric(5,0),
    nomarearesp character(40) COLLATE pg_catalog."C"
);
ALTER TABLE zep.areas OWNER TO zepfixowner;
COMMENT ON TABLE zep.areas IS 'Catálogo de Áreas';
CREATE TABLE zep.banfa (
    numbco numeric(2,0) NOT NULL,
    nombco character(60) COLLATE pg_catalog."C"
);
ALTER TABLE zep.banfa OWNER TO zepfixowner;
COMMENT ON TABLE zep.banfa IS 'Bancos de factoraje';
CREATE TABLE zep.bcalmacenes (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    almcve numeric(4,0) NOT NULL,
    almdes character(40) COLLATE pg_catalog."C",
    almdir character(50) COLLATE pg_catalog."C",
    almcd character(30) COLLATE pg_catalog."C",
    almcp numeric(5,0),
    almtel character(15) COLLATE pg_catalog."C",
    almhost character varying(20) COLLATE pg_catalog."C",
    almtipodearea numeric(1,0),
    almtipodegasto numeric(1,0),
    almedo numeric(2,0)
);
ALTER TABLE zep.bcalmacenes OWNER TO zepfixowner;
COMMENT ON TABLE zep.bcalmacenes IS 'Almacenes';
CREATE TABLE zep.bcbanco (
    bnumban numeric(4,0) NOT NULL,
    bnomban character(15) COLLATE pg_catalog."C"
);
ALTER TABLE zep.bcbanco OWNER TO zepfixowner;
COMMENT ON TABLE zep.bcbanco IS 'Catálogo de Bancos';
CREATE TABLE zep.bcsucursales (
    succve numeric(2,0) NOT NULL,
    sucdesc character(60) COLLATE pg_catalog."C",
    sucrfc character(16) COLLATE pg_catalog."C",
    suchost character(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.bcsucursales OWNER TO zepfixowner;
COMMENT ON TABLE zep.bcsucursales IS 'Sucursales';
CREATE TABLE zep.bcuoperativas (
    uopcve numeric(2,0) NOT NULL,
    uoprazon character(50) COLLATE pg_catalog."C",
    uopcp numeric(5,0),
    uoppob character(20) COLLATE pg_catalog."C",
    uopdir character(130) COLLATE pg_catalog."C",
    uoprfc character(15) COLLATE pg_catalog."C",
    uoptel character(15) COLLATE pg_catalog."C",
    uophost character(20) COLLATE pg_catalog."C",
    uopserfact character(7) COLLATE pg_catalog."C",
    uopserrec character(7) COLLATE pg_catalog."C",
    uopsernocre character(7) COLLATE pg_catalog."C",
    uopsernocar character(7) COLLATE pg_catalog."C",
    uoptes numeric(4,0),
    uopcont numeric(4,0),
    sucant numeric(2,0),
    uniant numeric(2,0),
    succve numeric(2,0) NOT NULL,
    uopedo numeric(2,0)
);
ALTER TABLE zep.bcuoperativas OWNER TO zepfixowner;
COMMENT ON TABLE zep.bcuoperativas IS 'Unidades Operativas';
CREATE TABLE zep.bkconceptosdepositos (
    cve numeric(4,0) NOT NULL,
    conceptodeposito numeric(2,0) NOT NULL,
    conceptodescrip character varying(35) COLLATE pg_catalog."C"
);
ALTER TABLE zep.bkconceptosdepositos OWNER TO zepfixowner;
COMMENT ON TABLE zep.bkconceptosdepositos IS 'Conceptos de depósito';
CREATE TABLE zep.bkcuentabancaria (
    bnumban numeric(4,0) NOT NULL,
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    bnumcta numeric(4,0) NOT NULL,
    ctaliga numeric(4,0) NOT NULL,
    numecta character(11) COLLATE pg_catalog."C",
    bsucur numeric(4,0),
    ctachq numeric(1,0),
    ctacondis numeric(1,0)
);
ALTER TABLE zep.bkcuentabancaria OWNER TO zepfixowner;
COMMENT ON TABLE zep.bkcuentabancaria IS 'bkcuentabancaria';
CREATE TABLE zep.bktemfact (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    ftipdoc numeric(1,0) NOT NULL,
    fseriedoc character(7) NOT NULL COLLATE pg_catalog."C",
    ffoliodoc character(8) NOT NULL COLLATE pg_catalog."C",
    ffechadoc timestamp(0) without time zone,
    fimpodoc numeric(15,2),
    ffechacobdoc timestamp(0) without time zone,
    fnumbcodoc numeric(4,0),
    fnumctadoc character(18) COLLATE pg_catalog."C",
    fctaclabedoc character(18) COLLATE pg_catalog."C",
    fenviado numeric(1,0)
);
ALTER TABLE zep.bktemfact OWNER TO zepfixowner;
COMMENT ON TABLE zep.bktemfact IS 'BkTemFact';
CREATE TABLE zep.bktemrec (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    numrec character(8) NOT NULL COLLATE pg_catalog."C",
    fecrec timestamp(0) without time zone,
    imprec numeric(15,2),
    conceptorec character(40) COLLATE pg_catalog."C",
    numbanrec numeric(4,0),
    cuentarec character(11) COLLATE pg_catalog."C",
    tembande numeric(1,0),
    tempartcve numeric(8,0),
    temreccegap numeric(1,0)
);
ALTER TABLE zep.bktemrec OWNER TO zepfixowner;
COMMENT ON TABLE zep.bktemrec IS 'bktemrec';
CREATE TABLE zep.bktransf (
    bnumban numeric(4,0) NOT NULL,
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    bnumcta numeric(4,0) NOT NULL,
    anfecha timestamp(0) without time zone NOT NULL,
    anexo numeric(2,0) NOT NULL,
    numer numeric(10,0),
    aprog numeric(10,0)
);
ALTER TABLE zep.bktransf OWNER TO zepfixowner;
COMMENT ON TABLE zep.bktransf IS 'Transferencias bancarias';
CREATE TABLE zep.bktransf1 (
    bnumban numeric(4,0) NOT NULL,
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    bnumcta numeric(4,0) NOT NULL,
    anfecha timestamp(0) without time zone NOT NULL,
    anexo numeric(2,0) NOT NULL,
    conta numeric(3,0) NOT NULL,
    conce character(45) COLLATE pg_catalog."C",
    animpor numeric(15,2),
    proce character(10) COLLATE pg_catalog."C",
    afolio numeric(10,0),
    pagoter character(10) COLLATE pg_catalog."C",
    provperi numeric(6,0),
    provnum numeric(6,0),
    provtipo character(2) COLLATE pg_catalog."C"
);
ALTER TABLE zep.bktransf1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.bktransf1 IS 'Líneas de transferencias bancarias';
CREATE TABLE zep.bkvunicatmp (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    bkvufolio numeric(6,0) NOT NULL,
    provnum numeric(6,0),
    bkidcontrato character(12) COLLATE pg_catalog."C",
    bkvufecha timestamp(0) without time zone,
    bkvuimporte numeric(12,2),
    bkvubanco numeric(4,0),
    bkvucuenta character(11) COLLATE pg_catalog."C",
    bkbande numeric(1,0),
    bkfacturas character varying(240) COLLATE pg_catalog."C",
    bksuccvepag numeric(2,0),
    bkuopcvepag numeric(2,0),
    bkvelmbco numeric(2,0),
    bkvelmcta character(18) COLLATE pg_catalog."C"
);
ALTER TABLE zep.bkvunicatmp OWNER TO zepfixowner;
COMMENT ON TABLE zep.bkvunicatmp IS 'Recursos enviados a sucursales para pago de maíz';
CREATE TABLE zep.c_cveprodserv (
    c_claveprodserv character(15) NOT NULL COLLATE pg_catalog."C",
    c_desc_prodserv character varying(80) COLLATE pg_catalog."C"
);
ALTER TABLE zep.c_cveprodserv OWNER TO zepfixowner;
COMMENT ON TABLE zep.c_cveprodserv IS 'Catálogo SAT de Productos y Servicios';
CREATE TABLE zep.c_cveunidad (
    c_claveunidad character(5) NOT NULL COLLATE pg_catalog."C",
    c_desc_unidad character varying(80) COLLATE pg_catalog."C"
);
ALTER TABLE zep.c_cveunidad OWNER TO zepfixowner;
COMMENT ON TABLE zep.c_cveunidad IS 'Catálogo SAT de Unidades de Medida';
CREATE TABLE zep.c_formapago (
    c_cveformapago numeric(2,0) NOT NULL,
    c_desc_formapago character varying(50) COLLATE pg_catalog."C"
);
ALTER TABLE zep.c_formapago OWNER TO zepfixowner;
COMMENT ON TABLE zep.c_formapago IS 'Catálogo SAT de Formas de Pago';
CREATE TABLE zep.c_metodopago (
    c_cvemetodopago character(3) NOT NULL COLLATE pg_catalog."C",
    c_descmetodopago character varying(50) COLLATE pg_catalog."C"
);
ALTER TABLE zep.c_metodopago OWNER TO zepfixowner;
COMMENT ON TABLE zep.c_metodopago IS 'Catálogo SAT de Métodos de Pago';
CREATE TABLE zep.c_usocfdi (
    c_cveusocfdi character(3) NOT NULL COLLATE pg_catalog."C",
    c_descusocfdi character varying(100) COLLATE pg_catalog."C"
);
ALTER TABLE zep.c_usocfdi OWNER TO zepfixowner;
COMMENT ON TABLE zep.c_usocfdi IS 'Catálogo SAT de Usos de CFDI';
CREATE TABLE zep.capdisponible (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    numper numeric(2,0) NOT NULL,
    anio numeric(4,0) NOT NULL,
    periodo numeric(2,0) NOT NULL,
    impdisponible numeric(12,2),
    impdisponible2 numeric(12,2),
    usuautoriza character(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.capdisponible OWNER TO zepfixowner;
COMMENT ON TABLE zep.capdisponible IS 'Tabla para captura de disponible para solicitudes de envío de recursos';
CREATE TABLE zep.caracteresbuscarem (
    buscarcarac character(1) NOT NULL COLLATE pg_catalog."C",
    remplazarpor character(1) COLLATE pg_catalog."C"
);
ALTER TABLE zep.caracteresbuscarem OWNER TO zepfixowner;
COMMENT ON TABLE zep.caracteresbuscarem IS 'Caracteres a reemplazar en CFDI';
CREATE TABLE zep.caracteresno (
    caracterno character(1) NOT NULL COLLATE pg_catalog."C"
);
ALTER TABLE zep.caracteresno OWNER TO zepfixowner;
COMMENT ON TABLE zep.caracteresno IS 'Caracteres no permitidos en CFDI';
CREATE TABLE zep.carga (
    aniio numeric(4,0) NOT NULL,
    emprempr numeric(2,0) NOT NULL,
    emprsuc numeric(2,0) NOT NULL,
    provcls numeric(2,0) NOT NULL,
    provnum numeric(6,0) NOT NULL
);
ALTER TABLE zep.carga OWNER TO zepfixowner;
COMMENT ON TABLE zep.carga IS 'Elaboración de contra recibos - maestro';
CREATE TABLE zep.carga1 (
    aniio numeric(4,0) NOT NULL,
    provcls numeric(2,0) NOT NULL,
    provnum numeric(6,0) NOT NULL,
    tiporne numeric(2,0) NOT NULL,
    notent numeric(6,0) NOT NULL,
    linea numeric(2,0) NOT NULL,
    impfac numeric(12,2),
    ivafac numeric(12,2),
    tipago character(1) COLLATE pg_catalog."C",
    status1 character(1) COLLATE pg_catalog."C",
    rubro numeric(3,0),
    fchrne timestamp(0) without time zone,
    imprne numeric(12,2),
    impisr numeric(12,2),
    impieps numeric(12,2),
    ivarne numeric(12,2),
    factur character(15) COLLATE pg_catalog."C",
    impcen numeric(4,2),
    fchint timestamp(0) without time zone,
    crecib numeric(6,0),
    fechcr timestamp(0) without time zone,
    pedido character(10) COLLATE pg_catalog."C",
    fechapedido timestamp(0) without time zone,
    dplazo numeric(2,0),
    selecc character(1) COLLATE pg_catalog."C",
    conpag character(2) COLLATE pg_catalog."C",
    presef timestamp(0) without time zone,
    observ character varying(255) COLLATE pg_catalog."C",
    facturnum numeric(10,0),
    cpimprneorig numeric(12,2),
    cpordensuministro numeric(6,0),
    facfec timestamp(0) without time zone,
    facven timestamp(0) without time zone,
    parpre numeric(8,0),
    rnetasa numeric(4,2),
    tasaieps numeric(4,2),
    tasaisr numeric(4,2),
    facturuuid character(36) COLLATE pg_catalog."C",
    facturuuid2 character(36) COLLATE pg_catalog."C",
    facturuuid3 character(36) COLLATE pg_catalog."C",
    linkdocumento character varying(218) COLLATE pg_catalog."C",
    rnececopre numeric(6,0),
    rneareacecopre numeric(6,0),
    rnenedoctopena character(14) COLLATE pg_catalog."C",
    emprempr numeric(2,0) NOT NULL,
    emprsuc numeric(2,0) NOT NULL,
    empralma character(5) NOT NULL COLLATE pg_catalog."C"
);
ALTER TABLE zep.carga1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.carga1 IS 'Elaboración de contra recibos - detalle';
CREATE TABLE zep.catbanext (
    cvebnc numeric(4,0) NOT NULL,
    desbnc character(30) COLLATE pg_catalog."C"
);
ALTER TABLE zep.catbanext OWNER TO zepfixowner;
COMMENT ON TABLE zep.catbanext IS 'Catálogo de Bancos Externos';
CREATE TABLE zep.catconceptos (
    conceptodeposito numeric(2,0) NOT NULL,
    conceptodescrip character varying(35) COLLATE pg_catalog."C",
    cve numeric(4,0)
);
ALTER TABLE zep.catconceptos OWNER TO zepfixowner;
COMMENT ON TABLE zep.catconceptos IS 'Conceptos de depósito de la concentración';
CREATE TABLE zep.catemp (
    nemp numeric(6,0) NOT NULL,
    cliusuip character(15) COLLATE pg_catalog."C",
    clifecvalida timestamp(0) without time zone,
    descemp character(100) COLLATE pg_catalog."C",
    domici character(80) COLLATE pg_catalog."C",
    domici2 character(80) COLLATE pg_catalog."C",
    ciudad character(40) COLLATE pg_catalog."C",
    rfcempr character(13) COLLATE pg_catalog."C",
    ctaprov character(11) COLLATE pg_catalog."C",
    nombrebancoprov character(40) COLLATE pg_catalog."C",
    numeroctacliente character(20) COLLATE pg_catalog."C",
    metodocobro numeric(2,0),
    clihabili numeric(1,0),
    cliverifi numeric(1,0),
    cliusucta character(20) COLLATE pg_catalog."C",
    clictaclabe character(18) COLLATE pg_catalog."C",
    d_codigo_cte character(5) COLLATE pg_catalog."C",
    saldoinicialcxc numeric(12,2),
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    cvebnc numeric(4,0),
    c_cveformapago numeric(2,0),
    c_cvemetodopago character(3) COLLATE pg_catalog."C",
    c_cveusocfdi character(3) COLLATE pg_catalog."C"
);
ALTER TABLE zep.catemp OWNER TO zepfixowner;
COMMENT ON TABLE zep.catemp IS 'Catálogo de Prestadores de Servicios';
CREATE TABLE zep.clientedivermask (
    ctesuccve numeric(2,0) NOT NULL,
    cteuopcve numeric(2,0) NOT NULL,
    ctenemp numeric(6,0) NOT NULL,
    consecutivomascara numeric(4,0) NOT NULL,
    consecutivomascarareng numeric(4,0)
);
ALTER TABLE zep.clientedivermask OWNER TO zepfixowner;
COMMENT ON TABLE zep.clientedivermask IS 'Cliente Rodor Odev';
CREATE TABLE zep.clientedivermask1 (
    ctesuccve numeric(2,0) NOT NULL,
    cteuopcve numeric(2,0) NOT NULL,
    ctenemp numeric(6,0) NOT NULL,
    consecutivomascara numeric(4,0) NOT NULL,
    idmascara numeric(4,0) NOT NULL,
    concmas character(40) COLLATE pg_catalog."C",
    cantidadmas numeric(8,0),
    punimas numeric(14,2),
    tasaiepsmas numeric(5,3),
    tasaivamas numeric(4,2),
    ajusteivamas numeric(6,2),
    ajusteiepsmas numeric(6,2)
);
ALTER TABLE zep.clientedivermask1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.clientedivermask1 IS 'Renglones de la máscara de impresión';
CREATE TABLE zep.concentracion (
    folcon numeric(6,0) NOT NULL,
    ayocon numeric(4,0) NOT NULL,
    fechacon timestamp(0) without time zone,
    importeconx numeric(12,2),
    concepcon numeric(2,0),
    ppartida numeric(8,0),
    obscon character varying(60) COLLATE pg_catalog."C",
    bcoconor numeric(4,0),
    ctaconor character(11) COLLATE pg_catalog."C",
    bcoconde numeric(4,0),
    ctaconde character(11) COLLATE pg_catalog."C",
    importecon numeric(12,2),
    enviadocon numeric(1,0),
    contpoprog numeric(2,0),
    cvebcoconc numeric(4,0),
    numectaconc character(20) COLLATE pg_catalog."C",
    fechadepo timestamp(0) without time zone,
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL
);
ALTER TABLE zep.concentracion OWNER TO zepfixowner;
COMMENT ON TABLE zep.concentracion IS 'Tabla de movimientos de Concentración de recursos de Sucursales)';
CREATE TABLE zep.concentraciontmp (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    folcontmp numeric(6,0) NOT NULL,
    ayocontmp numeric(4,0) NOT NULL,
    concepcontmp numeric(2,0),
    obscontmp character varying(60) COLLATE pg_catalog."C",
    bcoconortmp numeric(4,0),
    ctaconortmp character(11) COLLATE pg_catalog."C",
    fechacontmp timestamp(0) without time zone,
    importecontmpx numeric(12,2),
    contpoprogtmp numeric(2,0),
    importecontmp numeric(12,2)
);
ALTER TABLE zep.concentraciontmp OWNER TO zepfixowner;
COMMENT ON TABLE zep.concentraciontmp IS 'Tabla Temporal de movimientos de Concentración de recursos de Sucursales)';
CREATE TABLE zep.concepfac (
    cvecon numeric(2,0) NOT NULL,
    desconce character(70) COLLATE pg_catalog."C"
);
ALTER TABLE zep.concepfac OWNER TO zepfixowner;
COMMENT ON TABLE zep.concepfac IS 'Conceptos de Ingresos';
CREATE TABLE zep.concepto (
    concveconc numeric(3,0) NOT NULL,
    connomb1 character(80) COLLATE pg_catalog."C",
    connomb2 character(80) COLLATE pg_catalog."C",
    connomb3 character(80) COLLATE pg_catalog."C"
);
ALTER TABLE zep.concepto OWNER TO zepfixowner;
COMMENT ON TABLE zep.concepto IS 'Conceptos de Pago';
CREATE TABLE zep.consulta_penalizacion (
    nesuc numeric(2,0) NOT NULL,
    neuni numeric(2,0) NOT NULL,
    nealm numeric(4,0) NOT NULL,
    nefolio numeric(10,0) NOT NULL,
    nedoctopena character(14) NOT NULL COLLATE pg_catalog."C",
    penaestatus character(1) COLLATE pg_catalog."C",
    nemontop numeric(14,4),
    nemontoiva numeric(14,4),
    nenegociacion character(20) COLLATE pg_catalog."C",
    nepedido numeric(8,0),
    nefpedido timestamp(0) without time zone,
    nefecent timestamp(0) without time zone,
    nefarribo timestamp(0) without time zone,
    linkpenadocto character varying(218) COLLATE pg_catalog."C",
    neprov numeric(6,0)
);
ALTER TABLE zep.consulta_penalizacion OWNER TO zepfixowner;
COMMENT ON TABLE zep.consulta_penalizacion IS 'Penalizaciones por incumplimiento';
CREATE TABLE zep.contrar1 (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    crprovrfc character(13) NOT NULL COLLATE pg_catalog."C",
    crnumcore numeric(6,0) NOT NULL,
    crprovcls numeric(2,0),
    crferprovnum numeric(6,0),
    crferprovrfc character(13) COLLATE pg_catalog."C",
    crfecha timestamp(0) without time zone,
    crvencimiento timestamp(0) without time zone,
    crdiasplazo numeric(3,0),
    crimpfactb numeric(12,2),
    crimpivafact numeric(12,2),
    crimptua numeric(12,2),
    crimpreten numeric(12,2),
    crimpnetofact numeric(12,2),
    crstatus character(1) COLLATE pg_catalog."C",
    crnuche numeric(10,0),
    crimpocheq numeric(12,2),
    crcvebanco numeric(2,0),
    crnumcta character(18) COLLATE pg_catalog."C",
    crfecheq timestamp(0) without time zone,
    crsucpaga numeric(2,0),
    cruoppaga numeric(2,0),
    cralmpaga numeric(4,0),
    crpagotxt character(13) COLLATE pg_catalog."C",
    crcorepaga character(1) COLLATE pg_catalog."C",
    crbandera numeric(1,0),
    crnozavod numeric(6,0),
    crpubban numeric(1,0),
    crtipocompra character(1) COLLATE pg_catalog."C",
    crcapitulo numeric(8,0),
    crpartida numeric(8,0),
    crfchrecepcionnafin timestamp(0) without time zone,
    crtotalieps numeric(12,2),
    crgarantia numeric(1,0),
    crdepositoreintegro numeric(12,2),
    crtipocr numeric(1,0),
    crno_empresa numeric(1,0),
    crusuariocap character(20) COLLATE pg_catalog."C",
    crpublicado timestamp(0) without time zone,
    crdescontado timestamp(0) without time zone,
    crfolsolpag numeric(6,0),
    cridnafin numeric(15,0),
    crvennafin timestamp(0) without time zone,
    crpagbco timestamp(0) without time zone,
    crfolio numeric(4,0),
    crbanco numeric(2,0),
    crfactoraje timestamp(0) without time zone,
    crelabzavod numeric(1,0),
    crpublicas numeric(1,0),
    crzavoddescon numeric(6,0),
    crzavodfinan numeric(6,0),
    crafactoraje numeric(1,0)
);
ALTER TABLE zep.contrar1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.contrar1 IS 'ContraR1';
CREATE TABLE zep.contratos (
    maidcontrato character(12) NOT NULL COLLATE pg_catalog."C"
);
ALTER TABLE zep.contratos OWNER TO zepfixowner;
COMMENT ON TABLE zep.contratos IS 'Contratos de maíz y servicios de ventanilla única - maestro';
CREATE TABLE zep.contratos1 (
    maidcontrato character(12) NOT NULL COLLATE pg_catalog."C",
    macvehojas character(25) NOT NULL COLLATE pg_catalog."C",
    mahojas numeric(1,0),
    mavigente numeric(1,0),
    mafecontrato timestamp(0) without time zone,
    mafeincontrato timestamp(0) without time zone,
    mafeficontrato timestamp(0) without time zone,
    mavolcontrato numeric(12,3),
    mactocontrato numeric(13,2),
    matasaiva numeric(6,2),
    matasaieps numeric(5,3),
    maobservaciones character varying(200) COLLATE pg_catalog."C"
);
ALTER TABLE zep.contratos1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.contratos1 IS 'Hojas de los contratos de maíz';
CREATE TABLE zep.control (
    crempres numeric(2,0) NOT NULL,
    crnomemp character(35) COLLATE pg_catalog."C"
);
ALTER TABLE zep.control OWNER TO zepfixowner;
COMMENT ON TABLE zep.control IS 'Control de empresas';
CREATE TABLE zep.control1 (
    crempres numeric(2,0) NOT NULL,
    crsucurs numeric(2,0) NOT NULL,
    crnomsuc character(30) COLLATE pg_catalog."C"
);
ALTER TABLE zep.control1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.control1 IS 'Control de unidades';
CREATE TABLE zep.control2 (
    crempres numeric(2,0) NOT NULL,
    crsucurs numeric(2,0) NOT NULL,
    cralmace numeric(4,0) NOT NULL,
    cralmsuc numeric(1,0),
    crnomalm character(35) COLLATE pg_catalog."C",
    crdirecc character(40) COLLATE pg_catalog."C",
    crrfc character(13) COLLATE pg_catalog."C",
    crtelefo character(10) COLLATE pg_catalog."C",
    crpoblac character(20) COLLATE pg_catalog."C",
    crcodpos numeric(5,0),
    crmunici character(20) COLLATE pg_catalog."C",
    seemp character(2) COLLATE pg_catalog."C",
    sesuc character(1) COLLATE pg_catalog."C",
    sealm character(2) COLLATE pg_catalog."C",
    ap numeric(6,0),
    aa numeric(6,0),
    ac numeric(6,0),
    at numeric(6,0)
);
ALTER TABLE zep.control2 OWNER TO zepfixowner;
COMMENT ON TABLE zep.control2 IS 'Control de almacenes';
CREATE TABLE zep.controlsistema (
    ctrlsisnombre character(20) NOT NULL COLLATE pg_catalog."C",
    ctrlsiskey character(32) COLLATE pg_catalog."C",
    ctrlsiskeyplus character(32) COLLATE pg_catalog."C"
);
ALTER TABLE zep.controlsistema OWNER TO zepfixowner;
COMMENT ON TABLE zep.controlsistema IS 'Llaves por Sistema';
CREATE TABLE zep.controlsistemaver (
    ctrlsisnombre character(20) NOT NULL COLLATE pg_catalog."C",
    ctrlsisversion character(10) NOT NULL COLLATE pg_catalog."C",
    ctrlsisdownload character varying(255) COLLATE pg_catalog."C",
    ctrlsisfecha timestamp(0) without time zone NOT NULL
);
ALTER TABLE zep.controlsistemaver OWNER TO zepfixowner;
COMMENT ON TABLE zep.controlsistemaver IS 'Versiones Publicadas';
CREATE TABLE zep.core (
    anio numeric(4,0),
    periodo numeric(2,0),
    provcls numeric(2,0),
    provnum numeric(6,0),
    emprempr numeric(2,0),
    emprsuc numeric(2,0),
    fefinal timestamp(0) without time zone
);
ALTER TABLE zep.core OWNER TO zepfixowner;
COMMENT ON TABLE zep.core IS 'Tabla de movimientos de Contrarecibos de Cuentas por Pagar (Maestro)';
CREATE TABLE zep.core1 (
    anio numeric(4,0) NOT NULL,
    emprempr numeric(2,0) NOT NULL,
    emprsuc numeric(2,0) NOT NULL,
    provcls numeric(2,0) NOT NULL,
    provnum numeric(6,0) NOT NULL,
    periodo numeric(2,0) NOT NULL,
    corenume numeric(6,0) NOT NULL,
    corestat character(1) COLLATE pg_catalog."C",
    coreselec numeric(1,0),
    corepublicado timestamp(0) without time zone,
    coreiden character(1) COLLATE pg_catalog."C",
    corefrxs timestamp(0) without time zone,
    corefeve timestamp(0) without time zone,
    coreimpc numeric(12,2),
    coreiva numeric(12,2),
    coreieps numeric(12,2),
    coreimpa numeric(12,2),
    coreimpaiva numeric(12,2),
    coreredondeo numeric(4,2),
    coreimpbon numeric(12,2),
    coreivabon numeric(12,2),
    coreimtot numeric(12,2),
    coreflujo numeric(2,0),
    corenuche numeric(10,0),
    coreimche numeric(12,2),
    corefpago timestamp(0) without time zone,
    corenubco numeric(4,0),
    corenucta character(18) COLLATE pg_catalog."C",
    corectaque numeric(4,0),
    coretipo character(1) COLLATE pg_catalog."C",
    corepaga character(1) COLLATE pg_catalog."C",
    corevennafin timestamp(0) without time zone,
    coredescontado timestamp(0) without time zone,
    corefpagobco timestamp(0) without time zone,
    coreajufolio numeric(10,0),
    corepapel character(1) COLLATE pg_catalog."C",
    corefacto character(1) COLLATE pg_catalog."C",
    corerecurso numeric(2,0),
    cvenoautoriza numeric(4,0),
    concepnoauto character(1) COLLATE pg_catalog."C",
    corefolio numeric(10,0),
    corebanco numeric(6,0),
    coresolicitud numeric(6,0),
    coreidnafin numeric(15,0),
    coreuser character(20) COLLATE pg_catalog."C",
    corecegap numeric(10,0),
    coreuserip character(15) COLLATE pg_catalog."C",
    coreprefcegap numeric(10,0),
    corecegappaga numeric(10,0)
)
WITH (fillfactor='80');
ALTER TABLE zep.core1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.core1 IS 'Tabla de movimientos de Contrarecibos de Cuentas por Pagar (Detalle)';
CREATE TABLE zep.core1suma (
    anio numeric(4,0) NOT NULL,
    corestat character(1) NOT NULL COLLATE pg_catalog."C",
    coreiden character(1) NOT NULL COLLATE pg_catalog."C",
    emprempr numeric(2,0) NOT NULL,
    emprsuc numeric(2,0) NOT NULL,
    provcls numeric(2,0) NOT NULL,
    periodo numeric(2,0) NOT NULL,
    coreflujo numeric(2,0) NOT NULL,
    neto numeric(15,2) NOT NULL,
    paga numeric(15,2) NOT NULL,
    publicado numeric(15,2) NOT NULL,
    nafin numeric(15,2) NOT NULL,
    papel numeric(15,2) NOT NULL,
    filas numeric(9,0) NOT NULL
);
ALTER TABLE zep.core1suma OWNER TO zepfixowner;
COMMENT ON TABLE zep.core1suma IS 'Totales de contra recibos por semana';
CREATE TABLE zep.cpconceptos (
    conceptoid numeric(1,0) NOT NULL,
    connumero numeric(2,0) NOT NULL,
    condescripcion character(50) COLLATE pg_catalog."C",
    conpartida numeric(8,0),
    conestatus numeric(1,0)
);
ALTER TABLE zep.cpconceptos OWNER TO zepfixowner;
COMMENT ON TABLE zep.cpconceptos IS 'Conceptos para ajuste';
CREATE TABLE zep.cpfiscales (
    pfrecurso numeric(2,0) NOT NULL,
    pfanio numeric(4,0) NOT NULL,
    pfctauser character(20) COLLATE pg_catalog."C",
    pfimpfiscal numeric(12,2),
    pfimppagado numeric(12,2),
    pfip character(15) COLLATE pg_catalog."C",
    pfimporte numeric(12,2),
    pfsuccve numeric(2,0) NOT NULL,
    pfuopcve numeric(2,0) NOT NULL
);
ALTER TABLE zep.cpfiscales OWNER TO zepfixowner;
COMMENT ON TABLE zep.cpfiscales IS 'Presupuesto fiscal de Cuentas por Pagar';
CREATE TABLE zep.cpproveedores (
    cpprovtipo numeric(1,0) NOT NULL,
    cpprovrfc character(13) NOT NULL COLLATE pg_catalog."C",
    cpprovgrupo numeric(2,0) NOT NULL,
    cpprovpais character(60) COLLATE pg_catalog."C",
    cpprovusucta character(20) COLLATE pg_catalog."C",
    cpprovususuc numeric(2,0),
    cpprovusuuni numeric(2,0),
    cpprovnum numeric(6,0),
    cpprovclas numeric(3,0),
    cpprovzona numeric(1,0),
    cpprovcurp character(18) COLLATE pg_catalog."C",
    cpprovappat character(25) COLLATE pg_catalog."C",
    cpprovapmat character(25) COLLATE pg_catalog."C",
    cpprovnombre character(80) COLLATE pg_catalog."C",
    cpprovrazonsocial character(80) COLLATE pg_catalog."C",
    cpprovcalle character(80) COLLATE pg_catalog."C",
    cpprovnumext character(10) COLLATE pg_catalog."C",
    cpprovnumint character(10) COLLATE pg_catalog."C",
    cpprovcolonia character(60) COLLATE pg_catalog."C",
    cpprovestado numeric(2,0),
    cpprovdelmun numeric(3,0),
    cpprocp character(5) COLLATE pg_catalog."C",
    cpprovtel character(20) COLLATE pg_catalog."C",
    cpprovfax character(20) COLLATE pg_catalog."C",
    cpprovemail character(30) COLLATE pg_catalog."C",
    cpprovapcon character(25) COLLATE pg_catalog."C",
    cpprovamcon character(25) COLLATE pg_catalog."C",
    cpprovnocon character(80) COLLATE pg_catalog."C",
    cpprovtelcon character(20) COLLATE pg_catalog."C",
    cpprovfaxcon character(20) COLLATE pg_catalog."C",
    cpprovmailcon character(30) COLLATE pg_catalog."C",
    cpprovfecha timestamp(0) without time zone,
    cpprovbcocve numeric(4,0),
    cpprovbco character(30) COLLATE pg_catalog."C",
    cpprovcta character(18) COLLATE pg_catalog."C",
    cpprovctaclabe character(20) COLLATE pg_catalog."C",
    cpestatus numeric(1,0)
);
ALTER TABLE zep.cpproveedores OWNER TO zepfixowner;
COMMENT ON TABLE zep.cpproveedores IS 'Catálogo de proveedores de ventanilla única';
CREATE TABLE zep.crfolios (
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.crfolios OWNER TO zepfixowner;
COMMENT ON TABLE zep.crfolios IS 'Tabla de Folios para Contrarecibos de Ventanilla Unica';
CREATE TABLE zep.cxcmov (
    sucmovcxc numeric(2,0) NOT NULL,
    unimovcxc numeric(2,0) NOT NULL,
    tipmovcxc numeric(1,0) NOT NULL,
    sermovcxc character(7) NOT NULL COLLATE pg_catalog."C",
    facmovcxc character(8) NOT NULL COLLATE pg_catalog."C",
    cancmovcxc character(1) COLLATE pg_catalog."C",
    metpagomovcxc character(3) COLLATE pg_catalog."C",
    fecmovcxc timestamp(0) without time zone,
    subtotalmovcxc numeric(14,4),
    ivamovcxc numeric(14,4),
    iepsmovcxc numeric(14,4),
    desctomovcxc numeric(14,4),
    retenmovcxc numeric(1,0),
    feccanmovcxc timestamp(0) without time zone,
    rfcmovcxc character(13) COLLATE pg_catalog."C",
    serieoricxc character(7) COLLATE pg_catalog."C",
    foliofiscalcxc character varying(36) COLLATE pg_catalog."C"
);
ALTER TABLE zep.cxcmov OWNER TO zepfixowner;
COMMENT ON TABLE zep.cxcmov IS 'Movimientos de Cuentas por Cobrar';
CREATE TABLE zep.datos (
    ctrnums numeric(2,0),
    ctrnumu numeric(2,0),
    ctrsist numeric(2,0) NOT NULL,
    ctrnoms2 character(50) COLLATE pg_catalog."C",
    ctrnoms1 character(50) COLLATE pg_catalog."C",
    ctrnoms character(50) COLLATE pg_catalog."C",
    ctrdire character(40) COLLATE pg_catalog."C",
    ctrpobl character(20) COLLATE pg_catalog."C",
    ctrarep numeric(4,0),
    ctrrfc character(13) COLLATE pg_catalog."C",
    ctrarea numeric(4,0),
    ctrtele character(10) COLLATE pg_catalog."C"
);
ALTER TABLE zep.datos OWNER TO zepfixowner;
COMMENT ON TABLE zep.datos IS 'Datos de la empresa';
CREATE TABLE zep.diasdescanso (
    fechadescanso timestamp(0) without time zone NOT NULL
);
ALTER TABLE zep.diasdescanso OWNER TO zepfixowner;
COMMENT ON TABLE zep.diasdescanso IS 'Días de descanso';
CREATE TABLE zep.difmenu (
    zezmenuno numeric(2,0) NOT NULL,
    zezmenuconcepto character varying(250) COLLATE pg_catalog."C"
);
ALTER TABLE zep.difmenu OWNER TO zepfixowner;
COMMENT ON TABLE zep.difmenu IS 'Menús de Desayunos Escolares';
CREATE TABLE zep.dispersion (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    foldis numeric(6,0) NOT NULL,
    ayodis numeric(4,0) NOT NULL,
    fecha_solpago timestamp(0) without time zone NOT NULL,
    fecdis timestamp(0) without time zone,
    fecha_pago timestamp(0) without time zone,
    disponibilidadliquida numeric(12,2),
    foldis2 numeric(6,0),
    movimientoimpreso0 numeric(1,0),
    movimientoimpreso1 numeric(1,0),
    anio numeric(4,0),
    periodo numeric(2,0)
);
ALTER TABLE zep.dispersion OWNER TO zepfixowner;
COMMENT ON TABLE zep.dispersion IS 'Tabla de movimientos de Dispersión de Recursos para Sucursales  (Maestro)';
CREATE TABLE zep.dispersion1 (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    foldis numeric(6,0) NOT NULL,
    ayodis numeric(4,0) NOT NULL,
    fecha_solpago timestamp(0) without time zone NOT NULL,
    ppartida numeric(8,0) NOT NULL,
    area_registro numeric(5,0) NOT NULL,
    tpoprogram numeric(2,0),
    periodox numeric(2,0),
    registroenviado numeric(1,0),
    area_solicitante numeric(5,0),
    nivel_tramite numeric(1,0),
    importetotal numeric(12,2),
    capitul numeric(8,0),
    oficioautorizacion character(20) COLLATE pg_catalog."C",
    importedis numeric(12,2),
    tasaiva numeric(4,2),
    disponibilidadpresupuestal numeric(12,2),
    movimientoimpreso numeric(1,0),
    movimientoimpreso2 numeric(1,0),
    numbandis numeric(4,0),
    numctadis character(11) COLLATE pg_catalog."C",
    fecha_pago1 timestamp(0) without time zone,
    foldis3 numeric(6,0),
    movimientoimpreso3 numeric(1,0),
    cvebancodis numeric(4,0),
    numectadis character(20) COLLATE pg_catalog."C",
    fechaenvio timestamp(0) without time zone,
    codicecopre numeric(6,0),
    usuautorizaofi character(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.dispersion1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.dispersion1 IS 'Tabla de movimientos de Dispersión de Recursos para Sucursales  (Detalle)';
CREATE TABLE zep.dispersiontmp (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    foldistmp numeric(6,0) NOT NULL,
    ayodistmp numeric(4,0) NOT NULL,
    fecha_solpagotmp timestamp(0) without time zone NOT NULL,
    fecdistmp timestamp(0) without time zone NOT NULL,
    anio numeric(4,0) NOT NULL,
    periodo numeric(2,0) NOT NULL,
    foldis2tmp numeric(6,0) NOT NULL,
    totaldisptmp numeric(12,2) NOT NULL,
    fecha_pagotmp timestamp(0) without time zone NOT NULL
);
ALTER TABLE zep.dispersiontmp OWNER TO zepfixowner;
COMMENT ON TABLE zep.dispersiontmp IS 'Tabla Temporal de movimientos de Dispersión de Recursos para Sucursales  (Maestro)';
CREATE TABLE zep.dispersiontmp1 (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    foldistmp numeric(6,0) NOT NULL,
    ayodistmp numeric(4,0) NOT NULL,
    fecha_solpagotmp timestamp(0) without time zone NOT NULL,
    ppartida numeric(8,0) NOT NULL,
    area_registrotmp numeric(5,0) NOT NULL,
    importedistmp numeric(12,2) NOT NULL,
    importeivatmp numeric(12,2) NOT NULL,
    importetotaltmp numeric(12,2) NOT NULL,
    area_solicitantetmp numeric(5,0) NOT NULL,
    niveltramitetmp numeric(1,0) NOT NULL,
    numbandistmp numeric(4,0) NOT NULL,
    numctadistmp character(11) NOT NULL COLLATE pg_catalog."C",
    periodoy numeric(2,0) NOT NULL,
    tpoprogramtmp numeric(2,0) NOT NULL
);
ALTER TABLE zep.dispersiontmp1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.dispersiontmp1 IS 'Tabla Temporal de movimientos de Dispersión de Recursos para Sucursales  (Detalle)';
CREATE TABLE zep.docfisc (
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.docfisc OWNER TO zepfixowner;
COMMENT ON TABLE zep.docfisc IS 'docfisc';
CREATE TABLE zep.docfisctmp (
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.docfisctmp OWNER TO zepfixowner;
COMMENT ON TABLE zep.docfisctmp IS 'docfisctmp';
CREATE TABLE zep.empleados (
    emep numeric(2,0) NOT NULL,
    scep numeric(2,0) NOT NULL,
    numemp numeric(6,0) NOT NULL,
    alep numeric(4,0),
    nomemp character(40) COLLATE pg_catalog."C",
    rfcemp character(13) COLLATE pg_catalog."C",
    cvepto character(6) COLLATE pg_catalog."C",
    arearesp numeric(4,0),
    ctaemp character(20) COLLATE pg_catalog."C",
    are2005 numeric(4,0),
    puesto character(40) COLLATE pg_catalog."C",
    nomare05 character(40) COLLATE pg_catalog."C"
);
ALTER TABLE zep.empleados OWNER TO zepfixowner;
COMMENT ON TABLE zep.empleados IS 'empleados';
CREATE TABLE zep.empre (
    emprempr numeric(2,0) NOT NULL,
    emprnome character(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.empre OWNER TO zepfixowner;
COMMENT ON TABLE zep.empre IS 'Cátalogo de sucursales';
CREATE TABLE zep.empre1 (
    emprempr numeric(2,0) NOT NULL,
    emprsuc numeric(2,0) NOT NULL,
    emprnoms character(20) COLLATE pg_catalog."C",
    ultimov numeric(2,0)
);
ALTER TABLE zep.empre1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.empre1 IS 'Cátalogo de sucursales y unidades - detalle 1';
CREATE TABLE zep.empre2 (
    emprempr numeric(2,0) NOT NULL,
    emprsuc numeric(2,0) NOT NULL,
    empralma character(5) NOT NULL COLLATE pg_catalog."C",
    emprnoma character(25) COLLATE pg_catalog."C"
);
ALTER TABLE zep.empre2 OWNER TO zepfixowner;
COMMENT ON TABLE zep.empre2 IS 'Almacenes de la unidad';
CREATE TABLE zep.empre3 (
    emprempr numeric(2,0) NOT NULL,
    emprsuc numeric(2,0) NOT NULL,
    nserial numeric(2,0) NOT NULL,
    tmov numeric(1,0),
    tconcep numeric(2,0),
    taplica numeric(2,0),
    cuenta1 numeric(4,0),
    subcta numeric(4,0),
    ssubcta numeric(4,0),
    auxiliar numeric(4,0)
);
ALTER TABLE zep.empre3 OWNER TO zepfixowner;
COMMENT ON TABLE zep.empre3 IS 'Codificación de la póliza contable';
CREATE TABLE zep.estados (
    edocve numeric(2,0) NOT NULL,
    edonom character(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.estados OWNER TO zepfixowner;
COMMENT ON TABLE zep.estados IS 'Estados';
CREATE TABLE zep.facban (
    fanio numeric(4,0),
    provcls numeric(2,0),
    provnum numeric(6,0)
);
ALTER TABLE zep.facban OWNER TO zepfixowner;
COMMENT ON TABLE zep.facban IS 'Tabla de Movimientos de Factoraje Bancario (Maestro)';
CREATE TABLE zep.facban1 (
    emprempr numeric(2,0),
    emprsuc numeric(2,0),
    fabfepago timestamp(0) without time zone,
    facbimp numeric(14,4)
);
ALTER TABLE zep.facban1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.facban1 IS 'Tabla de Movimientos de Factoraje Bancario (Detalle)';
CREATE TABLE zep.facboni (
    sucbon numeric(2,0) NOT NULL,
    unibon numeric(2,0) NOT NULL,
    fechapagobon timestamp(0) without time zone NOT NULL,
    rfcbon character(13) NOT NULL COLLATE pg_catalog."C",
    subtotalbon numeric(16,4),
    ivabon numeric(16,4),
    iepsbon numeric(16,4)
);
ALTER TABLE zep.facboni OWNER TO zepfixowner;
COMMENT ON TABLE zep.facboni IS 'Documentos de Compensacion / Bonificacion';
CREATE TABLE zep.facint (
    provcls numeric(2,0),
    provnum numeric(6,0)
);
ALTER TABLE zep.facint OWNER TO zepfixowner;
COMMENT ON TABLE zep.facint IS 'FacInt';
CREATE TABLE zep.fact1 (
    emfc numeric(2,0) NOT NULL,
    scfc numeric(2,0) NOT NULL,
    alfc numeric(4,0) NOT NULL,
    numser character(7) NOT NULL COLLATE pg_catalog."C",
    numfact character(8) NOT NULL COLLATE pg_catalog."C",
    tipcte numeric(1,0) NOT NULL,
    tipdoc numeric(1,0) NOT NULL,
    consfac numeric(3,0) NOT NULL,
    cantidad numeric(13,3),
    descrip character(250) COLLATE pg_catalog."C",
    puni numeric(14,3),
    ivalin numeric(4,2),
    suc numeric(2,0),
    uoperativa numeric(2,0),
    ppartida numeric(8,0),
    impnvoiva numeric(13,2),
    tasaieps numeric(5,3),
    ivaieps numeric(1,0),
    unidadmed character varying(15) COLLATE pg_catalog."C",
    areazavodfac numeric(4,0),
    f_cveart numeric(7,0),
    f_claveprodserv character(15) COLLATE pg_catalog."C",
    f_claveunidad character(5) COLLATE pg_catalog."C"
);
ALTER TABLE zep.fact1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.fact1 IS 'Tabla de Documentos Fiscales y Recibos (Detalle)';
CREATE TABLE zep.fact2 (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    almcve numeric(4,0) NOT NULL,
    numser character(7) NOT NULL COLLATE pg_catalog."C",
    consecutivofact character(8) NOT NULL COLLATE pg_catalog."C",
    foliofacttmp1 character(8) NOT NULL COLLATE pg_catalog."C",
    cgsucorif numeric(2,0) NOT NULL,
    cguniorif numeric(2,0) NOT NULL,
    cgpartidaf numeric(8,0) NOT NULL,
    cgfechafactf timestamp(0) without time zone,
    cgayof numeric(4,0),
    cgfoliof numeric(6,0),
    cgtpodocf numeric(2,0),
    cgareaf numeric(4,0),
    cgimportef numeric(12,2),
    cgrfcf character varying(13) COLLATE pg_catalog."C",
    cglugarexpedf character varying(35) COLLATE pg_catalog."C",
    cgtpoivaf numeric(5,2),
    cgimpivaf numeric(12,2),
    cgimpiepsf numeric(12,2),
    ordendoctof numeric(6,0),
    almdoctof numeric(4,0),
    cgcanalf numeric(3,0),
    cgtasaiepsf numeric(5,3),
    cgtasaivaf numeric(5,3),
    cgfoliocfdi character varying(36) COLLATE pg_catalog."C",
    numfoliofact character(8) COLLATE pg_catalog."C",
    cgserieorigen character(7) COLLATE pg_catalog."C",
    cgmfactfoliof character varying(15) COLLATE pg_catalog."C"
);
ALTER TABLE zep.fact2 OWNER TO zepfixowner;
COMMENT ON TABLE zep.fact2 IS 'Distribución presupuestal de documentos fiscales';
CREATE TABLE zep.factcxc (
    emfc numeric(2,0) NOT NULL,
    scfc numeric(2,0) NOT NULL,
    alfc numeric(4,0) NOT NULL,
    numser character(7) NOT NULL COLLATE pg_catalog."C",
    numfact character(8) NOT NULL COLLATE pg_catalog."C",
    tipcte numeric(1,0) NOT NULL,
    tipdoc numeric(1,0) NOT NULL,
    cxcnopago numeric(2,0) NOT NULL,
    cxcnumser character(7) COLLATE pg_catalog."C",
    cxcnumfact character(8) COLLATE pg_catalog."C",
    cxcfoliofiscal character varying(36) COLLATE pg_catalog."C",
    cxcfechapago timestamp(0) without time zone,
    cxcformapago numeric(2,0),
    cxcmetodopago character(3) COLLATE pg_catalog."C",
    cxcmoneda character(3) COLLATE pg_catalog."C",
    cxcimportefact numeric(12,2),
    cxcimporte numeric(12,2)
);
ALTER TABLE zep.factcxc OWNER TO zepfixowner;
COMMENT ON TABLE zep.factcxc IS 'Documentos pagados por recibo';
CREATE TABLE zep.facttmp (
    tipdoctmp numeric(1,0) NOT NULL,
    tipctetmp numeric(1,0) NOT NULL,
    ncliente2tmp numeric(6,0),
    emfctmp numeric(2,0) NOT NULL,
    scfctmp numeric(2,0) NOT NULL,
    alfctmp numeric(4,0) NOT NULL,
    consecfactmp numeric(8,0),
    numsertmp character(7) NOT NULL COLLATE pg_catalog."C",
    numsertmpx character(7) COLLATE pg_catalog."C",
    numfacttmpx character(8) COLLATE pg_catalog."C",
    foliofiscalorigentmp character varying(36) COLLATE pg_catalog."C",
    tiporelaciontmp character(2) COLLATE pg_catalog."C",
    numfacttmp character(8) NOT NULL COLLATE pg_catalog."C",
    fecfacttmp timestamp(0) without time zone,
    usrcapturatmp character varying(20) COLLATE pg_catalog."C",
    factayotmp numeric(4,0),
    condictmp numeric(1,0),
    ctrlinttmp numeric(5,0),
    ctrlint2tmp numeric(5,0),
    fcnomemptmp character(35) COLLATE pg_catalog."C",
    fcnomsuctmp character(30) COLLATE pg_catalog."C",
    fcnomalmtmp character(35) COLLATE pg_catalog."C",
    nbancotmp numeric(4,0),
    ncuentatmp character(11) COLLATE pg_catalog."C",
    cvecantmp numeric(4,0),
    nclientetmp numeric(6,0),
    nomclientetmp character(150) COLLATE pg_catalog."C",
    rfcfacttmp character(13) COLLATE pg_catalog."C",
    domiciliotmp character(80) COLLATE pg_catalog."C",
    domicilio2tmp character(80) COLLATE pg_catalog."C",
    ciudadfacttmp character(40) COLLATE pg_catalog."C",
    paringretmp numeric(8,0),
    folcore numeric(6,0),
    fecfacttmp2 timestamp(0) without time zone,
    comentfacttmp character varying(800) COLLATE pg_catalog."C",
    banpagaretmp numeric(1,0),
    factretentmp numeric(1,0),
    cancelcfdtmp numeric(1,0),
    numerbcopgotmp numeric(4,0),
    numerctapgotmp character(20) COLLATE pg_catalog."C",
    factmetodopagotmp numeric(2,0),
    desctotmp numeric(5,2),
    factcodpostmp character varying(5) COLLATE pg_catalog."C",
    consecutivofacttmp character(8) COLLATE pg_catalog."C",
    ordendoctofacttmp numeric(6,0),
    c_codigopostaltmp character(5) COLLATE pg_catalog."C",
    tipocorene numeric(2,0),
    usrtimbratmp character varying(20) COLLATE pg_catalog."C",
    ultconsetmp numeric(2,0),
    retbantmp numeric(1,0),
    cancelfactmp character(1) COLLATE pg_catalog."C",
    fecflujotmp timestamp(0) without time zone,
    pasoflujotmp numeric(1,0),
    fpolitmp numeric(1,0),
    fareacvetmp numeric(4,0),
    fctecvetmp numeric(3,0),
    fbonidtmp numeric(4,0),
    fperiodotmp character(9) COLLATE pg_catalog."C",
    fprocesadossftmp character(1) COLLATE pg_catalog."C",
    c_cveformapago numeric(2,0),
    c_cvemetodopago character(3) COLLATE pg_catalog."C",
    c_cveusocfdi character(3) COLLATE pg_catalog."C",
    c_cveregimenfiscal numeric(3,0)
);
ALTER TABLE zep.facttmp OWNER TO zepfixowner;
COMMENT ON TABLE zep.facttmp IS 'Documentos fiscales en captura';
CREATE TABLE zep.facttmp1 (
    emfctmp numeric(2,0) NOT NULL,
    scfctmp numeric(2,0) NOT NULL,
    alfctmp numeric(4,0) NOT NULL,
    numsertmp character(7) NOT NULL COLLATE pg_catalog."C",
    numfacttmp character(8) NOT NULL COLLATE pg_catalog."C",
    tipctetmp numeric(1,0) NOT NULL,
    tipdoctmp numeric(1,0) NOT NULL,
    consfactmp numeric(3,0) NOT NULL,
    suctmp numeric(2,0),
    uoptmp numeric(2,0),
    cvearttmp numeric(7,0),
    unidadmedtmp character varying(15) COLLATE pg_catalog."C",
    cantidadtmp numeric(13,3),
    descriptmp character(250) COLLATE pg_catalog."C",
    punitmp numeric(14,3),
    ppartida numeric(8,0),
    ivalintmp numeric(4,2),
    tasaiepstmp numeric(5,3),
    ivaiepstmp numeric(1,0),
    areazavodtmp numeric(4,0),
    impnvoivatmp numeric(13,2),
    c_claveprodservtmp character(15) COLLATE pg_catalog."C",
    c_claveunidadtmp character(5) COLLATE pg_catalog."C"
);
ALTER TABLE zep.facttmp1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.facttmp1 IS 'Tabla Temporal de Documentos Fiscales (Detalle)';
CREATE TABLE zep.facttmpconsec (
    emfctmp numeric(2,0) NOT NULL,
    scfctmp numeric(2,0) NOT NULL,
    alfctmp numeric(4,0) NOT NULL,
    numsertmp character(7) NOT NULL COLLATE pg_catalog."C",
    tipdoctmp numeric(1,0) NOT NULL,
    consecfactmp numeric(8,0) NOT NULL
);
ALTER TABLE zep.facttmpconsec OWNER TO zepfixowner;
COMMENT ON TABLE zep.facttmpconsec IS 'Consecutivos reservados de documentos en captura';
CREATE TABLE zep.facturacion (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    numalm numeric(4,0) NOT NULL,
    numseriesc character(7) NOT NULL COLLATE pg_catalog."C",
    numfactsc numeric(9,0) NOT NULL,
    sisfactsc character(4) NOT NULL COLLATE pg_catalog."C",
    fecfactsc timestamp(0) without time zone,
    clientesc numeric(4,0),
    nomclientesc character(60) COLLATE pg_catalog."C",
    canalsc numeric(3,0),
    cvesubpkeld numeric(3,0),
    statussc numeric(1,0),
    formapagosc numeric(1,0),
    fechapagosc timestamp(0) without time zone,
    fecrevisionsc timestamp(0) without time zone,
    totalivasc numeric(14,2),
    totalfacturasc numeric(14,2)
);
ALTER TABLE zep.facturacion OWNER TO zepfixowner;
COMMENT ON TABLE zep.facturacion IS 'Copias de facturas de ambos sistemas';
CREATE TABLE zep.facturacionkeld (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    numalm numeric(4,0) NOT NULL,
    numfactsc numeric(7,0) NOT NULL,
    numseriesc character(7) NOT NULL COLLATE pg_catalog."C",
    fecfactsc timestamp(0) without time zone,
    canalsc numeric(3,0),
    clientesc numeric(3,0),
    totalivasc numeric(12,2),
    totalfacturasc numeric(12,2),
    rfcsc character(13) COLLATE pg_catalog."C",
    statussc numeric(1,0),
    sisfactsc character(4) COLLATE pg_catalog."C",
    nomclientesc character varying(65) COLLATE pg_catalog."C",
    formapagosc numeric(3,0),
    fechapagosc timestamp(0) without time zone,
    bancosc numeric(4,0),
    cuentasc character(11) COLLATE pg_catalog."C",
    numcheqsc numeric(10,0),
    cvezep numeric(10,0),
    pedidosc character varying(20) COLLATE pg_catalog."C",
    ppartidasc numeric(8,0),
    fecrevisionsc timestamp(0) without time zone
);
ALTER TABLE zep.facturacionkeld OWNER TO zepfixowner;
COMMENT ON TABLE zep.facturacionkeld IS 'facturacionkeld';
CREATE TABLE zep.feflujo (
    effecha timestamp(0) without time zone,
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.feflujo OWNER TO zepfixowner;
COMMENT ON TABLE zep.feflujo IS 'Tabla de Movimientos de Flujo de Efectivo  (Maestro)';
CREATE TABLE zep.feflujo1 (
    effecha timestamp(0) without time zone,
    provcls numeric(2,0),
    provnum numeric(6,0),
    consec numeric(9,0),
    succve numeric(2,0),
    uopcve numeric(2,0),
    efimporte numeric(14,4),
    ppartida numeric(8,0),
    efstatus character(1) COLLATE pg_catalog."C",
    eftipoflujo character(1) COLLATE pg_catalog."C"
);
ALTER TABLE zep.feflujo1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.feflujo1 IS 'Tabla de Movimientos de Flujo de Efectivo  (Detalle)';
CREATE TABLE zep.feflujovirt (
    effechav timestamp(0) without time zone,
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.feflujovirt OWNER TO zepfixowner;
COMMENT ON TABLE zep.feflujovirt IS 'Tabla de Movimientos Virtuales de Flujo de Efectivo  (Maestro)';
CREATE TABLE zep.feflujovirt1 (
    effechav timestamp(0) without time zone,
    provcls numeric(2,0),
    provnum numeric(6,0),
    consecv numeric(9,0),
    succve numeric(2,0),
    uopcve numeric(2,0),
    efimportev numeric(14,4),
    ppartidav numeric(8,0)
);
ALTER TABLE zep.feflujovirt1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.feflujovirt1 IS 'Tabla de Movimientos Virtuales de Flujo de Efectivo  (Detalle)';
CREATE TABLE zep.ffacturas (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    fprovrfc character(13) NOT NULL COLLATE pg_catalog."C"
);
ALTER TABLE zep.ffacturas OWNER TO zepfixowner;
COMMENT ON TABLE zep.ffacturas IS 'Tabla de Movimientos Facturas de Ventanilla Unica (Maestro)';
CREATE TABLE zep.ffacturas1 (
    factnumero character(20) NOT NULL COLLATE pg_catalog."C",
    fatipodoc numeric(1,0) NOT NULL,
    fstatus character(1) COLLATE pg_catalog."C",
    fiva numeric(12,2),
    fimpotot numeric(12,2),
    factpartida numeric(8,0),
    fechafact timestamp(0) without time zone,
    fechafact1 timestamp(0) without time zone,
    factconcep character varying(80) COLLATE pg_catalog."C",
    farearesp numeric(5,0),
    fnomarearesp character(40) COLLATE pg_catalog."C",
    factcr numeric(6,0),
    fimportebru numeric(12,2),
    fselect character(1) COLLATE pg_catalog."C",
    factfecheq timestamp(0) without time zone,
    fcegap numeric(6,0),
    ftasaiva numeric(5,2),
    ftua numeric(12,2),
    freteniva numeric(12,2),
    fretenisr numeric(12,2),
    frethotel numeric(12,2),
    ffepublicado timestamp(0) without time zone,
    ffecpres timestamp(0) without time zone,
    fdiasven numeric(2,0),
    fiepstotal numeric(12,2),
    ffoliofiscal character varying(36) COLLATE pg_catalog."C",
    fdepositoreintegro numeric(12,2),
    fgarantia numeric(1,0),
    fvencimiento timestamp(0) without time zone,
    fdiahabil numeric(1,0),
    fproximoviernes numeric(1,0),
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    fprovrfc character(13) NOT NULL COLLATE pg_catalog."C",
    ftipocr numeric(1,0),
    fno_empresa numeric(1,0),
    fusuariocap character(20) COLLATE pg_catalog."C",
    fnumbco numeric(4,0),
    fnumecta character varying(20) COLLATE pg_catalog."C",
    fnumche numeric(8,0)
);
ALTER TABLE zep.ffacturas1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.ffacturas1 IS 'Facturas de proveedores de ventanilla única';
CREATE TABLE zep.ffacturasieps (
    vuiepssuccve numeric(2,0) NOT NULL,
    vuiepsuopcve numeric(2,0) NOT NULL,
    vuiepsfprovrfc character(13) NOT NULL COLLATE pg_catalog."C",
    vuiepsfactnumero character(20) NOT NULL COLLATE pg_catalog."C",
    vuiepsfatipodoc numeric(1,0) NOT NULL,
    vuiepslinea numeric(4,0)
);
ALTER TABLE zep.ffacturasieps OWNER TO zepfixowner;
COMMENT ON TABLE zep.ffacturasieps IS 'IEPS de facturas de ventanilla única';
CREATE TABLE zep.ffacturasiepsdet (
    vuiepssuccve numeric(2,0) NOT NULL,
    vuiepsuopcve numeric(2,0) NOT NULL,
    vuiepsfprovrfc character(13) NOT NULL COLLATE pg_catalog."C",
    vuiepsfactnumero character(20) NOT NULL COLLATE pg_catalog."C",
    vuiepsfatipodoc numeric(1,0) NOT NULL,
    vuiepsconsecutivo numeric(4,0) NOT NULL,
    vuiepsporcentaje numeric(5,2),
    vuiepsimporte numeric(12,2)
);
ALTER TABLE zep.ffacturasiepsdet OWNER TO zepfixowner;
COMMENT ON TABLE zep.ffacturasiepsdet IS 'Líneas de IEPS de facturas de ventanilla única';
CREATE TABLE zep.firmasareas (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    areaauto numeric(9,0) NOT NULL,
    director character(40) COLLATE pg_catalog."C",
    gerente character(40) COLLATE pg_catalog."C",
    subgerente character(40) COLLATE pg_catalog."C"
);
ALTER TABLE zep.firmasareas OWNER TO zepfixowner;
COMMENT ON TABLE zep.firmasareas IS 'Catálogo de Firmas de Responsables de Áreas';
CREATE TABLE zep.firmastesoreria (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    constes numeric(1,0) NOT NULL,
    numtesorero numeric(6,0),
    tesorero character(40) COLLATE pg_catalog."C",
    numdispersor numeric(6,0),
    dispersor character(40) COLLATE pg_catalog."C",
    numpagador numeric(6,0),
    pagador character(40) COLLATE pg_catalog."C",
    titulo1 character(40) COLLATE pg_catalog."C",
    titulo2 character(40) COLLATE pg_catalog."C",
    titulo3 character(40) COLLATE pg_catalog."C"
);
ALTER TABLE zep.firmastesoreria OWNER TO zepfixowner;
COMMENT ON TABLE zep.firmastesoreria IS 'Catálogo de Firmas de Responsables de Tesorería';
CREATE TABLE zep.firmsol (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    consfirma numeric(1,0) NOT NULL,
    gtesuc character(40) COLLATE pg_catalog."C",
    cargogtesuc character(40) COLLATE pg_catalog."C",
    nombretesoreria character(40) COLLATE pg_catalog."C",
    cargotesoreria character(40) COLLATE pg_catalog."C"
);
ALTER TABLE zep.firmsol OWNER TO zepfixowner;
COMMENT ON TABLE zep.firmsol IS 'Catálogo de Firmas de Responsables para solicitud de recursos (Maestro)';
CREATE TABLE zep.firmsol1 (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    consfirma numeric(1,0) NOT NULL,
    areasolicitante numeric(5,0) NOT NULL,
    nombreareasol character(40) COLLATE pg_catalog."C",
    cargoareasol character(40) COLLATE pg_catalog."C"
);
ALTER TABLE zep.firmsol1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.firmsol1 IS 'Catálogo de Firmas de Responsables para solicitud de recursos (Detalle)';
CREATE TABLE zep.folios (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    folio1 numeric(4,0) NOT NULL,
    folio2 numeric(6,0) NOT NULL,
    cpfolio numeric(6,0),
    cpdesmod character(30) COLLATE pg_catalog."C"
);
ALTER TABLE zep.folios OWNER TO zepfixowner;
COMMENT ON TABLE zep.folios IS 'Tabla de Folios para Contrarecibos';
CREATE TABLE zep.logsystem (
    loguser character(20) COLLATE pg_catalog."C",
    logdate timestamp(0) without time zone,
    logtime timestamp(0) without time zone,
    logobjname character(40) COLLATE pg_catalog."C",
    logmode character(3) COLLATE pg_catalog."C"
);
ALTER TABLE zep.logsystem OWNER TO zepfixowner;
COMMENT ON TABLE zep.logsystem IS 'Bitácora del Sistema';
CREATE TABLE zep.macatconcepto (
    macatconcayo numeric(4,0) NOT NULL,
    macatconcpart numeric(8,0) NOT NULL,
    macatconcdesc character varying(20) COLLATE pg_catalog."C",
    macatconctipo numeric(2,0)
);
ALTER TABLE zep.macatconcepto OWNER TO zepfixowner;
COMMENT ON TABLE zep.macatconcepto IS 'Conceptos de maíz por partida';
CREATE TABLE zep.maiz (
    maidcontrato character(12) NOT NULL COLLATE pg_catalog."C",
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    almcve numeric(4,0) NOT NULL,
    maprovnum numeric(6,0) NOT NULL,
    matipodocu numeric(1,0) NOT NULL,
    madocumento character(20) NOT NULL COLLATE pg_catalog."C",
    maizprovrfc character(13) COLLATE pg_catalog."C",
    mamontocontrato numeric(12,2)
);
ALTER TABLE zep.maiz OWNER TO zepfixowner;
COMMENT ON TABLE zep.maiz IS 'Maiz';
CREATE TABLE zep.maiz1 (
    maidcontrato character(12) NOT NULL COLLATE pg_catalog."C",
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    almcve numeric(4,0) NOT NULL,
    maprovnum numeric(6,0) NOT NULL,
    matipodocu numeric(1,0) NOT NULL,
    madocumento character(20) NOT NULL COLLATE pg_catalog."C",
    maconsecutivo numeric(4,0) NOT NULL,
    matidocumento numeric(2,0) NOT NULL,
    maestatu character(1) COLLATE pg_catalog."C",
    maiva numeric(12,2),
    maiepsimporte numeric(12,2),
    maimpretension numeric(16,2),
    mapartida numeric(8,0),
    mafedocumento timestamp(0) without time zone,
    maferecepcion timestamp(0) without time zone,
    mafevencimiento timestamp(0) without time zone,
    macorenume numeric(6,0),
    maconcepto numeric(2,0),
    mavolumen numeric(12,3),
    mactounitario numeric(16,2),
    maivatasa numeric(6,2),
    maretension numeric(6,2),
    matipopago numeric(1,0),
    ma_cheque numeric(10,0),
    mamonpag numeric(12,2),
    mafecpag timestamp(0) without time zone,
    manumbco numeric(2,0),
    manumcta character(18) COLLATE pg_catalog."C",
    maseleccion numeric(1,0),
    masuccve numeric(2,0),
    mauopcve numeric(2,0),
    manametipag character(18) COLLATE pg_catalog."C",
    mafolsolpag numeric(6,0),
    masuccveenv numeric(2,0),
    mauopcveenv numeric(2,0),
    mamovto character(1) COLLATE pg_catalog."C",
    macegap numeric(6,0),
    maieps numeric(5,3),
    mafoliofiscal character varying(36) COLLATE pg_catalog."C",
    macecopredet numeric(6,0)
);
ALTER TABLE zep.maiz1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.maiz1 IS 'Partidas de maíz';
CREATE TABLE zep.mconceptos (
    mid numeric(2,0) NOT NULL,
    mconceptos character(30) COLLATE pg_catalog."C",
    mchecked numeric(1,0),
    mpartida numeric(8,0),
    manompar character(65) COLLATE pg_catalog."C"
);
ALTER TABLE zep.mconceptos OWNER TO zepfixowner;
COMMENT ON TABLE zep.mconceptos IS 'Conceptos de maíz';
CREATE TABLE zep.motcan (
    cvemovcan numeric(2,0) NOT NULL,
    descmovcan character(40) COLLATE pg_catalog."C"
);
ALTER TABLE zep.motcan OWNER TO zepfixowner;
COMMENT ON TABLE zep.motcan IS 'Catálogo de Motivos de cancelación de Documentos Fiscales';
CREATE TABLE zep.municipios (
    edocve numeric(2,0) NOT NULL,
    muncve numeric(3,0) NOT NULL,
    muninegi numeric(4,0),
    munnom character(80) COLLATE pg_catalog."C"
);
ALTER TABLE zep.municipios OWNER TO zepfixowner;
COMMENT ON TABLE zep.municipios IS 'Municipios';
CREATE TABLE zep.opciones (
    opcid character(30) NOT NULL COLLATE pg_catalog."C",
    opcdesc character(40) COLLATE pg_catalog."C"
);
ALTER TABLE zep.opciones OWNER TO zepfixowner;
COMMENT ON TABLE zep.opciones IS 'Opciones del Sistema';
CREATE TABLE zep.partida2 (
    ayopar numeric(4,0) NOT NULL,
    ppartida numeric(8,0) NOT NULL,
    capitul numeric(8,0),
    concep numeric(8,0),
    pnombre character(65) COLLATE pg_catalog."C"
);
ALTER TABLE zep.partida2 OWNER TO zepfixowner;
COMMENT ON TABLE zep.partida2 IS 'Partidas presupuestales (catálogo anterior)';
CREATE TABLE zep.pase151 (
    cvealm151 numeric(4,0) NOT NULL,
    no_txt numeric(7,0) NOT NULL
);
ALTER TABLE zep.pase151 OWNER TO zepfixowner;
COMMENT ON TABLE zep.pase151 IS 'Archivos de texto del movimiento 151 pasados';
CREATE TABLE zep.pasecfdipago (
    facturafolioexc character(20) NOT NULL COLLATE pg_catalog."C",
    numserexc character(8) COLLATE pg_catalog."C",
    numfactexc character(8) COLLATE pg_catalog."C",
    noexiste character(1) COLLATE pg_catalog."C",
    excemfc numeric(2,0),
    excscfc numeric(2,0),
    excalfc numeric(4,0),
    excnumser character(7) COLLATE pg_catalog."C",
    excnumfact character(8) COLLATE pg_catalog."C",
    exctipcte numeric(1,0),
    exctipdoc numeric(1,0)
);
ALTER TABLE zep.pasecfdipago OWNER TO zepfixowner;
COMMENT ON TABLE zep.pasecfdipago IS 'Facturas de la hoja de cobranza para CFDI de pagos';
CREATE TABLE zep.perfiles (
    percve numeric(2,0) NOT NULL,
    perdesc character(40) COLLATE pg_catalog."C",
    peradmin character(1) COLLATE pg_catalog."C"
);
ALTER TABLE zep.perfiles OWNER TO zepfixowner;
COMMENT ON TABLE zep.perfiles IS 'Perfiles de Usuario';
CREATE TABLE zep.perfiles1 (
    percve numeric(2,0) NOT NULL,
    opcid character(30) NOT NULL COLLATE pg_catalog."C"
);
ALTER TABLE zep.perfiles1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.perfiles1 IS 'Opciones por Perfil';
CREATE TABLE zep.periodo (
    anio numeric(4,0) NOT NULL,
    periodo numeric(2,0) NOT NULL,
    fein timestamp(0) without time zone,
    fema timestamp(0) without time zone,
    femi timestamp(0) without time zone,
    feju timestamp(0) without time zone,
    fefi timestamp(0) without time zone,
    fesa timestamp(0) without time zone,
    fedo timestamp(0) without time zone
);
ALTER TABLE zep.periodo OWNER TO zepfixowner;
COMMENT ON TABLE zep.periodo IS 'Catálogo de Períodos de Tesorería';
CREATE TABLE zep.periodos (
    anio numeric(4,0) NOT NULL,
    periodo numeric(2,0) NOT NULL,
    fein timestamp(0) without time zone,
    fema timestamp(0) without time zone,
    femi timestamp(0) without time zone,
    feju timestamp(0) without time zone,
    fefi timestamp(0) without time zone,
    fesa timestamp(0) without time zone,
    fedo timestamp(0) without time zone
);
ALTER TABLE zep.periodos OWNER TO zepfixowner;
COMMENT ON TABLE zep.periodos IS 'Catálogo de Periodos';
CREATE TABLE zep.personas (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    numero numeric(2,0) NOT NULL,
    emplea character(50) COLLATE pg_catalog."C",
    puesemplea character(50) COLLATE pg_catalog."C",
    trabaja character(50) COLLATE pg_catalog."C"
);
ALTER TABLE zep.personas OWNER TO zepfixowner;
COMMENT ON TABLE zep.personas IS 'Catálogo de Personal para firmas de documentos';
CREATE TABLE zep.prov (
    provcls numeric(2,0) NOT NULL,
    provnum numeric(6,0) NOT NULL,
    provnom character(80) COLLATE pg_catalog."C",
    provtip numeric(2,0),
    provdir character(80) COLLATE pg_catalog."C",
    provcol character(50) COLLATE pg_catalog."C",
    provcp character(5) COLLATE pg_catalog."C",
    provpob character(40) COLLATE pg_catalog."C",
    provent numeric(2,0),
    provrfc character(13) COLLATE pg_catalog."C",
    provtel character(10) COLLATE pg_catalog."C",
    provbco character(30) COLLATE pg_catalog."C",
    provcta character(18) COLLATE pg_catalog."C",
    provminsa numeric(3,0),
    provbande numeric(2,0),
    provmetodopago numeric(2,0),
    provusecta character(20) COLLATE pg_catalog."C",
    provuseip character(15) COLLATE pg_catalog."C",
    provusocfdi character(3) COLLATE pg_catalog."C"
);
ALTER TABLE zep.prov OWNER TO zepfixowner;
COMMENT ON TABLE zep.prov IS 'Proveedores';
CREATE TABLE zep.provhueco (
    provcls numeric(2,0) NOT NULL,
    desde numeric(7,0) NOT NULL,
    hasta numeric(7,0) NOT NULL
);
ALTER TABLE zep.provhueco OWNER TO zepfixowner;
COMMENT ON TABLE zep.provhueco IS 'Claves libres del catálogo de proveedores';
CREATE TABLE zep.provserv (
    emprempr numeric(4,0),
    provcls numeric(2,0),
    provnum numeric(6,0)
);
ALTER TABLE zep.provserv OWNER TO zepfixowner;
COMMENT ON TABLE zep.provserv IS 'Provserv';
CREATE TABLE zep.provtem (
    succve numeric(2,0),
    uopcve numeric(2,0),
    tsuccveorig numeric(2,0),
    tuopcverig numeric(2,0),
    tprovcls numeric(2,0),
    tprovnum numeric(6,0),
    tprovnom character(45) COLLATE pg_catalog."C",
    tcoreiden character(1) COLLATE pg_catalog."C",
    tperiodo character(60) COLLATE pg_catalog."C",
    timporcr numeric(12,2),
    tfechpag timestamp(0) without time zone,
    tnumchek numeric(10,0),
    timpocheq numeric(12,2),
    tnumbco numeric(4,0),
    tcuench numeric(4,0),
    tnumcta character(20) COLLATE pg_catalog."C",
    tprovbco character(30) COLLATE pg_catalog."C",
    tprovcta character(20) COLLATE pg_catalog."C",
    tnumcbe character(20) COLLATE pg_catalog."C",
    tclave character(2) COLLATE pg_catalog."C",
    tstatus numeric(1,0),
    ttipo character(1) COLLATE pg_catalog."C",
    trecibos character(240) COLLATE pg_catalog."C",
    tprefolio numeric(6,0),
    tprovayo numeric(4,0),
    tfolcegap numeric(6,0)
);
ALTER TABLE zep.provtem OWNER TO zepfixowner;
COMMENT ON TABLE zep.provtem IS 'Tabla temporal de movimientos enviados a pago de Cuentas por Pagar';
CREATE TABLE zep.puestos (
    emep numeric(2,0),
    scep numeric(2,0)
);
ALTER TABLE zep.puestos OWNER TO zepfixowner;
COMMENT ON TABLE zep.puestos IS 'Catálogo de Puestos';
CREATE TABLE zep.qvtbench (
    id numeric(9,0) NOT NULL,
    clave character(8) COLLATE pg_catalog."C",
    nombre character varying(40) COLLATE pg_catalog."C",
    fecha timestamp(0) without time zone,
    monto numeric(15,4),
    cantidad numeric(9,0),
    tasa numeric(7,4),
    estado character(1) COLLATE pg_catalog."C",
    nota character varying(60) COLLATE pg_catalog."C",
    alta timestamp(0) without time zone
);
ALTER TABLE zep.qvtbench OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtbench IS 'Filas de medición';
CREATE TABLE zep.qvtdia (
    sucursal numeric(3,0) NOT NULL,
    fecha timestamp(0) without time zone NOT NULL,
    nombre character varying(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.qvtdia OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtdia IS 'Dias de prueba';
CREATE TABLE zep.qvtdia1 (
    sucursal numeric(3,0) NOT NULL,
    fecha timestamp(0) without time zone NOT NULL,
    pago timestamp(0) without time zone NOT NULL,
    folio character varying(4) NOT NULL COLLATE pg_catalog."C",
    importe numeric(13,2),
    vence timestamp(0) without time zone
);
ALTER TABLE zep.qvtdia1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtdia1 IS 'Pagos de dias de prueba';
CREATE TABLE zep.qvtdoc (
    docnum numeric(6,0) NOT NULL,
    nombre character varying(40) COLLATE pg_catalog."C",
    descto numeric(5,2),
    fecha timestamp(0) without time zone,
    ultlin numeric(2,0)
);
ALTER TABLE zep.qvtdoc OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtdoc IS 'Documentos de prueba';
CREATE TABLE zep.qvtdoc1 (
    docnum numeric(6,0) NOT NULL,
    linea numeric(3,0) NOT NULL,
    cantidad numeric(13,3),
    precio numeric(14,3),
    tasa numeric(5,3),
    unidad character(5) COLLATE pg_catalog."C",
    marca numeric(1,0),
    nota character varying(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.qvtdoc1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtdoc1 IS 'Lineas de documentos de prueba';
CREATE TABLE zep.qvtdoc2 (
    docnum numeric(6,0) NOT NULL,
    linea numeric(3,0) NOT NULL,
    parte numeric(2,0) NOT NULL,
    importe numeric(13,2)
);
ALTER TABLE zep.qvtdoc2 OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtdoc2 IS 'Partes de lineas de prueba';
CREATE TABLE zep.qvtdoc3 (
    docnum numeric(6,0) NOT NULL,
    linea numeric(3,0) NOT NULL,
    numnota numeric(2,0) NOT NULL,
    texto character varying(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.qvtdoc3 OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtdoc3 IS 'Notas de lineas de prueba';
CREATE TABLE zep.qvtfolio (
    serie character(3) NOT NULL COLLATE pg_catalog."C",
    folio numeric(8,0) NOT NULL,
    descripcion character varying(30) COLLATE pg_catalog."C"
);
ALTER TABLE zep.qvtfolio OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtfolio IS 'Folios de prueba';
CREATE TABLE zep.qvthijo (
    cve numeric(4,0) NOT NULL,
    linea numeric(4,0) NOT NULL,
    importe numeric(15,4),
    fecha timestamp(0) without time zone
);
ALTER TABLE zep.qvthijo OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvthijo IS 'Hijos de prueba';
CREATE TABLE zep.qvtpadre (
    cve numeric(4,0) NOT NULL,
    nombre character varying(40) COLLATE pg_catalog."C",
    clave character(6) COLLATE pg_catalog."C"
);
ALTER TABLE zep.qvtpadre OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtpadre IS 'Padres de prueba';
CREATE TABLE zep.qvtvalores (
    id numeric(9,0) NOT NULL,
    texto character varying(30) COLLATE pg_catalog."C",
    fijo character(10) COLLATE pg_catalog."C",
    fecha timestamp(0) without time zone,
    monto numeric(19,4),
    doble numeric(12,2)
);
ALTER TABLE zep.qvtvalores OWNER TO zepfixowner;
COMMENT ON TABLE zep.qvtvalores IS 'Valores de prueba';
CREATE TABLE zep.radicacion (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    folrad numeric(6,0) NOT NULL,
    ayorad numeric(4,0) NOT NULL,
    fecrad timestamp(0) without time zone,
    folrad2 numeric(6,0),
    anio numeric(4,0),
    periodo numeric(2,0)
);
ALTER TABLE zep.radicacion OWNER TO zepfixowner;
COMMENT ON TABLE zep.radicacion IS 'Radicación semanal de recursos (Maestro)';
CREATE TABLE zep.radicacion1 (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    folrad numeric(6,0) NOT NULL,
    ayorad numeric(4,0) NOT NULL,
    arearegistro numeric(5,0) NOT NULL,
    ppartida numeric(8,0) NOT NULL,
    implunes numeric(12,2),
    impmartes numeric(12,2),
    impmiercoles numeric(12,2),
    impjueves numeric(12,2),
    impviernes numeric(12,2)
);
ALTER TABLE zep.radicacion1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.radicacion1 IS 'Radicación semanal de recursos (Detalle)';
CREATE TABLE zep.remisionfacturada (
    rfsuccve numeric(2,0) NOT NULL,
    rfuopcve numeric(2,0) NOT NULL,
    rfalmcve numeric(4,0) NOT NULL,
    rfnumser character(7) NOT NULL COLLATE pg_catalog."C",
    rfconsecutivo character(8) NOT NULL COLLATE pg_catalog."C",
    rfordendocto numeric(6,0) NOT NULL,
    rfcanal numeric(3,0) NOT NULL,
    rffoliofacttmp character(8) COLLATE pg_catalog."C",
    rffoliofact character(8) COLLATE pg_catalog."C",
    rffoliofiscal character(36) COLLATE pg_catalog."C"
);
ALTER TABLE zep.remisionfacturada OWNER TO zepfixowner;
COMMENT ON TABLE zep.remisionfacturada IS 'Remisiones facturadas';
CREATE TABLE zep.sap (
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.sap OWNER TO zepfixowner;
COMMENT ON TABLE zep.sap IS 'Tabla de Solicitud de Adecuaciones Presupuestales (Primer Nivel)';
CREATE TABLE zep.sucesoscrs (
    succve numeric(2,0),
    uopcve numeric(2,0),
    usucta character(20) COLLATE pg_catalog."C",
    tipovcls numeric(1,0),
    provnumcr numeric(6,0),
    corenumecr numeric(6,0),
    corefevecr timestamp(0) without time zone,
    coreimtotcr numeric(12,2),
    coreidencr character(1) COLLATE pg_catalog."C",
    fechaevento timestamp(0) without time zone,
    horasuceso character(8) COLLATE pg_catalog."C",
    idevento numeric(1,0)
);
ALTER TABLE zep.sucesoscrs OWNER TO zepfixowner;
COMMENT ON TABLE zep.sucesoscrs IS 'Bitácora de contra recibos cancelados';
CREATE TABLE zep.tavorin (
    emprempr numeric(4,0),
    provcls numeric(2,0),
    provnum numeric(6,0)
);
ALTER TABLE zep.tavorin OWNER TO zepfixowner;
COMMENT ON TABLE zep.tavorin IS 'Tabla de movimientos de Tavorin (Maestro)';
CREATE TABLE zep.tblprov (
    provcls numeric(2,0) NOT NULL,
    provnum numeric(6,0) NOT NULL,
    provusucta character(20) COLLATE pg_catalog."C",
    provbanco character(30) COLLATE pg_catalog."C",
    provctacbe character(18) COLLATE pg_catalog."C",
    provctacve character(18) COLLATE pg_catalog."C",
    provusuip character(15) COLLATE pg_catalog."C",
    provsuccve numeric(2,0) NOT NULL,
    provuopcve numeric(2,0) NOT NULL
);
ALTER TABLE zep.tblprov OWNER TO zepfixowner;
COMMENT ON TABLE zep.tblprov IS 'Cuentas de proveedores por sucursal y unidad';
CREATE TABLE zep.temban (
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.temban OWNER TO zepfixowner;
COMMENT ON TABLE zep.temban IS 'Tabla temporal de movimientos de viáticos enviados a Bancos';
CREATE TABLE zep.temban2 (
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.temban2 OWNER TO zepfixowner;
COMMENT ON TABLE zep.temban2 IS 'Tabla temporal de movimientos de erogaciones  enviados a Bancos';
CREATE TABLE zep.temcheq (
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.temcheq OWNER TO zepfixowner;
COMMENT ON TABLE zep.temcheq IS 'Tabla temporal de movimientos de gastos a comprobar y erogaciones enviados a Cheques';
CREATE TABLE zep.temcondis1 (
    folcondis numeric(9,0),
    succve numeric(2,0),
    uopcve numeric(2,0)
);
ALTER TABLE zep.temcondis1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.temcondis1 IS 'Tabla temporal de recursos que se enviarán a sucursales';
CREATE TABLE zep.usuario1 (
    usucta character(20) NOT NULL COLLATE pg_catalog."C",
    opcid character(30) NOT NULL COLLATE pg_catalog."C"
);
ALTER TABLE zep.usuario1 OWNER TO zepfixowner;
COMMENT ON TABLE zep.usuario1 IS 'Opciones por Usuario';
CREATE TABLE zep.usuarios (
    usucta character(20) NOT NULL COLLATE pg_catalog."C",
    usunom character(45) COLLATE pg_catalog."C",
    usupwd character varying(160) COLLATE pg_catalog."C",
    percve numeric(2,0),
    ususuc numeric(2,0),
    usuuni numeric(2,0),
    usualm numeric(4,0),
    usuexped numeric(10,0),
    usufecalta timestamp(0) without time zone,
    usuarea numeric(6,0),
    usupassw character(32) COLLATE pg_catalog."C"
);
ALTER TABLE zep.usuarios OWNER TO zepfixowner;
COMMENT ON TABLE zep.usuarios IS 'Usuarios del Sistema';
CREATE VIEW zep.v_detcondis AS
 SELECT 1 AS tipo,
    sum(dispersion1.importetotal) AS importe,
    dispersion1.capitul AS concepto,
    dispersion1.fecha_solpago AS fecha,
    (EXTRACT(year FROM dispersion1.fecha_solpago))::integer AS ayo,
    dispersion1.succve,
    dispersion1.uopcve
   FROM zep.dispersion1
  GROUP BY dispersion1.succve, dispersion1.uopcve, dispersion1.fecha_solpago, dispersion1.capitul
UNION ALL
 SELECT 2 AS tipo,
    sum(concentracion.importecon) AS importe,
    concentracion.concepcon AS concepto,
    concentracion.fechacon AS fecha,
    (EXTRACT(year FROM concentracion.fechacon))::integer AS ayo,
    concentracion.succve,
    concentracion.uopcve
   FROM zep.concentracion
  WHERE (concentracion.fechacon IS NOT NULL)
  GROUP BY concentracion.succve, concentracion.uopcve, concentracion.fechacon, concentracion.concepcon;
ALTER TABLE zep.v_detcondis OWNER TO zepfixowner;
CREATE TABLE zep.v_disimportesperiodo (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    periodo numeric(2,0) NOT NULL,
    ayodis numeric(4,0) NOT NULL,
    totdis numeric(12,2)
);
ALTER TABLE zep.v_disimportesperiodo OWNER TO zepfixowner;
COMMENT ON TABLE zep.v_disimportesperiodo IS 'Disponibilidad líquida por período';
CREATE VIEW zep.v_foliosdis AS
 SELECT
        CASE
            WHEN (COALESCE(dispersion.foldis2, (0)::numeric) > dispersion.foldis) THEN dispersion.foldis2
            ELSE dispersion.foldis
        END AS foliounicodis2,
    dispersion.foldis AS foliounicodis
   FROM zep.dispersion;
ALTER TABLE zep.v_foliosdis OWNER TO zepfixowner;
CREATE TABLE zep.ventautem (
    succve numeric(2,0),
    uopcve numeric(2,0),
    tfsuccve numeric(2,0) NOT NULL,
    tfuopcve numeric(2,0) NOT NULL,
    tffolio numeric(6,0) NOT NULL,
    tfprovrfc character(13) COLLATE pg_catalog."C",
    tfprovcls numeric(2,0),
    tfprovnume numeric(6,0),
    tfprovnombre character(45) COLLATE pg_catalog."C",
    tfcorenumt character(240) COLLATE pg_catalog."C",
    tfactimpneto numeric(12,2),
    tfactfepago timestamp(0) without time zone,
    tfactnuchek numeric(10,0),
    tfactnumbco numeric(2,0),
    tfactnumcta character(18) COLLATE pg_catalog."C",
    tfactprovebco character(30) COLLATE pg_catalog."C",
    tfactprovecta character(18) COLLATE pg_catalog."C",
    tfactstatus character(1) COLLATE pg_catalog."C",
    tfactcoreiden character(1) COLLATE pg_catalog."C",
    tfactsuccvepag numeric(2,0),
    tfactuopcvepag numeric(2,0),
    tfpagotxt character(13) COLLATE pg_catalog."C",
    tfbandera numeric(1,0),
    tfobser11 character(80) COLLATE pg_catalog."C",
    tfobser22 character(80) COLLATE pg_catalog."C",
    tfobser33 character(80) COLLATE pg_catalog."C",
    tfcorenum numeric(6,0),
    tfzavod numeric(6,0),
    tfselec numeric(1,0),
    tfmovto character(1) COLLATE pg_catalog."C"
);
ALTER TABLE zep.ventautem OWNER TO zepfixowner;
COMMENT ON TABLE zep.ventautem IS 'Tabla temporal de movimientos de Ventanilla enviados a pago (Cheques/Bancos)';
CREATE TABLE zep.vucrcancelados (
    succve numeric(2,0),
    crprovrfc character(13) COLLATE pg_catalog."C",
    uopcve numeric(2,0),
    hiscrnumcore numeric(6,0),
    hiscrfecha timestamp(0) without time zone,
    hiscrfechacanc timestamp(0) without time zone,
    hiscruscancela character(20) COLLATE pg_catalog."C",
    hiscrimporte numeric(12,2)
);
ALTER TABLE zep.vucrcancelados OWNER TO zepfixowner;
COMMENT ON TABLE zep.vucrcancelados IS 'Historial de Contra Recibos Cancelados';
CREATE TABLE zep.vw_alm_vosk (
    succve numeric(2,0),
    uopcve numeric(2,0),
    almcve numeric(4,0),
    almdes character(40) COLLATE pg_catalog."C",
    almhost character varying(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.vw_alm_vosk OWNER TO zepfixowner;
COMMENT ON TABLE zep.vw_alm_vosk IS 'Catálogo de Almacenes';
CREATE TABLE zep.vw_catctekeld (
    siscve_v01 numeric(4,0),
    succve numeric(2,0),
    uopcve numeric(2,0),
    numalm numeric(4,0),
    factdate timestamp(0) without time zone,
    nomclientesc character varying(80) COLLATE pg_catalog."C"
);
ALTER TABLE zep.vw_catctekeld OWNER TO zepfixowner;
COMMENT ON TABLE zep.vw_catctekeld IS 'trnClientesKELD';
CREATE TABLE zep.vw_sucursal_vosk (
    succve numeric(2,0) NOT NULL,
    sucdesc character(60) COLLATE pg_catalog."C",
    sucrfc character(16) COLLATE pg_catalog."C",
    succd character(30) COLLATE pg_catalog."C",
    succp numeric(5,0),
    sucedo numeric(2,0),
    suctel character(15) COLLATE pg_catalog."C",
    suchost character(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.vw_sucursal_vosk OWNER TO zepfixowner;
COMMENT ON TABLE zep.vw_sucursal_vosk IS 'Sucursales';
CREATE VIEW zep.vw_facturacion AS
 SELECT 'ZEP'::character varying(4) AS sisnom_v01,
    2 AS siscve_v01,
    f.emfc AS succve_v01,
    COALESCE(s.sucdesc, ' '::bpchar) AS sucdesc_v01,
    f.scfc AS uopcve_v01,
    COALESCE(u.uoprazon, ' '::bpchar) AS uoprazon_v01,
    f.alfc AS numalm_v01,
    COALESCE(a.almdes, ' '::bpchar) AS almdes_v01,
    f.tipcte AS tipcte_v01,
    f.tipdoc AS tipdoc_v01,
    (f.numser)::character varying(7) AS serie_v01,
    (f.numfact)::character varying(8) AS folio_v01,
    f.fecfact AS fecha_v01,
    COALESCE(f.ncliente, (0)::numeric) AS ctecve_v01,
    COALESCE(f.rfcfact, ' '::bpchar) AS rfc_v01,
    substr((COALESCE(f.nomcliente, ' '::bpchar))::text, 1, 100) AS ctenom_v01,
    COALESCE(( SELECT sum((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2))) AS sum
           FROM zep.fact1 d
          WHERE ((d.emfc = f.emfc) AND (d.scfc = f.scfc) AND (d.alfc = f.alfc) AND (d.numser = f.numser) AND (d.numfact = f.numfact) AND (d.tipcte = f.tipcte) AND (d.tipdoc = f.tipdoc))), (0)::numeric) AS subtotal_v01,
    COALESCE(( SELECT sum(
                CASE
                    WHEN (COALESCE(d.ivalin, (0)::numeric) = 0.16) THEN round((((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) +
                    CASE
                        WHEN (COALESCE(d.ivaieps, (0)::numeric) = (1)::numeric) THEN
                        CASE
                            WHEN ((COALESCE(d.tasaieps, (0)::numeric) >= 0.005) AND (COALESCE(d.tasaieps, (0)::numeric) <= 0.125)) THEN round(((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) * COALESCE(d.tasaieps, (0)::numeric)), 2)
                            ELSE (0)::numeric
                        END
                        ELSE (0)::numeric
                    END) * 0.16), 2)
                    ELSE (0)::numeric
                END) AS sum
           FROM zep.fact1 d
          WHERE ((d.emfc = f.emfc) AND (d.scfc = f.scfc) AND (d.alfc = f.alfc) AND (d.numser = f.numser) AND (d.numfact = f.numfact) AND (d.tipcte = f.tipcte) AND (d.tipdoc = f.tipdoc))), (0)::numeric) AS iva_v01,
    COALESCE(( SELECT sum(
                CASE
                    WHEN (COALESCE(f.retban, (0)::numeric) = (1)::numeric) THEN round((round((d.cantidad * d.puni), 2) * 0.04), 2)
                    WHEN (COALESCE(f.factreten, (0)::numeric) = (1)::numeric) THEN
                    CASE
                        WHEN (COALESCE(d.ivalin, (0)::numeric) = 0.16) THEN round((((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) +
                        CASE
                            WHEN (COALESCE(d.ivaieps, (0)::numeric) = (1)::numeric) THEN
                            CASE
                                WHEN ((COALESCE(d.tasaieps, (0)::numeric) >= 0.005) AND (COALESCE(d.tasaieps, (0)::numeric) <= 0.125)) THEN round(((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) * COALESCE(d.tasaieps, (0)::numeric)), 2)
                                ELSE (0)::numeric
                            END
                            ELSE (0)::numeric
                        END) * 0.16), 2)
                        ELSE (0)::numeric
                    END
                    ELSE (0)::numeric
                END) AS sum
           FROM zep.fact1 d
          WHERE ((d.emfc = f.emfc) AND (d.scfc = f.scfc) AND (d.alfc = f.alfc) AND (d.numser = f.numser) AND (d.numfact = f.numfact) AND (d.tipcte = f.tipcte) AND (d.tipdoc = f.tipdoc))), (0)::numeric) AS retencion_v01,
    (((COALESCE(( SELECT sum((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2))) AS sum
           FROM zep.fact1 d
          WHERE ((d.emfc = f.emfc) AND (d.scfc = f.scfc) AND (d.alfc = f.alfc) AND (d.numser = f.numser) AND (d.numfact = f.numfact) AND (d.tipcte = f.tipcte) AND (d.tipdoc = f.tipdoc))), (0)::numeric) + COALESCE(( SELECT sum(
                CASE
                    WHEN (COALESCE(d.ivalin, (0)::numeric) = 0.16) THEN round((((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) +
                    CASE
                        WHEN (COALESCE(d.ivaieps, (0)::numeric) = (1)::numeric) THEN
                        CASE
                            WHEN ((COALESCE(d.tasaieps, (0)::numeric) >= 0.005) AND (COALESCE(d.tasaieps, (0)::numeric) <= 0.125)) THEN round(((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) * COALESCE(d.tasaieps, (0)::numeric)), 2)
                            ELSE (0)::numeric
                        END
                        ELSE (0)::numeric
                    END) * 0.16), 2)
                    ELSE (0)::numeric
                END) AS sum
           FROM zep.fact1 d
          WHERE ((d.emfc = f.emfc) AND (d.scfc = f.scfc) AND (d.alfc = f.alfc) AND (d.numser = f.numser) AND (d.numfact = f.numfact) AND (d.tipcte = f.tipcte) AND (d.tipdoc = f.tipdoc))), (0)::numeric)) + COALESCE(( SELECT sum(
                CASE
                    WHEN ((COALESCE(d.tasaieps, (0)::numeric) >= 0.005) AND (COALESCE(d.tasaieps, (0)::numeric) <= 0.125)) THEN round(((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) * COALESCE(d.tasaieps, (0)::numeric)), 2)
                    ELSE (0)::numeric
                END) AS sum
           FROM zep.fact1 d
          WHERE ((d.emfc = f.emfc) AND (d.scfc = f.scfc) AND (d.alfc = f.alfc) AND (d.numser = f.numser) AND (d.numfact = f.numfact) AND (d.tipcte = f.tipcte) AND (d.tipdoc = f.tipdoc))), (0)::numeric)) - COALESCE(( SELECT sum(
                CASE
                    WHEN (COALESCE(f.retban, (0)::numeric) = (1)::numeric) THEN round((round((d.cantidad * d.puni), 2) * 0.04), 2)
                    WHEN (COALESCE(f.factreten, (0)::numeric) = (1)::numeric) THEN
                    CASE
                        WHEN (COALESCE(d.ivalin, (0)::numeric) = 0.16) THEN round((((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) +
                        CASE
                            WHEN (COALESCE(d.ivaieps, (0)::numeric) = (1)::numeric) THEN
                            CASE
                                WHEN ((COALESCE(d.tasaieps, (0)::numeric) >= 0.005) AND (COALESCE(d.tasaieps, (0)::numeric) <= 0.125)) THEN round(((round((d.cantidad * d.puni), 2) - round(((round((d.cantidad * d.puni), 2) * COALESCE(f.desctofact, (0)::numeric)) / (100)::numeric), 2)) * COALESCE(d.tasaieps, (0)::numeric)), 2)
                                ELSE (0)::numeric
                            END
                            ELSE (0)::numeric
                        END) * 0.16), 2)
                        ELSE (0)::numeric
                    END
                    ELSE (0)::numeric
                END) AS sum
           FROM zep.fact1 d
          WHERE ((d.emfc = f.emfc) AND (d.scfc = f.scfc) AND (d.alfc = f.alfc) AND (d.numser = f.numser) AND (d.numfact = f.numfact) AND (d.tipcte = f.tipcte) AND (d.tipdoc = f.tipdoc))), (0)::numeric)) AS total_v01,
    f.fecrevision AS fecharevision_v01,
    COALESCE(f.cvecanxx, (0)::numeric) AS cancve_v01,
    ' '::text AS desccan_v01,
    f.fechapago AS fechapago_v01,
    COALESCE(f.formapago, (0)::numeric) AS formapago_v01,
    COALESCE(f.numcheqpago, (0)::numeric) AS refpago_v01,
    COALESCE(f.bancopago, (0)::numeric) AS cvebanpago_v01,
    COALESCE(b.bnomban, ' '::bpchar) AS nombanpago_v01,
    COALESCE(f.cuentapago, ' '::bpchar) AS cuentapago_v01,
        CASE
            WHEN (f.cancelfac = 'X'::bpchar) THEN ('-1'::integer)::numeric
            ELSE COALESCE(f.statuspago, (0)::numeric)
        END AS status_v01,
    COALESCE(f.numserx, ' '::bpchar) AS numserx_v01,
    COALESCE(f.numfactx, ' '::bpchar) AS numfactx_v01
   FROM ((((zep.fact f
     LEFT JOIN zep.vw_sucursal_vosk s ON ((s.succve = f.emfc)))
     LEFT JOIN zep.bcuoperativas u ON (((u.succve = f.emfc) AND (u.uopcve = f.scfc))))
     LEFT JOIN zep.vw_alm_vosk a ON (((a.succve = f.emfc) AND (a.uopcve = f.scfc) AND (a.almcve = f.alfc))))
     LEFT JOIN zep.bcbanco b ON ((b.bnumban = f.bancopago)))
UNION ALL
 SELECT 'KELD'::character varying(4) AS sisnom_v01,
    1 AS siscve_v01,
    k.succve AS succve_v01,
    COALESCE(s.sucdesc, ' '::bpchar) AS sucdesc_v01,
    k.uopcve AS uopcve_v01,
    COALESCE(u.uoprazon, ' '::bpchar) AS uoprazon_v01,
    k.numalm AS numalm_v01,
    COALESCE(a.almdes, ' '::bpchar) AS almdes_v01,
    0 AS tipcte_v01,
    1 AS tipdoc_v01,
    (k.numseriesc)::character varying(7) AS serie_v01,
    lpad(((k.numfactsc)::character varying)::text, 8, '0'::text) AS folio_v01,
    k.fecfactsc AS fecha_v01,
    COALESCE(k.clientesc, (0)::numeric) AS ctecve_v01,
    COALESCE(k.rfcsc, ' '::bpchar) AS rfc_v01,
    substr((COALESCE(k.nomclientesc, ' '::character varying))::text, 1, 100) AS ctenom_v01,
    (COALESCE(k.totalfacturasc, (0)::numeric) - COALESCE(k.totalivasc, (0)::numeric)) AS subtotal_v01,
    COALESCE(k.totalivasc, (0)::numeric) AS iva_v01,
    0 AS retencion_v01,
    COALESCE(k.totalfacturasc, (0)::numeric) AS total_v01,
    k.fecrevisionsc AS fecharevision_v01,
    COALESCE(k.canalsc, (0)::numeric) AS cancve_v01,
    ' '::text AS desccan_v01,
    k.fechapagosc AS fechapago_v01,
    COALESCE(k.formapagosc, (0)::numeric) AS formapago_v01,
    COALESCE(k.numcheqsc, (0)::numeric) AS refpago_v01,
    COALESCE(k.bancosc, (0)::numeric) AS cvebanpago_v01,
    COALESCE(b.bnomban, ' '::bpchar) AS nombanpago_v01,
    COALESCE(k.cuentasc, ' '::bpchar) AS cuentapago_v01,
        CASE
            WHEN (COALESCE(k.formapagosc, (0)::numeric) > (0)::numeric) THEN COALESCE(k.statussc, (0)::numeric)
            ELSE (0)::numeric
        END AS status_v01,
    ' '::bpchar AS numserx_v01,
    ' '::bpchar AS numfactx_v01
   FROM ((((zep.facturacionkeld k
     LEFT JOIN zep.vw_sucursal_vosk s ON ((s.succve = k.succve)))
     LEFT JOIN zep.bcuoperativas u ON (((u.succve = k.succve) AND (u.uopcve = k.uopcve))))
     LEFT JOIN zep.vw_alm_vosk a ON (((a.succve = k.succve) AND (a.uopcve = k.uopcve) AND (a.almcve = k.numalm))))
     LEFT JOIN zep.bcbanco b ON ((b.bnumban = k.bancosc)));
ALTER TABLE zep.vw_facturacion OWNER TO zepfixowner;
CREATE TABLE zep.vw_rpt_cxcmensual (
    succve_v02 numeric(2,0) NOT NULL,
    uopcve_v02 numeric(2,0) NOT NULL,
    numalm_v02 numeric(4,0) NOT NULL,
    tipcte_v02 numeric(1,0) NOT NULL,
    tipdoc_v02 numeric(1,0) NOT NULL,
    serie_v02 character(7) NOT NULL COLLATE pg_catalog."C",
    folio_v02 character(8) NOT NULL COLLATE pg_catalog."C",
    pivotfecha_v02 timestamp(0) without time zone,
    ctenom_v02 character(100) COLLATE pg_catalog."C",
    cancve_v02 numeric(5,0),
    siscve_v02 numeric(2,0),
    status_v02 numeric(2,0),
    fechapago_v02 timestamp(0) without time zone,
    sucdesc_v02 character(60) COLLATE pg_catalog."C",
    uoprazon_v02 character(50) COLLATE pg_catalog."C",
    subprog_v02 numeric(4,0),
    subprogdesc_v02 character(40) COLLATE pg_catalog."C",
    desccan_v02 character(40) COLLATE pg_catalog."C",
    iva_v02 numeric(14,4),
    total_v02 numeric(14,4),
    retencion_v02 numeric(14,4),
    subtotal_v02 numeric(14,4),
    fecharevision_v02 timestamp(0) without time zone,
    fecha_v02 timestamp(0) without time zone
);
ALTER TABLE zep.vw_rpt_cxcmensual OWNER TO zepfixowner;
COMMENT ON TABLE zep.vw_rpt_cxcmensual IS 'Reporte mensual de cuentas por cobrar';
CREATE TABLE zep.vw_uo_vosk (
    succve numeric(2,0) NOT NULL,
    uopcve numeric(2,0) NOT NULL,
    uoprazon character(50) COLLATE pg_catalog."C",
    uoprfc character(15) COLLATE pg_catalog."C",
    uopcp numeric(5,0),
    uopedo numeric(2,0),
    uoptel character(15) COLLATE pg_catalog."C",
    uophost character(20) COLLATE pg_catalog."C"
);
ALTER TABLE zep.vw_uo_vosk OWNER TO zepfixowner;
COMMENT ON TABLE zep.vw_uo_vosk IS 'Unidades Operativas';
CREATE TABLE zep.vwmovcxc (
    succve_v03 numeric(2,0) NOT NULL,
    uopcve_v03 numeric(2,0) NOT NULL,
    numalm_v03 numeric(4,0) NOT NULL,
    tipdoc_v03 numeric(1,0) NOT NULL,
    serie_v03 character(7) NOT NULL COLLATE pg_catalog."C",
    folio_v03 character(8) NOT NULL COLLATE pg_catalog."C",
    tipomov_v03 character(1) NOT NULL COLLATE pg_catalog."C",
    siscve_v03 numeric(2,0),
    cancve_v03 numeric(4,0),
    fechamov_v03 timestamp(0) without time zone,
    sucdesc_v03 character(60) COLLATE pg_catalog."C",
    uoprazon_v03 character(50) COLLATE pg_catalog."C",
    almdes_v03 character(60) COLLATE pg_catalog."C",
    desccan_v03 character(40) COLLATE pg_catalog."C",
    ctecve_v03 numeric(6,0),
    ctenom_v03 character(100) COLLATE pg_catalog."C",
    subtotal_v03 numeric(14,4),
    iva_v03 numeric(14,4),
    retencion_v03 numeric(14,4),
    total_v03 numeric(14,4)
);
ALTER TABLE zep.vwmovcxc OWNER TO zepfixowner;
COMMENT ON TABLE zep.vwmovcxc IS 'Movimientos de cuentas por cobrar para contabilidad';
CREATE TABLE zep.zepbd (
    zepbdambiente character(15) NOT NULL COLLATE pg_catalog."C",
    zepbdus character(32) COLLATE pg_catalog."C",
    zepbdcve character(40) COLLATE pg_catalog."C",
    zepbdpw character varying(128) COLLATE pg_catalog."C",
    zepbdfinanzasus character(32) COLLATE pg_catalog."C",
    zepbdfinanzascve character(40) COLLATE pg_catalog."C",
    zepbdfinanzaspw character varying(128) COLLATE pg_catalog."C"
);
ALTER TABLE zep.zepbd OWNER TO zepfixowner;
COMMENT ON TABLE zep.zepbd IS 'Credenciales de Base de Datos';
CREATE TABLE zep.zepdefinicion (
    huella character(64) NOT NULL COLLATE pg_catalog."C",
    version character varying(40) NOT NULL COLLATE pg_catalog."C"
);
ALTER TABLE zep.zepdefinicion OWNER TO zepfixowner;
COMMENT ON TABLE zep.zepdefinicion IS 'Definiciones de la base de datos';
CREATE TABLE zozidizer3.adepre (
    succve numeric(2,0),
    unicve numeric(2,0)
);
ALTER TABLE zozidizer3.adepre OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.adepre IS 'Tabla de Adecuaciones Prespuestales (Maestro)';
CREATE TABLE zozidizer3.cegapmovtos (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    cgayo numeric(4,0) NOT NULL,
    cgfolio numeric(6,0) NOT NULL,
    cgtpodoc numeric(2,0) NOT NULL,
    cgmconsec numeric(3,0) NOT NULL,
    cgmunicve numeric(2,0),
    cgareaconcve numeric(4,0),
    cgmsuccve numeric(2,0),
    cgmfactfolio character varying(25) COLLATE pg_catalog."C",
    cgmpartcve numeric(8,0),
    cgmimporteiva numeric(16,2),
    cgmfactfecha timestamp(0) without time zone,
    cgmimporte numeric(16,2),
    cgmdeducible numeric(1,0),
    cgmfactrfc character varying(13) COLLATE pg_catalog."C",
    cgmareacve numeric(4,0),
    cgmfactfoliocfdi character(36) COLLATE pg_catalog."C",
    cgmfactcfdi character(1) COLLATE pg_catalog."C",
    cgmfactfoliocfd character varying(48) COLLATE pg_catalog."C",
    cgmfactvigencia timestamp(0) without time zone,
    cgmcontratonum character varying(30) COLLATE pg_catalog."C",
    cgmfactlugexp character varying(35) COLLATE pg_catalog."C",
    cgmtpoiva numeric(2,0),
    cgmfoliocecopre numeric(10,0)
);
ALTER TABLE zozidizer3.cegapmovtos OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.cegapmovtos IS 'Zavod (Movimientos)';
CREATE TABLE zozidizer3.comprometido (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    ayocecopre numeric(4,0) NOT NULL,
    folio numeric(6,0) NOT NULL,
    num_cont character varying(80) COLLATE pg_catalog."C",
    evento character varying(60) COLLATE pg_catalog."C",
    juscecopre character varying(80) COLLATE pg_catalog."C"
);
ALTER TABLE zozidizer3.comprometido OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.comprometido IS 'Compromisos presupuestales (CECOPRE)';
CREATE TABLE zozidizer3.comprometidomov (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    ayocecopre numeric(4,0) NOT NULL,
    folio numeric(6,0) NOT NULL,
    area numeric(6,0) NOT NULL,
    ppartida numeric(8,0) NOT NULL,
    mes numeric(2,0) NOT NULL,
    succecopre numeric(2,0),
    uopececopre numeric(2,0),
    importemes numeric(16,2),
    importeiva numeric(16,2)
);
ALTER TABLE zozidizer3.comprometidomov OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.comprometidomov IS 'Compromisos presupuestales por mes';
CREATE TABLE zozidizer3.empleadoconsolidado (
    exp_numemp numeric(6,0) NOT NULL,
    exp_numempresa numeric(2,0) NOT NULL,
    exp_nombrecompleto character varying(50) COLLATE pg_catalog."C",
    exp_rfc character(13) COLLATE pg_catalog."C"
);
ALTER TABLE zozidizer3.empleadoconsolidado OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.empleadoconsolidado IS 'Empleados consolidados';
CREATE TABLE zozidizer3.folio (
    tipodoc numeric(1,0) NOT NULL,
    folioayo numeric(4,0) NOT NULL,
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    folionum numeric(6,0) NOT NULL
);
ALTER TABLE zozidizer3.folio OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.folio IS 'Folios del sistema presupuestal';
CREATE TABLE zozidizer3.folioscegapnacional (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    cnayo numeric(4,0) NOT NULL,
    cnfolio numeric(6,0) NOT NULL
);
ALTER TABLE zozidizer3.folioscegapnacional OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.folioscegapnacional IS 'Folios Zavod Nacional';
CREATE TABLE zozidizer3.v_cecopre_total (
    sucursal numeric(2,0) NOT NULL,
    unidad_operativa numeric(2,0) NOT NULL,
    ayo numeric(4,0) NOT NULL,
    cecopre numeric(6,0) NOT NULL,
    area numeric(6,0) NOT NULL,
    partida numeric(8,0) NOT NULL,
    capitulo numeric(6,0),
    enero numeric(14,2),
    febrero numeric(14,2),
    marzo numeric(14,2),
    abril numeric(14,2),
    mayo numeric(14,2),
    junio numeric(14,2),
    julio numeric(14,2),
    agosto numeric(14,2),
    septiembre numeric(14,2),
    octubre numeric(14,2),
    noviembre numeric(14,2),
    diciembre numeric(14,2)
);
ALTER TABLE zozidizer3.v_cecopre_total OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.v_cecopre_total IS 'Presupuesto autorizado de los CECOPRE';
CREATE TABLE zozidizer3.v_ejercido (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    area numeric(5,0) NOT NULL,
    ayo numeric(4,0) NOT NULL,
    partida numeric(8,0) NOT NULL,
    enero numeric(14,2),
    febrero numeric(14,2),
    marzo numeric(14,2),
    abril numeric(14,2),
    mayo numeric(14,2),
    junio numeric(14,2),
    julio numeric(14,2),
    agosto numeric(14,2),
    septiembre numeric(14,2),
    octubre numeric(14,2),
    noviembre numeric(14,2),
    diciembre numeric(14,2)
);
ALTER TABLE zozidizer3.v_ejercido OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.v_ejercido IS 'Presupuesto ejercido';
CREATE TABLE zozidizer3.v_modificado (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    area numeric(5,0) NOT NULL,
    ayo numeric(4,0) NOT NULL,
    partida numeric(8,0) NOT NULL,
    enero numeric(14,2),
    febrero numeric(14,2),
    marzo numeric(14,2),
    abril numeric(14,2),
    mayo numeric(14,2),
    junio numeric(14,2),
    julio numeric(14,2),
    agosto numeric(14,2),
    septiembre numeric(14,2),
    octubre numeric(14,2),
    noviembre numeric(14,2),
    diciembre numeric(14,2)
);
ALTER TABLE zozidizer3.v_modificado OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.v_modificado IS 'Presupuesto modificado';
CREATE TABLE zozidizer3.zavod (
    succve numeric(2,0) NOT NULL,
    unicve numeric(2,0) NOT NULL,
    cgayo numeric(4,0) NOT NULL,
    cgfolio numeric(6,0) NOT NULL,
    cgtpodoc numeric(2,0) NOT NULL,
    cgofcanc character(15) COLLATE pg_catalog."C",
    cgnumben numeric(6,0),
    cgnomben character varying(80) COLLATE pg_catalog."C",
    cgstatus numeric(4,0),
    cgareasolcve numeric(4,0),
    cgfoliocomproba numeric(6,0),
    cgtpoben numeric(1,0),
    cgusucta character(20) COLLATE pg_catalog."C",
    cgfchelab timestamp(0) without time zone,
    cgjustcancel character(80) COLLATE pg_catalog."C",
    cgtpopago numeric(1,0),
    cgconcepto character varying(300) COLLATE pg_catalog."C",
    cgfoliodef numeric(6,0),
    cgarearegpaga numeric(4,0),
    cgtransnac numeric(1,0),
    cgnumingreso numeric(10,0),
    cgfchingreso timestamp(0) without time zone,
    cgbcoctaing character(20) COLLATE pg_catalog."C",
    cgbcocveing numeric(4,0),
    cgimppasaje numeric(16,2),
    cgcontaconsec numeric(4,0),
    cgtpocomision numeric(2,0),
    cgnumexp numeric(10,0),
    cgtransterr numeric(2,0),
    cgusuip character varying(40) COLLATE pg_catalog."C",
    cgpolinom numeric(10,0),
    cgimpgasolina numeric(16,2),
    cgnumcheque numeric(10,0),
    cgimpdevolucion numeric(16,2),
    cgnumdevolucion numeric(10,0),
    cgimpppeaje numeric(16,2),
    cgobservacion character varying(300) COLLATE pg_catalog."C",
    cgkm numeric(10,0),
    cgfoliocecopre numeric(10,0),
    cgbcocve numeric(4,0),
    cgfchcheque timestamp(0) without time zone,
    cgbcocta character(20) COLLATE pg_catalog."C",
    cgfolioacomp numeric(10,0),
    cgviafun numeric(10,0),
    cgcegapnom numeric(10,0),
    cgdiasplazo numeric(2,0),
    cgnumecta character(20) COLLATE pg_catalog."C",
    cgcvebanco numeric(6,0),
    cgctaclabe character(20) COLLATE pg_catalog."C",
    cgconvcie numeric(11,0),
    cgnumcore numeric(11,0),
    cgtpocontrata numeric(2,0),
    cgfoliointerm numeric(6,0),
    cgfoliodesc numeric(6,0),
    cgrecserie character(7) COLLATE pg_catalog."C",
    cgrecnumero character(8) COLLATE pg_catalog."C"
);
ALTER TABLE zozidizer3.zavod OWNER TO zepfixowner;
COMMENT ON TABLE zozidizer3.zavod IS 'Zavod (Maestro)';
INSERT INTO zep.controlsistema VALUES ('ZEP                 ', 'D87AA82D7EDFDA5CCA26EC8213227099', 'F3AA3FDBDB5422A3A40B12068DD0B18F');
INSERT INTO zep.controlsistema VALUES ('INGRESOS            ', '5A4F14AB22A6C94446D1839E0ADFF33A', '287B8E88A2B2ED66B5D8F3513A67AE3F');
INSERT INTO zep.controlsistemaver VALUES ('INGRESOS2           ', '2.2.7     ', ' ', '2026-09-14 00:00:00');
INSERT INTO zep.controlsistemaver VALUES ('PROVEEDORES2        ', '2.2.8     ', ' ', '2026-09-14 00:00:00');
INSERT INTO zep.controlsistemaver VALUES ('ROVIVIZAR2          ', '2.1.3     ', ' ', '2026-09-14 00:00:00');
INSERT INTO zep.controlsistemaver VALUES ('ZEP                 ', '2.0.7     ', ' ', '2026-09-14 00:00:00');
INSERT INTO zep.opciones VALUES ('Empleados                     ', 'CATALOGO DE EMPLEADOS                   ');
INSERT INTO zep.opciones VALUES ('Provserv                      ', 'CLIENTES DIVERSOS                       ');
INSERT INTO zep.opciones VALUES ('Vistabanco                    ', 'CATALOGO DE BANCOS                      ');
INSERT INTO zep.opciones VALUES ('Vtacatprov                    ', 'CATALOGO DE PROVEEDORES                 ');
INSERT INTO zep.opciones VALUES ('Concepfactu                   ', 'CONCEPTOS DE INGRESOS                   ');
INSERT INTO zep.opciones VALUES ('Conceping                     ', 'CONCEPTOS                               ');
INSERT INTO zep.opciones VALUES ('Id_ingresos                   ', 'DOCUMENTOS FISCALES                     ');
INSERT INTO zep.opciones VALUES ('Ultimdocs                     ', 'ULTIMOS DOCUMENTOS                      ');
INSERT INTO zep.opciones VALUES ('Repingres                     ', 'REPORTES DE INGRESOS                    ');
INSERT INTO zep.opciones VALUES ('Factemit                      ', 'DOCUMENTOS FISCALES EMITIDOS            ');
INSERT INTO zep.opciones VALUES ('Valifac                       ', 'VALIDACION DE FACTURACION               ');
INSERT INTO zep.opciones VALUES ('Id_recibos                    ', 'RECIBOS DE INGRESO SIN CFDI             ');
INSERT INTO zep.opciones VALUES ('Factuzep                      ', 'COBRANZA                                ');
INSERT INTO zep.opciones VALUES ('Uoperativas                   ', 'DATOS DE LA UNIDAD OPERATIVA            ');
INSERT INTO zep.opciones VALUES ('Difmenu                       ', 'D.I.F. MENUS                            ');
INSERT INTO zep.opciones VALUES ('Ncargoiva                     ', 'NOTA DE CARGO COMPLEMENTO IVA           ');
INSERT INTO zep.opciones VALUES ('Gencfdi                       ', 'GENERAR CFDI                            ');
INSERT INTO zep.opciones VALUES ('Portimbrar                    ', 'DOCUMENTOS PENDIENTES POR TIMBRAR       ');
INSERT INTO zep.opciones VALUES ('Dataempre                     ', 'DATOS DE LA EMPRESA                     ');
INSERT INTO zep.opciones VALUES ('Catperiodos                   ', 'CATALOGO DE PERIODOS                    ');
INSERT INTO zep.opciones VALUES ('Datasucur                     ', 'SUCURSALES Y UNIDADES OPERATIVAS        ');
INSERT INTO zep.opciones VALUES ('Dataconceptos                 ', 'CONCEPTOS PARA AJUSTES                  ');
INSERT INTO zep.opciones VALUES ('Datafirmas                    ', 'PERSONAL FIRMANTE                       ');
INSERT INTO zep.opciones VALUES ('Modnotent                     ', 'NOTAS DE ENTRADA                        ');
INSERT INTO zep.opciones VALUES ('Gencotrare                    ', 'ELABORACION DE CONTRA RECIBOS           ');
INSERT INTO zep.opciones VALUES ('Captudoctos                   ', 'CAPTURA DE DOCUMENTOS                   ');
INSERT INTO zep.opciones VALUES ('Capturaajuste                 ', 'CAPTURA DE AJUSTES                      ');
INSERT INTO zep.opciones VALUES ('Seleccpago                    ', 'SELECCION DE DOCUMENTOS PARA PAGO       ');
INSERT INTO zep.opciones VALUES ('Enviopago                     ', 'ENVIO DE DOCUMENTOS A PAGO              ');
INSERT INTO zep.opciones VALUES ('Consuenvio                    ', 'CONSULTA DE DOCUMENTOS ENVIADOS         ');
INSERT INTO zep.opciones VALUES ('Cancelacr                     ', 'CANCELACION DE CONTRA RECIBOS           ');
INSERT INTO zep.opciones VALUES ('Prgennafinsa                  ', 'NACIONAL FINANCIERA                     ');
INSERT INTO zep.opciones VALUES ('Vualmacorp                    ', 'ALMACENES CORPORATIVO                   ');
INSERT INTO zep.opciones VALUES ('Vuconcepmaiz                  ', 'CONCEPTOS DE MAIZ                       ');
INSERT INTO zep.opciones VALUES ('Vucontratos                   ', 'CONTRATOS DE MAIZ                       ');
INSERT INTO zep.opciones VALUES ('Vumcprovbienes                ', 'PROVEEDORES DE BIENES Y SERVICIOS       ');
INSERT INTO zep.opciones VALUES ('Dataprovee                    ', 'PROVEEDORES DE MAIZ Y SERVICIOS         ');
INSERT INTO zep.opciones VALUES ('Rptvuforsolpgo                ', 'SOLICITUD DE PAGO, NAFIN Y DESCANSOS    ');
INSERT INTO zep.opciones VALUES ('Venufacturas                  ', 'CAPTURA DE FACTURAS Y CONTRA RECIBOS    ');
INSERT INTO zep.opciones VALUES ('Vuselcr                       ', 'SELECCION DE CONTRA RECIBOS PARA PAGO   ');
INSERT INTO zep.opciones VALUES ('Vucapmaiz                     ', 'CAPTURA DE FACTURAS DE MAIZ             ');
INSERT INTO zep.opciones VALUES ('Vuselmaiz                     ', 'SELECCION DE FACTURAS DE MAIZ           ');
INSERT INTO zep.opciones VALUES ('Vucons2                       ', 'CONSULTAS Y REPORTES DE VENTANILLA      ');
INSERT INTO zep.opciones VALUES ('Cencelacioncr11               ', 'CANCELACION DE CONTRA RECIBOS VENTANILLA');
INSERT INTO zep.opciones VALUES ('Generadisponibilidadl         ', 'GENERACION DE DISPONIBILIDAD LIQUIDA    ');
INSERT INTO zep.opciones VALUES ('Catpartidas                   ', 'CATALOGO DE PARTIDAS                    ');
INSERT INTO zep.opciones VALUES ('Teso                          ', 'FIRMAS DE TESORERIA                     ');
INSERT INTO zep.opciones VALUES ('Areasauto                     ', 'AREAS DE AUTORIZACION                   ');
INSERT INTO zep.opciones VALUES ('Firmsol                       ', 'CEDULA DE SOLICITUD DE RECURSOS         ');
INSERT INTO zep.opciones VALUES ('Vtabco                        ', 'CATALOGO DE BANCOS (TESORERIA)          ');
INSERT INTO zep.opciones VALUES ('Capdis                        ', 'CAPTURA DE DISPONIBLE                   ');
INSERT INTO zep.opciones VALUES ('Gastosemanal                  ', 'GASTOS SEMANALES                        ');
INSERT INTO zep.opciones VALUES ('Concentra                     ', 'CONCENTRACION DE FONDOS                 ');
INSERT INTO zep.opciones VALUES ('Autoriza                      ', 'AUTORIZACION DE SOLICITUDES             ');
INSERT INTO zep.opciones VALUES ('Reptra                        ', 'ESTADO DEL TRAMITE                      ');
INSERT INTO zep.opciones VALUES ('Rep_consolida                 ', 'REPORTE CONCENTRACION CONSOLIDADO       ');
INSERT INTO zep.perfiles VALUES (0, 'SOLO LAS OPCIONES MARCADAS EN PERMISOS  ', 'N');
INSERT INTO zep.perfiles VALUES (1, 'ADMINISTRADOR DEL SISTEMA               ', 'S');
INSERT INTO zep.usuarios VALUES ('ZEPFIXUSER          ', 'PRIMER USUARIO                               ', ' ', 1, 0, 0, 0, 0, '0001-01-01 00:00:00', 0, '                                ');
INSERT INTO zep.zepdefinicion VALUES ('424a5444487420a2b913a577da505c08a3777e65f019b5d453d5af6d4d449844', '1.2.0');
ALTER TABLE ONLY catalogos.areas
    ADD CONSTRAINT areas_pkey PRIMARY KEY (succve, unicve, areacve);
ALTER TABLE ONLY catalogos.canal
    ADD CONSTRAINT canal_pkey PRIMARY KEY (canalcve);
ALTER TABLE ONLY catalogos.estado
    ADD CONSTRAINT estado_pkey PRIMARY KEY (edocve);
ALTER TABLE ONLY catalogos.localidad
    ADD CONSTRAINT localidad_pkey PRIMARY KEY (edocve, muncve, loccve);
ALTER TABLE ONLY catalogos.municipio
    ADD CONSTRAINT municipio_pkey PRIMARY KEY (edocve, muncve);
ALTER TABLE ONLY catalogos.partida
    ADD CONSTRAINT partida_pkey PRIMARY KEY (partayo, partcve);
ALTER TABLE ONLY catalogos.programa
    ADD CONSTRAINT programa_pkey PRIMARY KEY (progcve);
ALTER TABLE ONLY catalogos.subprograma
    ADD CONSTRAINT subprograma_pkey PRIMARY KEY (progcve, subprogcve);
ALTER TABLE ONLY catalogos.v_capitul
    ADD CONSTRAINT v_capitul_pkey PRIMARY KEY (ayopar, capitul);
ALTER TABLE ONLY catalogos.v_partida
    ADD CONSTRAINT v_partida_pkey PRIMARY KEY (partayo, partcve);
ALTER TABLE ONLY cfd.cfdi
    ADD CONSTRAINT cfdi_pkey PRIMARY KEY (cfdiuuid);
ALTER TABLE ONLY keld2009.facturas
    ADD CONSTRAINT facturas_pkey PRIMARY KEY (sucursal, unidad, almacenkeld, serie, folio);
ALTER TABLE ONLY keld2015.remision_factzep1
    ADD CONSTRAINT remision_factzep1_pkey PRIMARY KEY (regcve, unicve, almcve, docord, docren);
ALTER TABLE ONLY keld2015.remision_factzep
    ADD CONSTRAINT remision_factzep_pkey PRIMARY KEY (regcve, unicve, almcve, docord);
ALTER TABLE ONLY plonda.empleado_view
    ADD CONSTRAINT empleado_view_pkey PRIMARY KEY (exnum, succve, unicve);
ALTER TABLE ONLY rec_hum.personallaboral
    ADD CONSTRAINT personallaboral_pkey PRIMARY KEY (plexp);
ALTER TABLE ONLY zep.ajuste1
    ADD CONSTRAINT ajuste1_pkey PRIMARY KEY (ajuanio, ajufolio, ajunumasg, ajunum);
ALTER TABLE ONLY zep.ajuste
    ADD CONSTRAINT ajuste_pkey PRIMARY KEY (ajuanio, ajufolio);
ALTER TABLE ONLY zep.banfa
    ADD CONSTRAINT banfa_pkey PRIMARY KEY (numbco);
ALTER TABLE ONLY zep.bcalmacenes
    ADD CONSTRAINT bcalmacenes_pkey PRIMARY KEY (succve, uopcve, almcve);
ALTER TABLE ONLY zep.bcbanco
    ADD CONSTRAINT bcbanco_pkey PRIMARY KEY (bnumban);
ALTER TABLE ONLY zep.bcsucursales
    ADD CONSTRAINT bcsucursales_pkey PRIMARY KEY (succve);
ALTER TABLE ONLY zep.bcuoperativas
    ADD CONSTRAINT bcuoperativas_pkey PRIMARY KEY (succve, uopcve);
ALTER TABLE ONLY zep.bkconceptosdepositos
    ADD CONSTRAINT bkconceptosdepositos_pkey PRIMARY KEY (cve, conceptodeposito);
ALTER TABLE ONLY zep.bkcuentabancaria
    ADD CONSTRAINT bkcuentabancaria_pkey PRIMARY KEY (bnumban, succve, uopcve, bnumcta, ctaliga);
ALTER TABLE ONLY zep.bktemfact
    ADD CONSTRAINT bktemfact_pkey PRIMARY KEY (succve, uopcve, ftipdoc, fseriedoc, ffoliodoc);
ALTER TABLE ONLY zep.bktemrec
    ADD CONSTRAINT bktemrec_pkey PRIMARY KEY (succve, uopcve, numrec);
ALTER TABLE ONLY zep.bktransf1
    ADD CONSTRAINT bktransf1_pkey PRIMARY KEY (bnumban, succve, uopcve, bnumcta, anfecha, anexo, conta);
ALTER TABLE ONLY zep.bktransf
    ADD CONSTRAINT bktransf_pkey PRIMARY KEY (bnumban, succve, uopcve, bnumcta, anfecha, anexo);
ALTER TABLE ONLY zep.bkvunicatmp
    ADD CONSTRAINT bkvunicatmp_pkey PRIMARY KEY (succve, uopcve, bkvufolio);
ALTER TABLE ONLY zep.c_cveprodserv
    ADD CONSTRAINT c_cveprodserv_pkey PRIMARY KEY (c_claveprodserv);
ALTER TABLE ONLY zep.c_cveunidad
    ADD CONSTRAINT c_cveunidad_pkey PRIMARY KEY (c_claveunidad);
ALTER TABLE ONLY zep.c_formapago
    ADD CONSTRAINT c_formapago_pkey PRIMARY KEY (c_cveformapago);
ALTER TABLE ONLY zep.c_metodopago
    ADD CONSTRAINT c_metodopago_pkey PRIMARY KEY (c_cvemetodopago);
ALTER TABLE ONLY zep.c_usocfdi
    ADD CONSTRAINT c_usocfdi_pkey PRIMARY KEY (c_cveusocfdi);
ALTER TABLE ONLY zep.capdisponible
    ADD CONSTRAINT capdisponible_pkey PRIMARY KEY (succve, uopcve, numper, anio);
ALTER TABLE ONLY zep.caracteresbuscarem
    ADD CONSTRAINT caracteresbuscarem_pkey PRIMARY KEY (buscarcarac);
ALTER TABLE ONLY zep.caracteresno
    ADD CONSTRAINT caracteresno_pkey PRIMARY KEY (caracterno);
ALTER TABLE ONLY zep.carga1
    ADD CONSTRAINT carga1_pkey PRIMARY KEY (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea);
ALTER TABLE ONLY zep.carga
    ADD CONSTRAINT carga_pkey PRIMARY KEY (aniio, emprempr, emprsuc, provcls, provnum);
ALTER TABLE ONLY zep.catbanext
    ADD CONSTRAINT catbanext_pkey PRIMARY KEY (cvebnc);
ALTER TABLE ONLY zep.catconceptos
    ADD CONSTRAINT catconceptos_pkey PRIMARY KEY (conceptodeposito);
ALTER TABLE ONLY zep.catemp
    ADD CONSTRAINT catemp_pkey PRIMARY KEY (succve, uopcve, nemp);
ALTER TABLE ONLY zep.clientedivermask1
    ADD CONSTRAINT clientedivermask1_pkey PRIMARY KEY (ctesuccve, cteuopcve, ctenemp, consecutivomascara, idmascara);
ALTER TABLE ONLY zep.clientedivermask
    ADD CONSTRAINT clientedivermask_pkey PRIMARY KEY (ctesuccve, cteuopcve, ctenemp, consecutivomascara);
ALTER TABLE ONLY zep.concentracion
    ADD CONSTRAINT concentracion_pkey PRIMARY KEY (succve, uopcve, folcon, ayocon);
ALTER TABLE ONLY zep.concentraciontmp
    ADD CONSTRAINT concentraciontmp_pkey PRIMARY KEY (succve, uopcve, folcontmp, ayocontmp);
ALTER TABLE ONLY zep.concepfac
    ADD CONSTRAINT concepfac_pkey PRIMARY KEY (cvecon);
ALTER TABLE ONLY zep.concepto
    ADD CONSTRAINT concepto_pkey PRIMARY KEY (concveconc);
ALTER TABLE ONLY zep.consulta_penalizacion
    ADD CONSTRAINT consulta_penalizacion_pkey PRIMARY KEY (nesuc, neuni, nedoctopena);
ALTER TABLE ONLY zep.contrar1
    ADD CONSTRAINT contrar1_pkey PRIMARY KEY (succve, uopcve, crprovrfc, crnumcore);
ALTER TABLE ONLY zep.contratos1
    ADD CONSTRAINT contratos1_pkey PRIMARY KEY (maidcontrato, macvehojas);
ALTER TABLE ONLY zep.contratos
    ADD CONSTRAINT contratos_pkey PRIMARY KEY (maidcontrato);
ALTER TABLE ONLY zep.control1
    ADD CONSTRAINT control1_pkey PRIMARY KEY (crempres, crsucurs);
ALTER TABLE ONLY zep.control2
    ADD CONSTRAINT control2_pkey PRIMARY KEY (crempres, crsucurs, cralmace);
ALTER TABLE ONLY zep.control
    ADD CONSTRAINT control_pkey PRIMARY KEY (crempres);
ALTER TABLE ONLY zep.controlsistema
    ADD CONSTRAINT controlsistema_pkey PRIMARY KEY (ctrlsisnombre);
ALTER TABLE ONLY zep.controlsistemaver
    ADD CONSTRAINT controlsistemaver_pkey PRIMARY KEY (ctrlsisnombre, ctrlsisversion);
ALTER TABLE ONLY zep.core1
    ADD CONSTRAINT core1_pkey PRIMARY KEY (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume);
ALTER TABLE ONLY zep.cpconceptos
    ADD CONSTRAINT cpconceptos_pkey PRIMARY KEY (conceptoid, connumero);
ALTER TABLE ONLY zep.cpfiscales
    ADD CONSTRAINT cpfiscales_pkey PRIMARY KEY (pfrecurso, pfanio, pfsuccve, pfuopcve);
ALTER TABLE ONLY zep.cpproveedores
    ADD CONSTRAINT cpproveedores_pkey PRIMARY KEY (cpprovrfc);
ALTER TABLE ONLY zep.cxcmov
    ADD CONSTRAINT cxcmov_pkey PRIMARY KEY (sucmovcxc, unimovcxc, tipmovcxc, sermovcxc, facmovcxc);
ALTER TABLE ONLY zep.datos
    ADD CONSTRAINT datos_pkey PRIMARY KEY (ctrsist);
ALTER TABLE ONLY zep.diasdescanso
    ADD CONSTRAINT diasdescanso_pkey PRIMARY KEY (fechadescanso);
ALTER TABLE ONLY zep.difmenu
    ADD CONSTRAINT difmenu_pkey PRIMARY KEY (zezmenuno);
ALTER TABLE ONLY zep.dispersion1
    ADD CONSTRAINT dispersion1_pkey PRIMARY KEY (succve, uopcve, foldis, ayodis, fecha_solpago, ppartida, area_registro);
ALTER TABLE ONLY zep.dispersion
    ADD CONSTRAINT dispersion_pkey PRIMARY KEY (succve, uopcve, foldis, ayodis, fecha_solpago);
ALTER TABLE ONLY zep.dispersiontmp1
    ADD CONSTRAINT dispersiontmp1_pkey PRIMARY KEY (succve, uopcve, foldistmp, ayodistmp, fecha_solpagotmp, ppartida, area_registrotmp);
ALTER TABLE ONLY zep.dispersiontmp
    ADD CONSTRAINT dispersiontmp_pkey PRIMARY KEY (succve, uopcve, foldistmp, ayodistmp, fecha_solpagotmp);
ALTER TABLE ONLY zep.empleados
    ADD CONSTRAINT empleados_pkey PRIMARY KEY (emep, scep, numemp);
ALTER TABLE ONLY zep.empre1
    ADD CONSTRAINT empre1_pkey PRIMARY KEY (emprempr, emprsuc);
ALTER TABLE ONLY zep.empre2
    ADD CONSTRAINT empre2_pkey PRIMARY KEY (emprempr, emprsuc, empralma);
ALTER TABLE ONLY zep.empre3
    ADD CONSTRAINT empre3_pkey PRIMARY KEY (emprempr, emprsuc, nserial);
ALTER TABLE ONLY zep.empre
    ADD CONSTRAINT empre_pkey PRIMARY KEY (emprempr);
ALTER TABLE ONLY zep.estados
    ADD CONSTRAINT estados_pkey PRIMARY KEY (edocve);
ALTER TABLE ONLY zep.fact1
    ADD CONSTRAINT fact1_pkey PRIMARY KEY (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac);
ALTER TABLE ONLY zep.fact2
    ADD CONSTRAINT fact2_pkey PRIMARY KEY (succve, uopcve, almcve, numser, consecutivofact, foliofacttmp1, cgsucorif, cguniorif, cgpartidaf);
ALTER TABLE ONLY zep.fact
    ADD CONSTRAINT fact_pkey PRIMARY KEY (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc);
ALTER TABLE ONLY zep.factcxc
    ADD CONSTRAINT factcxc_pkey PRIMARY KEY (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcnopago);
ALTER TABLE ONLY zep.facttmp1
    ADD CONSTRAINT facttmp1_pkey PRIMARY KEY (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp);
ALTER TABLE ONLY zep.facttmp
    ADD CONSTRAINT facttmp_pkey PRIMARY KEY (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp);
ALTER TABLE ONLY zep.facttmpconsec
    ADD CONSTRAINT facttmpconsec_pkey PRIMARY KEY (emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp);
ALTER TABLE ONLY zep.facturacion
    ADD CONSTRAINT facturacion_pkey PRIMARY KEY (succve, uopcve, numalm, numseriesc, numfactsc, sisfactsc);
ALTER TABLE ONLY zep.facturacionkeld
    ADD CONSTRAINT facturacionkeld_pkey PRIMARY KEY (succve, uopcve, numalm, numfactsc, numseriesc);
ALTER TABLE ONLY zep.ffacturas1
    ADD CONSTRAINT ffacturas1_pkey PRIMARY KEY (succve, uopcve, fprovrfc, factnumero, fatipodoc);
ALTER TABLE ONLY zep.ffacturas
    ADD CONSTRAINT ffacturas_pkey PRIMARY KEY (succve, uopcve, fprovrfc);
ALTER TABLE ONLY zep.ffacturasieps
    ADD CONSTRAINT ffacturasieps_pkey PRIMARY KEY (vuiepssuccve, vuiepsuopcve, vuiepsfprovrfc, vuiepsfactnumero, vuiepsfatipodoc);
ALTER TABLE ONLY zep.ffacturasiepsdet
    ADD CONSTRAINT ffacturasiepsdet_pkey PRIMARY KEY (vuiepssuccve, vuiepsuopcve, vuiepsfprovrfc, vuiepsfactnumero, vuiepsfatipodoc, vuiepsconsecutivo);
ALTER TABLE ONLY zep.firmasareas
    ADD CONSTRAINT firmasareas_pkey PRIMARY KEY (succve, uopcve, areaauto);
ALTER TABLE ONLY zep.firmastesoreria
    ADD CONSTRAINT firmastesoreria_pkey PRIMARY KEY (succve, uopcve, constes);
ALTER TABLE ONLY zep.firmsol1
    ADD CONSTRAINT firmsol1_pkey PRIMARY KEY (succve, uopcve, consfirma, areasolicitante);
ALTER TABLE ONLY zep.firmsol
    ADD CONSTRAINT firmsol_pkey PRIMARY KEY (succve, uopcve, consfirma);
ALTER TABLE ONLY zep.folios
    ADD CONSTRAINT folios_pkey PRIMARY KEY (succve, uopcve, folio1, folio2);
ALTER TABLE ONLY zep.macatconcepto
    ADD CONSTRAINT macatconcepto_pkey PRIMARY KEY (macatconcayo, macatconcpart);
ALTER TABLE ONLY zep.maiz1
    ADD CONSTRAINT maiz1_pkey PRIMARY KEY (maidcontrato, succve, uopcve, almcve, maprovnum, matipodocu, madocumento, maconsecutivo, matidocumento);
ALTER TABLE ONLY zep.maiz
    ADD CONSTRAINT maiz_pkey PRIMARY KEY (maidcontrato, succve, uopcve, almcve, maprovnum, matipodocu, madocumento);
ALTER TABLE ONLY zep.mconceptos
    ADD CONSTRAINT mconceptos_pkey PRIMARY KEY (mid);
ALTER TABLE ONLY zep.motcan
    ADD CONSTRAINT motcan_pkey PRIMARY KEY (cvemovcan);
ALTER TABLE ONLY zep.municipios
    ADD CONSTRAINT municipios_pkey PRIMARY KEY (edocve, muncve);
ALTER TABLE ONLY zep.opciones
    ADD CONSTRAINT opciones_pkey PRIMARY KEY (opcid);
ALTER TABLE ONLY zep.partida2
    ADD CONSTRAINT partida2_pkey PRIMARY KEY (ayopar, ppartida);
ALTER TABLE ONLY zep.pase151
    ADD CONSTRAINT pase151_pkey PRIMARY KEY (cvealm151, no_txt);
ALTER TABLE ONLY zep.pasecfdipago
    ADD CONSTRAINT pasecfdipago_pkey PRIMARY KEY (facturafolioexc);
ALTER TABLE ONLY zep.perfiles1
    ADD CONSTRAINT perfiles1_pkey PRIMARY KEY (percve, opcid);
ALTER TABLE ONLY zep.perfiles
    ADD CONSTRAINT perfiles_pkey PRIMARY KEY (percve);
ALTER TABLE ONLY zep.periodo
    ADD CONSTRAINT periodo_pkey PRIMARY KEY (anio, periodo);
ALTER TABLE ONLY zep.periodos
    ADD CONSTRAINT periodos_pkey PRIMARY KEY (anio, periodo);
ALTER TABLE ONLY zep.personas
    ADD CONSTRAINT personas_pkey PRIMARY KEY (succve, uopcve, numero);
ALTER TABLE ONLY zep.prov
    ADD CONSTRAINT prov_pkey PRIMARY KEY (provcls, provnum);
ALTER TABLE ONLY zep.qvtbench
    ADD CONSTRAINT qvtbench_pkey PRIMARY KEY (id);
ALTER TABLE ONLY zep.qvtdia1
    ADD CONSTRAINT qvtdia1_pkey PRIMARY KEY (sucursal, fecha, pago, folio);
ALTER TABLE ONLY zep.qvtdia
    ADD CONSTRAINT qvtdia_pkey PRIMARY KEY (sucursal, fecha);
ALTER TABLE ONLY zep.qvtdoc1
    ADD CONSTRAINT qvtdoc1_pkey PRIMARY KEY (docnum, linea);
ALTER TABLE ONLY zep.qvtdoc2
    ADD CONSTRAINT qvtdoc2_pkey PRIMARY KEY (docnum, linea, parte);
ALTER TABLE ONLY zep.qvtdoc3
    ADD CONSTRAINT qvtdoc3_pkey PRIMARY KEY (docnum, linea, numnota);
ALTER TABLE ONLY zep.qvtdoc
    ADD CONSTRAINT qvtdoc_pkey PRIMARY KEY (docnum);
ALTER TABLE ONLY zep.qvtfolio
    ADD CONSTRAINT qvtfolio_pkey PRIMARY KEY (serie, folio);
ALTER TABLE ONLY zep.qvthijo
    ADD CONSTRAINT qvthijo_pkey PRIMARY KEY (cve, linea);
ALTER TABLE ONLY zep.qvtpadre
    ADD CONSTRAINT qvtpadre_pkey PRIMARY KEY (cve);
ALTER TABLE ONLY zep.qvtvalores
    ADD CONSTRAINT qvtvalores_pkey PRIMARY KEY (id);
ALTER TABLE ONLY zep.radicacion1
    ADD CONSTRAINT radicacion1_pkey PRIMARY KEY (succve, uopcve, folrad, ayorad, ppartida, arearegistro);
ALTER TABLE ONLY zep.radicacion
    ADD CONSTRAINT radicacion_pkey PRIMARY KEY (succve, uopcve, folrad, ayorad);
ALTER TABLE ONLY zep.remisionfacturada
    ADD CONSTRAINT remisionfacturada_pkey PRIMARY KEY (rfsuccve, rfuopcve, rfalmcve, rfnumser, rfconsecutivo, rfordendocto, rfcanal);
ALTER TABLE ONLY zep.tblprov
    ADD CONSTRAINT tblprov_pkey PRIMARY KEY (provcls, provnum, provsuccve, provuopcve);
ALTER TABLE ONLY zep.usuario1
    ADD CONSTRAINT usuario1_pkey PRIMARY KEY (usucta, opcid);
ALTER TABLE ONLY zep.usuarios
    ADD CONSTRAINT usuarios_pkey PRIMARY KEY (usucta);
ALTER TABLE ONLY zep.v_disimportesperiodo
    ADD CONSTRAINT v_disimportesperiodo_pkey PRIMARY KEY (succve, uopcve, periodo, ayodis);
ALTER TABLE ONLY zep.ventautem
    ADD CONSTRAINT ventautem_pkey PRIMARY KEY (tfsuccve, tfuopcve, tffolio);
ALTER TABLE ONLY zep.vw_rpt_cxcmensual
    ADD CONSTRAINT vw_rpt_cxcmensual_pkey PRIMARY KEY (succve_v02, uopcve_v02, numalm_v02, tipcte_v02, tipdoc_v02, serie_v02, folio_v02);
ALTER TABLE ONLY zep.vw_sucursal_vosk
    ADD CONSTRAINT vw_sucursal_vosk_pkey PRIMARY KEY (succve);
ALTER TABLE ONLY zep.vw_uo_vosk
    ADD CONSTRAINT vw_uo_vosk_pkey PRIMARY KEY (succve, uopcve);
ALTER TABLE ONLY zep.vwmovcxc
    ADD CONSTRAINT vwmovcxc_pkey PRIMARY KEY (succve_v03, uopcve_v03, numalm_v03, tipdoc_v03, serie_v03, folio_v03, tipomov_v03);
ALTER TABLE ONLY zep.zepbd
    ADD CONSTRAINT zepbd_pkey PRIMARY KEY (zepbdambiente);
ALTER TABLE ONLY zozidizer3.cegapmovtos
    ADD CONSTRAINT cegapmovtos_pkey PRIMARY KEY (succve, unicve, cgayo, cgfolio, cgtpodoc, cgmconsec);
ALTER TABLE ONLY zozidizer3.comprometido
    ADD CONSTRAINT comprometido_pkey PRIMARY KEY (succve, unicve, ayocecopre, folio);
ALTER TABLE ONLY zozidizer3.comprometidomov
    ADD CONSTRAINT comprometidomov_pkey PRIMARY KEY (succve, unicve, ayocecopre, folio, area, ppartida, mes);
ALTER TABLE ONLY zozidizer3.empleadoconsolidado
    ADD CONSTRAINT empleadoconsolidado_pkey PRIMARY KEY (exp_numempresa, exp_numemp);
ALTER TABLE ONLY zozidizer3.folio
    ADD CONSTRAINT folio_pkey PRIMARY KEY (tipodoc, folioayo, succve, unicve, folionum);
ALTER TABLE ONLY zozidizer3.folioscegapnacional
    ADD CONSTRAINT folioscegapnacional_pkey PRIMARY KEY (succve, unicve, cnayo, cnfolio);
ALTER TABLE ONLY zozidizer3.v_cecopre_total
    ADD CONSTRAINT v_cecopre_total_pkey PRIMARY KEY (sucursal, unidad_operativa, ayo, cecopre, area, partida);
ALTER TABLE ONLY zozidizer3.v_ejercido
    ADD CONSTRAINT v_ejercido_pkey PRIMARY KEY (succve, unicve, area, ayo, partida);
ALTER TABLE ONLY zozidizer3.v_modificado
    ADD CONSTRAINT v_modificado_pkey PRIMARY KEY (succve, unicve, area, ayo, partida);
ALTER TABLE ONLY zozidizer3.zavod
    ADD CONSTRAINT zavod_pkey PRIMARY KEY (succve, unicve, cgayo, cgfolio, cgtpodoc);
CREATE INDEX proveedor_rfc ON catalogos.proveedor USING btree (provrfc);
CREATE INDEX provserv_rfc ON catalogos.provserv USING btree (provsrfc);
CREATE INDEX cfdi_rfc ON cfd.cfdi USING btree (cfdirfc, cfdiuuid);
CREATE INDEX cfdi_unidad ON cfd.cfdi USING btree (cfdisucursal, cfdiunidad, cfditipo);
CREATE INDEX facturas_almacen_fecha ON keld2009.facturas USING btree (sucursal, unidad, almacenkeld, fecha);
CREATE INDEX facturas_fecha ON keld2009.facturas USING btree (fecha);
CREATE INDEX remision_factzep_mov ON keld2015.remision_factzep USING btree (regcve, unicve, movcve, docfec);
CREATE INDEX ajuste1_fecha ON zep.ajuste1 USING btree (ajufecha);
CREATE INDEX areas_i1 ON zep.areas USING btree (emep, scep, arearesp);
CREATE INDEX bktransf_dia ON zep.bktransf USING btree (succve, uopcve, anfecha, anexo);
CREATE INDEX bkvunicatmp_pag ON zep.bkvunicatmp USING btree (bksuccvepag, bkuopcvepag, bkbande);
CREATE INDEX c_cveprodserv_desc ON zep.c_cveprodserv USING btree (c_desc_prodserv);
CREATE INDEX c_cveunidad_desc ON zep.c_cveunidad USING btree (c_desc_unidad);
CREATE INDEX carga1_crecib ON zep.carga1 USING btree (aniio, emprempr, emprsuc, provnum, crecib);
CREATE INDEX carga1_fchrne ON zep.carga1 USING btree (fchrne);
CREATE INDEX carga1_fechcr ON zep.carga1 USING btree (fechcr);
CREATE INDEX carga1_prov_crecib ON zep.carga1 USING btree (provcls, provnum, crecib, status1);
CREATE INDEX carga1_prov_status ON zep.carga1 USING btree (emprempr, emprsuc, provcls, provnum, status1);
CREATE INDEX carga1_vencimiento ON zep.carga1 USING btree (emprempr, emprsuc, fchint, crecib);
CREATE INDEX carga_prov ON zep.carga USING btree (provcls, provnum);
CREATE INDEX carga_unidad ON zep.carga USING btree (emprempr, emprsuc);
CREATE INDEX catemp_rfc ON zep.catemp USING btree (succve, uopcve, rfcempr);
CREATE INDEX catemp_rfc_nombre ON zep.catemp USING btree (succve, uopcve, public.zep_upper(public.zep_rtrim(public.zep_ltrim((rfcempr)::text))), nemp);
CREATE INDEX concentracion_envio ON zep.concentracion USING btree (succve, uopcve, enviadocon, folcon);
CREATE INDEX concentracion_fecha ON zep.concentracion USING btree (fechacon, succve, uopcve);
CREATE INDEX consulta_penalizacion_suc ON zep.consulta_penalizacion USING btree (nesuc, neuni, neprov);
CREATE INDEX contrar1_factoraje ON zep.contrar1 USING btree (crtipocr, crbanco, crvencimiento);
CREATE INDEX contrar1_proveedor ON zep.contrar1 USING btree (succve, uopcve, public.zep_rtrim(public.zep_ltrim((crprovrfc)::text)), crstatus, crbandera, crprovrfc, crnumcore);
CREATE INDEX contrar1_publicacion ON zep.contrar1 USING btree (crtipocr, crstatus, succve, uopcve, crprovrfc, crnumcore, crvencimiento, crnozavod, crpublicas);
CREATE INDEX contrar1_rfc ON zep.contrar1 USING btree (crprovrfc);
CREATE INDEX core1_ajuste ON zep.core1 USING btree (coreajufolio);
CREATE INDEX core1_descuento ON zep.core1 USING btree (corebanco, coredescontado);
CREATE INDEX core1_emision ON zep.core1 USING btree (emprempr, emprsuc, corefrxs);
CREATE INDEX core1_estatus ON zep.core1 USING btree (corestat, corefeve);
CREATE INDEX core1_numero ON zep.core1 USING btree (emprempr, emprsuc, provcls, provnum, corenume);
CREATE INDEX core1_prov ON zep.core1 USING btree (provnum);
CREATE INDEX core1_proveedor ON zep.core1 USING btree (provcls, provnum, anio, corestat, coreiden, emprempr, emprsuc, periodo, corenume, coreflujo);
CREATE INDEX core1_publicacion ON zep.core1 USING btree (corefolio, corepublicado);
CREATE INDEX core1_seleccion ON zep.core1 USING btree (anio, corestat, coreiden, emprempr, emprsuc, provcls, provnum, periodo, corenume, coreflujo);
CREATE INDEX core1_semana ON zep.core1 USING btree (anio, corestat, coreiden, periodo, coreflujo);
CREATE INDEX core1_solicitud ON zep.core1 USING btree (coresolicitud);
CREATE INDEX core1_vence ON zep.core1 USING btree (corefeve);
CREATE INDEX core1suma_grupo ON zep.core1suma USING btree (periodo, emprsuc, emprempr, provcls, coreflujo, anio, corestat, coreiden);
CREATE INDEX core1suma_seleccion ON zep.core1suma USING btree (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo);
CREATE INDEX core_periodo ON zep.core USING btree (anio, periodo);
CREATE INDEX core_prov ON zep.core USING btree (provcls, provnum);
CREATE UNIQUE INDEX core_semana ON zep.core USING btree (anio, emprempr, emprsuc, provcls, provnum, periodo);
CREATE INDEX core_unidad ON zep.core USING btree (emprempr, emprsuc);
CREATE INDEX cpproveedores_num ON zep.cpproveedores USING btree (cpprovnum);
CREATE INDEX cxcmov_fecha ON zep.cxcmov USING btree (fecmovcxc);
CREATE INDEX cxcmov_rfc_fecha ON zep.cxcmov USING btree (public.zep_upper(public.zep_rtrim(public.zep_ltrim((rfcmovcxc)::text))), fecmovcxc, rfcmovcxc, serieoricxc, tipmovcxc, cancmovcxc, metpagomovcxc, retenmovcxc, subtotalmovcxc, ivamovcxc, iepsmovcxc, desctomovcxc);
CREATE INDEX cxcmov_rfc_orden ON zep.cxcmov USING btree (public.zep_upper(public.zep_rtrim(public.zep_ltrim((rfcmovcxc)::text))), sucmovcxc, unimovcxc, rfcmovcxc, sermovcxc, facmovcxc, fecmovcxc);
CREATE INDEX dispersion1_autoriza ON zep.dispersion1 USING btree (area_solicitante, ayodis, oficioautorizacion, succve);
CREATE INDEX dispersion1_envio ON zep.dispersion1 USING btree (registroenviado, ayodis, tpoprogram, succve);
CREATE INDEX dispersion1_i1 ON zep.dispersion1 USING btree (area_solicitante, nivel_tramite);
CREATE INDEX dispersion_i1 ON zep.dispersion USING btree (foldis2);
CREATE INDEX dispersion_periodo ON zep.dispersion USING btree (ayodis, periodo, succve, uopcve, foldis, fecha_solpago);
CREATE INDEX facban1_pago ON zep.facban1 USING btree (emprempr, emprsuc, fabfepago);
CREATE INDEX facban_prov ON zep.facban USING btree (provcls, provnum);
CREATE INDEX facboni_periodo ON zep.facboni USING btree (sucbon, unibon, fechapagobon);
CREATE INDEX facint_prov ON zep.facint USING btree (provcls, provnum);
CREATE INDEX fact1_partida ON zep.fact1 USING btree (emfc, scfc, ppartida, alfc, numser, numfact, tipcte, tipdoc, consfac);
CREATE INDEX fact2_folio ON zep.fact2 USING btree (succve, uopcve, numser, numfoliofact);
CREATE INDEX fact_anio ON zep.fact USING btree (aniofact, numser, numfact, emfc, scfc, alfc, tipcte, tipdoc, fecfact, cancelfac, statuspago, fechapago, fecrevision);
CREATE INDEX fact_anio_area ON zep.fact USING btree (aniofact, emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, cancelfac, statuspago, fechapago, fecrevision);
CREATE INDEX fact_cliente ON zep.fact USING btree (tipcte, ncliente);
CREATE INDEX fact_fecfact ON zep.fact USING btree (fecfact, numser, numfact, emfc, scfc, alfc, tipcte, tipdoc, cancelfac, statuspago, fechapago, fecrevision);
CREATE INDEX fact_fecha ON zep.fact USING btree (emfc, scfc, fecfact);
CREATE INDEX fact_foliofiscal ON zep.fact USING btree (foliofiscal);
CREATE INDEX fact_mov151 ON zep.fact USING btree (facmov151, elaborozavod151, emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact);
CREATE INDEX fact_mov151_fecha ON zep.fact USING btree (emfc, scfc, facmov151, elaborozavod151, fecfact);
CREATE INDEX fact_polizas ON zep.fact USING btree (facpolizaspend);
CREATE INDEX fact_portimbrar ON zep.fact USING btree (emfc, scfc, alfc, tipdoc, (
CASE
    WHEN ((length((foliofiscal)::text) = 36) AND (substr((foliofiscal)::text, 9, 1) = '-'::text) AND (substr((foliofiscal)::text, 14, 1) = '-'::text) AND (substr((foliofiscal)::text, 19, 1) = '-'::text) AND (substr((foliofiscal)::text, 24, 1) = '-'::text)) THEN 1
    ELSE 0
END), fecfact);
CREATE INDEX fact_portimbrar_orden ON zep.fact USING btree (emfc, scfc, alfc, tipdoc, (
CASE
    WHEN ((length((foliofiscal)::text) = 36) AND (substr((foliofiscal)::text, 9, 1) = '-'::text) AND (substr((foliofiscal)::text, 14, 1) = '-'::text) AND (substr((foliofiscal)::text, 19, 1) = '-'::text) AND (substr((foliofiscal)::text, 24, 1) = '-'::text)) THEN 1
    ELSE 0
END), numser, numfact, tipcte, fecfact);
CREATE INDEX fact_revision ON zep.fact USING btree (aniofact, fecrevision, numser, numfact, emfc, scfc, alfc, tipcte, tipdoc, fecfact, cancelfac, statuspago, fechapago);
CREATE INDEX fact_rfc ON zep.fact USING btree (emfc, scfc, rfcfact, alfc, numser, numfact, tipcte, tipdoc);
CREATE INDEX fact_rfc_fecha ON zep.fact USING btree (emfc, scfc, rfcfact, tipcte, alfc, numser, numfact, tipdoc, fecfact);
CREATE INDEX fact_rfc_upper ON zep.fact USING btree (emfc, scfc, public.zep_upper(public.zep_rtrim(public.zep_ltrim((rfcfact)::text))), fecfact, numfact, numser, alfc, tipcte, tipdoc, totalcxc, factsaldoact, cancelfac, f_cvemetodopago, rfcfact, foliofiscal);
CREATE INDEX fact_rfcfact_fecha ON zep.fact USING btree (rfcfact, fecfact);
CREATE INDEX fact_serie ON zep.fact USING btree (emfc, scfc, numser, numfact, tipdoc);
CREATE INDEX fact_serie_fecha ON zep.fact USING btree (numser, fecfact);
CREATE INDEX fact_serie_folio ON zep.fact USING btree (numser, numfact);
CREATE INDEX fact_tipdoc ON zep.fact USING btree (emfc, scfc, tipdoc, fecfact);
CREATE INDEX fact_tipdoc_anio ON zep.fact USING btree (emfc, scfc, tipdoc, aniofact, alfc, numser, numfact, tipcte);
CREATE INDEX fact_total ON zep.fact USING btree (totaldocto, emfc, scfc);
CREATE INDEX fact_uop_cliente ON zep.fact USING btree (emfc, scfc, ncliente, alfc, numser, numfact, tipcte, tipdoc);
CREATE INDEX factcxc_pagado ON zep.factcxc USING btree (cxcnumser, cxcnumfact);
CREATE INDEX facttmp1_folio ON zep.facttmp1 USING btree (emfctmp, scfctmp, numsertmp, numfacttmp, tipdoctmp, consfactmp);
CREATE INDEX facttmp_cliente ON zep.facttmp USING btree (tipctetmp, nclientetmp);
CREATE INDEX facttmp_fecha ON zep.facttmp USING btree (emfctmp, scfctmp, alfctmp, fecfacttmp);
CREATE INDEX facttmp_folio ON zep.facttmp USING btree (emfctmp, scfctmp, numsertmp, numfacttmp, tipdoctmp);
CREATE INDEX facturacion_fecha ON zep.facturacion USING btree (succve, uopcve, fecfactsc);
CREATE INDEX facturacion_pago ON zep.facturacion USING btree (succve, uopcve, fechapagosc);
CREATE INDEX facturacionkeld_cliente ON zep.facturacionkeld USING btree (clientesc);
CREATE INDEX facturacionkeld_fecha ON zep.facturacionkeld USING btree (fecfactsc, numseriesc, numfactsc, succve, uopcve, numalm, formapagosc, statussc, fechapagosc, fecrevisionsc, canalsc);
CREATE INDEX feflujo1_prov ON zep.feflujo1 USING btree (provcls, provnum);
CREATE INDEX feflujo1_unidad ON zep.feflujo1 USING btree (succve, uopcve);
CREATE INDEX feflujovirt1_prov ON zep.feflujovirt1 USING btree (provcls, provnum);
CREATE INDEX feflujovirt1_unidad ON zep.feflujovirt1 USING btree (succve, uopcve, effechav);
CREATE UNIQUE INDEX ffacturas1_cfdi ON zep.ffacturas1 USING btree (public.zep_upper(public.zep_rtrim(public.zep_ltrim((ffoliofiscal)::text))));
CREATE INDEX ffacturas1_cr ON zep.ffacturas1 USING btree (succve, uopcve, fprovrfc, factcr);
CREATE INDEX ffacturas1_foliofiscal ON zep.ffacturas1 USING btree (ffoliofiscal);
CREATE INDEX ffacturas1_pago ON zep.ffacturas1 USING btree (factfecheq, succve);
CREATE INDEX ffacturas1_proveedor ON zep.ffacturas1 USING btree (succve, uopcve, public.zep_rtrim(public.zep_ltrim((fprovrfc)::text)), fstatus, fechafact);
CREATE INDEX ffacturas1_proveedor_orden ON zep.ffacturas1 USING btree (succve, uopcve, public.zep_rtrim(public.zep_ltrim((fprovrfc)::text)), fstatus, fprovrfc, factnumero, fatipodoc, fechafact);
CREATE INDEX ffacturas_rfc ON zep.ffacturas USING btree (fprovrfc);
CREATE INDEX logsystem_i1 ON zep.logsystem USING btree (loguser, logtime);
CREATE INDEX maiz1_proveedor ON zep.maiz1 USING btree (maprovnum, maestatu, maseleccion, mamovto);
CREATE INDEX maiz1_proveedor_orden ON zep.maiz1 USING btree (maprovnum, maestatu, maidcontrato, succve, uopcve, almcve, matipodocu, madocumento, maconsecutivo, matidocumento);
CREATE INDEX maiz1_zavod ON zep.maiz1 USING btree (macegap);
CREATE INDEX maiz_almacen ON zep.maiz USING btree (succve, uopcve, almcve);
CREATE INDEX maiz_contrato ON zep.maiz USING btree (maidcontrato);
CREATE INDEX prov_i1 ON zep.prov USING btree (provrfc);
CREATE INDEX provhueco_desde ON zep.provhueco USING btree (provcls, desde);
CREATE INDEX provhueco_hasta ON zep.provhueco USING btree (provcls, hasta);
CREATE INDEX provserv_prov ON zep.provserv USING btree (provcls, provnum);
CREATE INDEX provtem_origen ON zep.provtem USING btree (tsuccveorig, tuopcverig, tcoreiden);
CREATE INDEX provtem_pago ON zep.provtem USING btree (tcoreiden, tclave, timporcr);
CREATE INDEX provtem_prov ON zep.provtem USING btree (succve, uopcve, tprovcls, tprovnum);
CREATE INDEX provtem_solicitud ON zep.provtem USING btree (tprovnum, tsuccveorig, tuopcverig);
CREATE INDEX qvtvalores_i1 ON zep.qvtvalores USING btree (fijo);
CREATE INDEX radicacion_fecha ON zep.radicacion USING btree (succve, fecrad);
CREATE INDEX remisionfacturada_folio ON zep.remisionfacturada USING btree (rfnumser, rffoliofact);
CREATE INDEX sucesoscrs_fecha ON zep.sucesoscrs USING btree (succve, uopcve, fechaevento);
CREATE INDEX tavorin_prov ON zep.tavorin USING btree (provcls, provnum);
CREATE INDEX vucrcancelados_cr ON zep.vucrcancelados USING btree (succve, uopcve, crprovrfc, hiscrnumcore);
CREATE INDEX vucrcancelados_fecha ON zep.vucrcancelados USING btree (hiscrfechacanc);
CREATE INDEX vucrcancelados_rfc ON zep.vucrcancelados USING btree (crprovrfc);
CREATE INDEX vw_catctekeld_uop ON zep.vw_catctekeld USING btree (succve, uopcve, numalm);
CREATE INDEX vw_rpt_cxcmensual_almacen ON zep.vw_rpt_cxcmensual USING btree (numalm_v02, pivotfecha_v02);
CREATE INDEX vw_rpt_cxcmensual_fecha ON zep.vw_rpt_cxcmensual USING btree (succve_v02, uopcve_v02, pivotfecha_v02);
CREATE INDEX vwmovcxc_fecha ON zep.vwmovcxc USING btree (succve_v03, uopcve_v03, fechamov_v03);
CREATE INDEX comprometido_contrato ON zozidizer3.comprometido USING btree (ayocecopre, num_cont);
CREATE INDEX zavod_foliodef ON zozidizer3.zavod USING btree (cgfoliodef, cgayo);
CREATE INDEX zavod_recibo ON zozidizer3.zavod USING btree (succve, unicve, cgrecserie, cgrecnumero);
CREATE TRIGGER core1_suma_del AFTER DELETE ON zep.core1 REFERENCING OLD TABLE AS core1_vieja FOR EACH STATEMENT EXECUTE FUNCTION zep.core1_suma();
CREATE TRIGGER core1_suma_ins AFTER INSERT ON zep.core1 REFERENCING NEW TABLE AS core1_nueva FOR EACH STATEMENT EXECUTE FUNCTION zep.core1_suma();
CREATE TRIGGER core1_suma_upd AFTER UPDATE ON zep.core1 REFERENCING OLD TABLE AS core1_vieja NEW TABLE AS core1_nueva FOR EACH STATEMENT EXECUTE FUNCTION zep.core1_suma();
CREATE TRIGGER fact1_cxc AFTER UPDATE OF emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cantidad, puni, ivalin, tasaieps, ivaieps ON zep.fact1 FOR EACH ROW WHEN (((old.tipdoc = ANY (ARRAY[(1)::numeric, (3)::numeric, (4)::numeric])) OR (new.tipdoc = ANY (ARRAY[(1)::numeric, (3)::numeric, (4)::numeric])))) EXECUTE FUNCTION zep.fact_cxc_line();
CREATE TRIGGER fact1_cxc_del AFTER DELETE ON zep.fact1 REFERENCING OLD TABLE AS fact1_old FOR EACH STATEMENT EXECUTE FUNCTION zep.fact_cxc_old();
CREATE TRIGGER fact1_cxc_ins AFTER INSERT ON zep.fact1 REFERENCING NEW TABLE AS fact1_new FOR EACH STATEMENT EXECUTE FUNCTION zep.fact_cxc_new();
CREATE TRIGGER fact1_total AFTER UPDATE OF emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cantidad, puni, ivalin, tasaieps, ivaieps ON zep.fact1 FOR EACH ROW WHEN (((old.emfc IS DISTINCT FROM new.emfc) OR (old.scfc IS DISTINCT FROM new.scfc) OR (old.alfc IS DISTINCT FROM new.alfc) OR (old.numser IS DISTINCT FROM new.numser) OR (old.numfact IS DISTINCT FROM new.numfact) OR (old.tipcte IS DISTINCT FROM new.tipcte) OR (old.tipdoc IS DISTINCT FROM new.tipdoc) OR (old.cantidad IS DISTINCT FROM new.cantidad) OR (old.puni IS DISTINCT FROM new.puni) OR (old.ivalin IS DISTINCT FROM new.ivalin) OR (old.tasaieps IS DISTINCT FROM new.tasaieps) OR (old.ivaieps IS DISTINCT FROM new.ivaieps))) EXECUTE FUNCTION zep.fact_total_forget();
CREATE TRIGGER fact1_total_del AFTER DELETE ON zep.fact1 REFERENCING OLD TABLE AS fact1_old FOR EACH STATEMENT EXECUTE FUNCTION zep.fact_total_forget_old();
CREATE TRIGGER fact1_total_ins AFTER INSERT ON zep.fact1 REFERENCING NEW TABLE AS fact1_new FOR EACH STATEMENT EXECUTE FUNCTION zep.fact_total_forget_new();
CREATE TRIGGER fact_anio_ins BEFORE INSERT ON zep.fact FOR EACH ROW EXECUTE FUNCTION zep.fact_anio();
CREATE TRIGGER fact_anio_upd BEFORE UPDATE OF fecfact, aniofact ON zep.fact FOR EACH ROW EXECUTE FUNCTION zep.fact_anio();
CREATE TRIGGER fact_cxc_ins BEFORE INSERT ON zep.fact FOR EACH ROW EXECUTE FUNCTION zep.fact_cxc_head();
CREATE TRIGGER fact_cxc_terms BEFORE UPDATE OF desctofact, retban, factreten ON zep.fact FOR EACH ROW WHEN (((new.desctofact IS DISTINCT FROM old.desctofact) OR (new.retban IS DISTINCT FROM old.retban) OR (new.factreten IS DISTINCT FROM old.factreten))) EXECUTE FUNCTION zep.fact_cxc_head();
CREATE TRIGGER fact_total_terms BEFORE UPDATE OF desctofact, retban, factreten ON zep.fact FOR EACH ROW WHEN (((NOT (new.totaldocto IS DISTINCT FROM old.totaldocto)) AND (new.totaldocto IS NOT NULL) AND ((new.desctofact IS DISTINCT FROM old.desctofact) OR (new.retban IS DISTINCT FROM old.retban) OR (new.factreten IS DISTINCT FROM old.factreten)))) EXECUTE FUNCTION zep.fact_total_terms();
CREATE TRIGGER provhueco_del AFTER DELETE ON zep.prov REFERENCING OLD TABLE AS prov_vieja FOR EACH STATEMENT EXECUTE FUNCTION zep.provhueco_del();
CREATE TRIGGER provhueco_ins AFTER INSERT ON zep.prov REFERENCING NEW TABLE AS prov_nueva FOR EACH STATEMENT EXECUTE FUNCTION zep.provhueco_ins();
CREATE TRIGGER provhueco_upd AFTER UPDATE ON zep.prov REFERENCING OLD TABLE AS prov_vieja NEW TABLE AS prov_nueva FOR EACH STATEMENT EXECUTE FUNCTION zep.provhueco_upd();
ALTER TABLE ONLY zep.bkcuentabancaria
    ADD CONSTRAINT bkcuentabancaria_fk1 FOREIGN KEY (bnumban) REFERENCES zep.bcbanco(bnumban);
ALTER TABLE ONLY zep.dispersion1
    ADD CONSTRAINT dispersion1_fk1 FOREIGN KEY (succve, uopcve, foldis, ayodis, fecha_solpago) REFERENCES zep.dispersion(succve, uopcve, foldis, ayodis, fecha_solpago);
ALTER TABLE ONLY zep.firmsol1
    ADD CONSTRAINT firmsol1_fk1 FOREIGN KEY (succve, uopcve, consfirma) REFERENCES zep.firmsol(succve, uopcve, consfirma);
ALTER TABLE ONLY zep.qvtdia1
    ADD CONSTRAINT qvtdia1_fk1 FOREIGN KEY (sucursal, fecha) REFERENCES zep.qvtdia(sucursal, fecha);
ALTER TABLE ONLY zep.qvtdoc1
    ADD CONSTRAINT qvtdoc1_fk1 FOREIGN KEY (docnum) REFERENCES zep.qvtdoc(docnum);
ALTER TABLE ONLY zep.qvtdoc2
    ADD CONSTRAINT qvtdoc2_fk1 FOREIGN KEY (docnum, linea) REFERENCES zep.qvtdoc1(docnum, linea);
ALTER TABLE ONLY zep.qvthijo
    ADD CONSTRAINT qvthijo_fk1 FOREIGN KEY (cve) REFERENCES zep.qvtpadre(cve);
ALTER TABLE ONLY zep.radicacion1
    ADD CONSTRAINT radicacion1_fk1 FOREIGN KEY (succve, uopcve, folrad, ayorad) REFERENCES zep.radicacion(succve, uopcve, folrad, ayorad);
GRANT CONNECT,TEMPORARY ON DATABASE zepfix TO zepfixclerk;
GRANT USAGE ON SCHEMA catalogos TO zepfixclerk;
GRANT USAGE ON SCHEMA cfd TO zepfixclerk;
GRANT USAGE ON SCHEMA finanzas TO zepfixclerk;
GRANT USAGE ON SCHEMA keld2009 TO zepfixclerk;
GRANT USAGE ON SCHEMA keld2015 TO zepfixclerk;
GRANT USAGE ON SCHEMA plonda TO zepfixclerk;
GRANT USAGE ON SCHEMA rec_hum TO zepfixclerk;
GRANT USAGE ON SCHEMA zep TO zepfixclerk;
GRANT USAGE ON SCHEMA zozidizer3 TO zepfixclerk;
GRANT ALL ON FUNCTION zep.core1_suma() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.core1_suma_pon(p_anio numeric, p_corestat character, p_coreiden character, p_emprempr numeric, p_emprsuc numeric, p_provcls numeric, p_periodo numeric, p_coreflujo numeric, p_neto numeric, p_paga numeric, p_publicado numeric, p_nafin numeric, p_papel numeric, p_filas numeric) TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_anio() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_cxc_head() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_cxc_line() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_cxc_new() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_cxc_old() TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.fact TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_cxc_total(f zep.fact) TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_total_forget() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_total_forget_new() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_total_forget_old() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.fact_total_terms() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.provhueco_clases(p_clases numeric[]) TO zepfixclerk;
GRANT ALL ON FUNCTION zep.provhueco_del() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.provhueco_ins() TO zepfixclerk;
GRANT ALL ON FUNCTION zep.provhueco_upd() TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.areas TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.canal TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.estado TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.localidad TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.municipio TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.partida TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.programa TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.proveedor TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.provserv TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.subprograma TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.v_capitul TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE catalogos.v_partida TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE cfd.cfdi TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE keld2009.facturas TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE keld2009.zepfacturas_view TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE keld2015.remision_factzep TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE keld2015.remision_factzep1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE plonda.empleado_view TO zepfixclerk;
GRANT SELECT ON TABLE public.dual TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE rec_hum.personallaboral TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.ajuste TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.ajuste1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.areas TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.banfa TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bcalmacenes TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bcbanco TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bcsucursales TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bcuoperativas TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bkconceptosdepositos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bkcuentabancaria TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bktemfact TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bktemrec TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bktransf TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bktransf1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.bkvunicatmp TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.c_cveprodserv TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.c_cveunidad TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.c_formapago TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.c_metodopago TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.c_usocfdi TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.capdisponible TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.caracteresbuscarem TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.caracteresno TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.carga TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.carga1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.catbanext TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.catconceptos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.catemp TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.clientedivermask TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.clientedivermask1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.concentracion TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.concentraciontmp TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.concepfac TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.concepto TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.consulta_penalizacion TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.contrar1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.contratos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.contratos1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.control TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.control1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.control2 TO zepfixclerk;
GRANT SELECT ON TABLE zep.controlsistema TO zepfixclerk;
GRANT SELECT ON TABLE zep.controlsistemaver TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.core TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.core1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.core1suma TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.cpconceptos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.cpfiscales TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.cpproveedores TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.crfolios TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.cxcmov TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.datos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.diasdescanso TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.difmenu TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.dispersion TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.dispersion1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.dispersiontmp TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.dispersiontmp1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.docfisc TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.docfisctmp TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.empleados TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.empre TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.empre1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.empre2 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.empre3 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.estados TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facban TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facban1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facboni TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facint TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.fact1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.fact2 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.factcxc TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facttmp TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facttmp1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facttmpconsec TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facturacion TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.facturacionkeld TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.feflujo TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.feflujo1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.feflujovirt TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.feflujovirt1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.ffacturas TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.ffacturas1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.ffacturasieps TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.ffacturasiepsdet TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.firmasareas TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.firmastesoreria TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.firmsol TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.firmsol1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.folios TO zepfixclerk;
GRANT SELECT,INSERT ON TABLE zep.logsystem TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.macatconcepto TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.maiz TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.maiz1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.mconceptos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.motcan TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.municipios TO zepfixclerk;
GRANT SELECT ON TABLE zep.opciones TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.partida2 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.pase151 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.pasecfdipago TO zepfixclerk;
GRANT SELECT ON TABLE zep.perfiles TO zepfixclerk;
GRANT SELECT ON TABLE zep.perfiles1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.periodo TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.periodos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.personas TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.prov TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.provhueco TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.provserv TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.provtem TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.puestos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtbench TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtdia TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtdia1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtdoc TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtdoc1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtdoc2 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtdoc3 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtfolio TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvthijo TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtpadre TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.qvtvalores TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.radicacion TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.radicacion1 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.remisionfacturada TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.sap TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.sucesoscrs TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.tavorin TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.tblprov TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.temban TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.temban2 TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.temcheq TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.temcondis1 TO zepfixclerk;
GRANT SELECT ON TABLE zep.usuario1 TO zepfixclerk;
GRANT SELECT(usucta) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(usunom) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(percve) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(ususuc) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(usuuni) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(usualm) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(usuexped) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(usufecalta) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(usuarea) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT(usupassw) ON TABLE zep.usuarios TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.v_detcondis TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.v_disimportesperiodo TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.v_foliosdis TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.ventautem TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.vucrcancelados TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.vw_alm_vosk TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.vw_catctekeld TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.vw_sucursal_vosk TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.vw_facturacion TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.vw_rpt_cxcmensual TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.vw_uo_vosk TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zep.vwmovcxc TO zepfixclerk;
GRANT SELECT ON TABLE zep.zepbd TO zepfixclerk;
GRANT SELECT ON TABLE zep.zepdefinicion TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.adepre TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.cegapmovtos TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.comprometido TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.comprometidomov TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.empleadoconsolidado TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.folio TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.folioscegapnacional TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.v_cecopre_total TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.v_ejercido TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.v_modificado TO zepfixclerk;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE zozidizer3.zavod TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA catalogos GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA catalogos GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA catalogos GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA cfd GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA cfd GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA cfd GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA finanzas GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA finanzas GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA finanzas GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA keld2009 GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA keld2009 GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA keld2009 GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA keld2015 GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA keld2015 GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA keld2015 GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA plonda GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA plonda GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA plonda GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA rec_hum GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA rec_hum GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA rec_hum GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA zep GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA zep GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA zep GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA zozidizer3 GRANT ALL ON SEQUENCES  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA zozidizer3 GRANT ALL ON FUNCTIONS  TO zepfixclerk;
ALTER DEFAULT PRIVILEGES FOR ROLE zepfixowner IN SCHEMA zozidizer3 GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO zepfixclerk;
