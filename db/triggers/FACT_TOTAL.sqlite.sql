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
