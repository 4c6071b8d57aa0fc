CREATE VIEW ZEP.V_FOLIOSDIS AS
SELECT CASE WHEN COALESCE(foldis2, 0) > foldis THEN foldis2 ELSE foldis END AS foliounicodis2,
       foldis AS foliounicodis
FROM ZEP.DISPERSION
