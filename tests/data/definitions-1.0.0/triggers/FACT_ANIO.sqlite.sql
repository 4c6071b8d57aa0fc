-- The year of a document's date (FACT.AnioFact), kept as the document is
-- written and whenever its date changes (dates are stored as ISO text).
CREATE TRIGGER ZEP.FACT_ANIO_INS AFTER INSERT ON FACT
BEGIN
  UPDATE FACT SET AnioFact = CAST(SUBSTR(NEW.fecfact, 1, 4) AS INTEGER) WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER ZEP.FACT_ANIO_UPD AFTER UPDATE OF fecfact, AnioFact ON FACT
  WHEN NEW.AnioFact IS NOT CAST(SUBSTR(NEW.fecfact, 1, 4) AS INTEGER)
BEGIN
  UPDATE FACT SET AnioFact = CAST(SUBSTR(NEW.fecfact, 1, 4) AS INTEGER) WHERE rowid = NEW.rowid;
END;
