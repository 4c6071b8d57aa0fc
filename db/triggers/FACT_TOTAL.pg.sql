CREATE FUNCTION ZEP.fact_total_forget() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    UPDATE ZEP.FACT SET TotalDocto = NULL
     WHERE emfc = OLD.emfc AND scfc = OLD.scfc AND alfc = OLD.alfc AND numser = OLD.numser
       AND numfact = OLD.numfact AND tipcte = OLD.tipcte AND tipdoc = OLD.tipdoc AND TotalDocto IS NOT NULL;
  END IF;
  IF TG_OP IN ('UPDATE', 'INSERT') THEN
    UPDATE ZEP.FACT SET TotalDocto = NULL
     WHERE emfc = NEW.emfc AND scfc = NEW.scfc AND alfc = NEW.alfc AND numser = NEW.numser
       AND numfact = NEW.numfact AND tipcte = NEW.tipcte AND tipdoc = NEW.tipdoc AND TotalDocto IS NOT NULL;
  END IF;
  RETURN NULL;
END $$;
CREATE TRIGGER fact1_total AFTER INSERT OR DELETE
  OR UPDATE OF emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cantidad, puni, ivalin, TasaIeps, IvaIeps
  ON ZEP.FACT1 FOR EACH ROW EXECUTE FUNCTION ZEP.fact_total_forget();
CREATE FUNCTION ZEP.fact_total_terms() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.TotalDocto := NULL;
  RETURN NEW;
END $$;
CREATE TRIGGER fact_total_terms BEFORE UPDATE OF DesctoFact, retban, factreten ON ZEP.FACT FOR EACH ROW
  WHEN (NEW.TotalDocto IS NOT DISTINCT FROM OLD.TotalDocto AND NEW.TotalDocto IS NOT NULL
        AND (NEW.DesctoFact IS DISTINCT FROM OLD.DesctoFact OR NEW.retban IS DISTINCT FROM OLD.retban
             OR NEW.factreten IS DISTINCT FROM OLD.factreten))
  EXECUTE FUNCTION ZEP.fact_total_terms();
