-- The year of a document's date (FACT.AnioFact), kept as the document is
-- written and whenever its date changes.
CREATE FUNCTION ZEP.fact_anio() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.AnioFact := CAST(EXTRACT(YEAR FROM NEW.fecfact) AS integer);
  RETURN NEW;
END $$;
CREATE TRIGGER fact_anio_ins BEFORE INSERT ON ZEP.FACT FOR EACH ROW EXECUTE FUNCTION ZEP.fact_anio();
CREATE TRIGGER fact_anio_upd BEFORE UPDATE OF fecfact, AnioFact ON ZEP.FACT FOR EACH ROW EXECUTE FUNCTION ZEP.fact_anio();
