-- A document's stored total is forgotten (NULL) when its lines change. Lines
-- inserted or deleted are handled once per statement, over the documents the
-- statement touched, so that a statement writing many lines updates each
-- document once, through one join, whatever the planner knows of the tables.
-- A changed line touches its header only when what the total is made of
-- changes. The wait for a header another program holds is the line's
-- statement's own wait, in its place in the server's queue: the clerk's wait
-- window stands beside it, and the server's deadlock detector ends it where
-- two programs wait on each other.
CREATE FUNCTION ZEP.fact_total_forget_new() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE ZEP.FACT F SET TotalDocto = NULL
    FROM (SELECT DISTINCT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_new) N
   WHERE F.emfc = N.emfc AND F.scfc = N.scfc AND F.alfc = N.alfc AND F.numser = N.numser
     AND F.numfact = N.numfact AND F.tipcte = N.tipcte AND F.tipdoc = N.tipdoc AND F.TotalDocto IS NOT NULL;
  RETURN NULL;
END $$;
CREATE FUNCTION ZEP.fact_total_forget_old() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE ZEP.FACT F SET TotalDocto = NULL
    FROM (SELECT DISTINCT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_old) O
   WHERE F.emfc = O.emfc AND F.scfc = O.scfc AND F.alfc = O.alfc AND F.numser = O.numser
     AND F.numfact = O.numfact AND F.tipcte = O.tipcte AND F.tipdoc = O.tipdoc AND F.TotalDocto IS NOT NULL;
  RETURN NULL;
END $$;
-- A changed line: its document before and after the change.
CREATE FUNCTION ZEP.fact_total_forget() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE ZEP.FACT SET TotalDocto = NULL
   WHERE emfc = OLD.emfc AND scfc = OLD.scfc AND alfc = OLD.alfc AND numser = OLD.numser
     AND numfact = OLD.numfact AND tipcte = OLD.tipcte AND tipdoc = OLD.tipdoc AND TotalDocto IS NOT NULL;
  UPDATE ZEP.FACT SET TotalDocto = NULL
   WHERE emfc = NEW.emfc AND scfc = NEW.scfc AND alfc = NEW.alfc AND numser = NEW.numser
     AND numfact = NEW.numfact AND tipcte = NEW.tipcte AND tipdoc = NEW.tipdoc AND TotalDocto IS NOT NULL;
  RETURN NULL;
END $$;
CREATE TRIGGER fact1_total_ins AFTER INSERT ON ZEP.FACT1 REFERENCING NEW TABLE AS fact1_new
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.fact_total_forget_new();
CREATE TRIGGER fact1_total_del AFTER DELETE ON ZEP.FACT1 REFERENCING OLD TABLE AS fact1_old
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.fact_total_forget_old();
CREATE TRIGGER fact1_total
  AFTER UPDATE OF emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cantidad, puni, ivalin, TasaIeps, IvaIeps
  ON ZEP.FACT1 FOR EACH ROW
  WHEN (OLD.emfc IS DISTINCT FROM NEW.emfc OR OLD.scfc IS DISTINCT FROM NEW.scfc OR OLD.alfc IS DISTINCT FROM NEW.alfc
        OR OLD.numser IS DISTINCT FROM NEW.numser OR OLD.numfact IS DISTINCT FROM NEW.numfact
        OR OLD.tipcte IS DISTINCT FROM NEW.tipcte OR OLD.tipdoc IS DISTINCT FROM NEW.tipdoc
        OR OLD.cantidad IS DISTINCT FROM NEW.cantidad OR OLD.puni IS DISTINCT FROM NEW.puni
        OR OLD.ivalin IS DISTINCT FROM NEW.ivalin OR OLD.TasaIeps IS DISTINCT FROM NEW.TasaIeps
        OR OLD.IvaIeps IS DISTINCT FROM NEW.IvaIeps)
  EXECUTE FUNCTION ZEP.fact_total_forget();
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
