CREATE TRIGGER ZEP.FACT1_TOTAL_INS AFTER INSERT ON FACT1
BEGIN
  UPDATE FACT SET TotalDocto = NULL
   WHERE emfc = NEW.emfc AND scfc = NEW.scfc AND alfc = NEW.alfc AND numser = NEW.numser
     AND numfact = NEW.numfact AND tipcte = NEW.tipcte AND tipdoc = NEW.tipdoc AND TotalDocto IS NOT NULL;
END;
CREATE TRIGGER ZEP.FACT1_TOTAL_DEL AFTER DELETE ON FACT1
BEGIN
  UPDATE FACT SET TotalDocto = NULL
   WHERE emfc = OLD.emfc AND scfc = OLD.scfc AND alfc = OLD.alfc AND numser = OLD.numser
     AND numfact = OLD.numfact AND tipcte = OLD.tipcte AND tipdoc = OLD.tipdoc AND TotalDocto IS NOT NULL;
END;
CREATE TRIGGER ZEP.FACT1_TOTAL_UPD
AFTER UPDATE OF emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cantidad, puni, ivalin, TasaIeps, IvaIeps ON FACT1
WHEN OLD.emfc IS NOT NEW.emfc OR OLD.scfc IS NOT NEW.scfc OR OLD.alfc IS NOT NEW.alfc OR OLD.numser IS NOT NEW.numser
  OR OLD.numfact IS NOT NEW.numfact OR OLD.tipcte IS NOT NEW.tipcte OR OLD.tipdoc IS NOT NEW.tipdoc
  OR OLD.cantidad IS NOT NEW.cantidad OR OLD.puni IS NOT NEW.puni OR OLD.ivalin IS NOT NEW.ivalin
  OR OLD.TasaIeps IS NOT NEW.TasaIeps OR OLD.IvaIeps IS NOT NEW.IvaIeps
BEGIN
  UPDATE FACT SET TotalDocto = NULL
   WHERE emfc = OLD.emfc AND scfc = OLD.scfc AND alfc = OLD.alfc AND numser = OLD.numser
     AND numfact = OLD.numfact AND tipcte = OLD.tipcte AND tipdoc = OLD.tipdoc AND TotalDocto IS NOT NULL;
  UPDATE FACT SET TotalDocto = NULL
   WHERE emfc = NEW.emfc AND scfc = NEW.scfc AND alfc = NEW.alfc AND numser = NEW.numser
     AND numfact = NEW.numfact AND tipcte = NEW.tipcte AND tipdoc = NEW.tipdoc AND TotalDocto IS NOT NULL;
END;
CREATE TRIGGER ZEP.FACT_TOTAL_TERMS AFTER UPDATE OF DesctoFact, retban, factreten ON FACT
WHEN NEW.TotalDocto IS OLD.TotalDocto AND NEW.TotalDocto IS NOT NULL
  AND (NEW.DesctoFact IS NOT OLD.DesctoFact OR NEW.retban IS NOT OLD.retban OR NEW.factreten IS NOT OLD.factreten)
BEGIN
  UPDATE FACT SET TotalDocto = NULL
   WHERE emfc = NEW.emfc AND scfc = NEW.scfc AND alfc = NEW.alfc AND numser = NEW.numser
     AND numfact = NEW.numfact AND tipcte = NEW.tipcte AND tipdoc = NEW.tipdoc;
END;
