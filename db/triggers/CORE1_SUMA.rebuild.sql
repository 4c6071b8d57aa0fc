-- The weeks' sums worked out again from the contra-recibos, one row per
-- group, as the triggers would have kept them (amounts to the cent): what
-- `zepdb upgrade` runs, on either engine, when it makes these triggers anew.
DELETE FROM ZEP.CORE1SUMA;
INSERT INTO ZEP.CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
                           neto, paga, publicado, nafin, papel, filas)
SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
       ROUND(SUM(COALESCE(coreimtot, 0)) * 100) / 100,
       ROUND(SUM(CASE WHEN corepaga = 'S' THEN COALESCE(coreimtot, 0) ELSE 0 END) * 100) / 100,
       ROUND(SUM(CASE WHEN coreselec = 1 THEN COALESCE(coreimtot, 0) ELSE 0 END) * 100) / 100,
       ROUND(SUM(CASE WHEN corepaga = 'S' AND COALESCE(coreiva, 0) = 0 THEN COALESCE(coreimtot, 0) ELSE 0 END) * 100) / 100,
       ROUND(SUM(CASE WHEN corepapel = 'S' THEN COALESCE(coreimtot, 0) ELSE 0 END) * 100) / 100,
       COUNT(*)
  FROM ZEP.CORE1
 WHERE corestat IS NOT NULL AND coreiden IS NOT NULL AND coreflujo IS NOT NULL
 GROUP BY anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo;
