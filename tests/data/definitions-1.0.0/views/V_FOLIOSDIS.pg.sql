-- The numbers given to the branches' requests for funds: each request's
-- folio and its unique folio, so that the highest of the column is at least
-- every number already drawn from the series (request folios and unique
-- folios come from the same one).
CREATE VIEW ZEP.V_FOLIOSDIS AS
SELECT CASE WHEN COALESCE(foldis2, 0) > foldis THEN foldis2 ELSE foldis END AS foliounicodis2,
       foldis AS foliounicodis
FROM ZEP.DISPERSION
