-- The payment selection's totals (CORE1SUMA), kept once per statement that
-- writes contra-recibos: the rows it wrote are added up per group, what they
-- held before taken off, and each group that changed takes the difference.
-- The group's row is taken only when no other unfinished work holds it
-- (SKIP LOCKED); held, the difference goes to a new row of the group, so a
-- contra-recibo is never kept waiting, nor two writers locked in each other,
-- by the totals. The group's writer takes each value with its own type, so
-- that the plans the server keeps for it in a session fit every grouping.
CREATE FUNCTION ZEP.core1_suma_pon(p_anio numeric, p_corestat char(1), p_coreiden char(1), p_emprempr numeric,
                                    p_emprsuc numeric, p_provcls numeric, p_periodo numeric, p_coreflujo numeric,
                                    p_neto numeric, p_paga numeric, p_publicado numeric, p_nafin numeric,
                                    p_papel numeric, p_filas numeric) RETURNS void LANGUAGE plpgsql AS $$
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
-- One grouping for each kind of statement, each over the transition tables
-- its kind has, written out so that the server keeps each one's plan. Each
-- row counts with its sign (the rows a statement wrote added, what they held
-- before taken off) and its total, each sum over the rows of its mark alone;
-- a group whose sums the statement leaves as they were is not written (an
-- update of the rows' other columns moves no sum).
CREATE FUNCTION ZEP.core1_suma() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  g record;
BEGIN
  IF TG_OP = 'INSERT' THEN
    FOR g IN
      SELECT * FROM (
        SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, SUM(m) AS neto,
               COALESCE(SUM(m) FILTER (WHERE corepaga = 'S'), 0) AS paga,
               COALESCE(SUM(m) FILTER (WHERE coreselec = 1), 0) AS publicado,
               COALESCE(SUM(m) FILTER (WHERE corepaga = 'S' AND COALESCE(coreiva, 0) = 0), 0) AS nafin,
               COALESCE(SUM(m) FILTER (WHERE corepapel = 'S'), 0) AS papel,
               SUM(s) AS filas
          FROM (SELECT 1 AS s, COALESCE(n.coreimtot, 0) AS m, n.anio, n.corestat, n.coreiden, n.emprempr, n.emprsuc,
                       n.provcls, n.periodo, n.coreflujo, n.corepaga, n.coreselec, n.coreiva, n.corepapel
                  FROM core1_nueva n) d
         WHERE corestat IS NOT NULL AND coreiden IS NOT NULL AND coreflujo IS NOT NULL
         GROUP BY anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo) t
       WHERE neto <> 0 OR paga <> 0 OR publicado <> 0 OR nafin <> 0 OR papel <> 0 OR filas <> 0
    LOOP
      PERFORM ZEP.core1_suma_pon(g.anio, g.corestat, g.coreiden, g.emprempr, g.emprsuc, g.provcls, g.periodo,
                                 g.coreflujo, g.neto, g.paga, g.publicado, g.nafin, g.papel, g.filas);
    END LOOP;
  ELSIF TG_OP = 'DELETE' THEN
    FOR g IN
      SELECT * FROM (
        SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, SUM(m) AS neto,
               COALESCE(SUM(m) FILTER (WHERE corepaga = 'S'), 0) AS paga,
               COALESCE(SUM(m) FILTER (WHERE coreselec = 1), 0) AS publicado,
               COALESCE(SUM(m) FILTER (WHERE corepaga = 'S' AND COALESCE(coreiva, 0) = 0), 0) AS nafin,
               COALESCE(SUM(m) FILTER (WHERE corepapel = 'S'), 0) AS papel,
               SUM(s) AS filas
          FROM (SELECT -1 AS s, -COALESCE(o.coreimtot, 0) AS m, o.anio, o.corestat, o.coreiden, o.emprempr, o.emprsuc,
                       o.provcls, o.periodo, o.coreflujo, o.corepaga, o.coreselec, o.coreiva, o.corepapel
                  FROM core1_vieja o) d
         WHERE corestat IS NOT NULL AND coreiden IS NOT NULL AND coreflujo IS NOT NULL
         GROUP BY anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo) t
       WHERE neto <> 0 OR paga <> 0 OR publicado <> 0 OR nafin <> 0 OR papel <> 0 OR filas <> 0
    LOOP
      PERFORM ZEP.core1_suma_pon(g.anio, g.corestat, g.coreiden, g.emprempr, g.emprsuc, g.provcls, g.periodo,
                                 g.coreflujo, g.neto, g.paga, g.publicado, g.nafin, g.papel, g.filas);
    END LOOP;
  ELSE
    FOR g IN
      SELECT * FROM (
        SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, SUM(m) AS neto,
               COALESCE(SUM(m) FILTER (WHERE corepaga = 'S'), 0) AS paga,
               COALESCE(SUM(m) FILTER (WHERE coreselec = 1), 0) AS publicado,
               COALESCE(SUM(m) FILTER (WHERE corepaga = 'S' AND COALESCE(coreiva, 0) = 0), 0) AS nafin,
               COALESCE(SUM(m) FILTER (WHERE corepapel = 'S'), 0) AS papel,
               SUM(s) AS filas
          FROM (SELECT 1 AS s, COALESCE(n.coreimtot, 0) AS m, n.anio, n.corestat, n.coreiden, n.emprempr, n.emprsuc,
                       n.provcls, n.periodo, n.coreflujo, n.corepaga, n.coreselec, n.coreiva, n.corepapel
                  FROM core1_nueva n
                UNION ALL
                SELECT -1, -COALESCE(o.coreimtot, 0), o.anio, o.corestat, o.coreiden, o.emprempr, o.emprsuc,
                       o.provcls, o.periodo, o.coreflujo, o.corepaga, o.coreselec, o.coreiva, o.corepapel
                  FROM core1_vieja o) d
         WHERE corestat IS NOT NULL AND coreiden IS NOT NULL AND coreflujo IS NOT NULL
         GROUP BY anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo) t
       WHERE neto <> 0 OR paga <> 0 OR publicado <> 0 OR nafin <> 0 OR papel <> 0 OR filas <> 0
    LOOP
      PERFORM ZEP.core1_suma_pon(g.anio, g.corestat, g.coreiden, g.emprempr, g.emprsuc, g.provcls, g.periodo,
                                 g.coreflujo, g.neto, g.paga, g.publicado, g.nafin, g.papel, g.filas);
    END LOOP;
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER core1_suma_ins AFTER INSERT ON ZEP.CORE1 REFERENCING NEW TABLE AS core1_nueva
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.core1_suma();
CREATE TRIGGER core1_suma_upd AFTER UPDATE ON ZEP.CORE1 REFERENCING OLD TABLE AS core1_vieja NEW TABLE AS core1_nueva
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.core1_suma();
CREATE TRIGGER core1_suma_del AFTER DELETE ON ZEP.CORE1 REFERENCING OLD TABLE AS core1_vieja
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.core1_suma();
