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
-- its kind has, written out so that the server keeps each one's plan.
CREATE FUNCTION ZEP.core1_suma() RETURNS trigger LANGUAGE plpgsql AS $$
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
CREATE TRIGGER core1_suma_ins AFTER INSERT ON ZEP.CORE1 REFERENCING NEW TABLE AS core1_nueva
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.core1_suma();
CREATE TRIGGER core1_suma_upd AFTER UPDATE ON ZEP.CORE1 REFERENCING OLD TABLE AS core1_vieja NEW TABLE AS core1_nueva
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.core1_suma();
CREATE TRIGGER core1_suma_del AFTER DELETE ON ZEP.CORE1 REFERENCING OLD TABLE AS core1_vieja
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.core1_suma();
