-- The movements of a branch's unit by day: the resources dispersed to it
-- (kind 1, the request lines summed by budget chapter) and the deposits it
-- concentrated at head office (kind 2, summed by deposit concept).
CREATE VIEW ZEP.V_DETCONDIS AS
SELECT 1 AS tipo, SUM(importetotal) AS importe, capitul AS concepto, fecha_solpago AS fecha,
       CAST(EXTRACT(YEAR FROM fecha_solpago) AS integer) AS ayo, SucCve AS succve, UopCve AS uopcve
FROM ZEP.DISPERSION1
GROUP BY SucCve, UopCve, fecha_solpago, capitul
UNION ALL
SELECT 2 AS tipo, SUM(importecon) AS importe, concepcon AS concepto, fechacon AS fecha,
       CAST(EXTRACT(YEAR FROM fechacon) AS integer) AS ayo, SucCve AS succve, UopCve AS uopcve
FROM ZEP.CONCENTRACION
WHERE fechacon IS NOT NULL
GROUP BY SucCve, UopCve, fechacon, concepcon
