-- A document's receivables total (FACT.TotalCxc), worked out as the
-- receivables panels work it out: each line's amount exact to four decimals
-- (quantity x price, halves away from zero), its discount, IEPS and VAT to the
-- cent (halves up), the freight withholding as 4 % of the subtotal to four
-- decimals, or the whole VAT for the iron withholding. Kept for the documents
-- the receivables panels total (types 1, 3 and 4; NULL on the others)
-- whenever a line, the header's discount or withholdings, or the header itself
-- is written; lines inserted or deleted are handled once per statement.
-- A line's trigger touches its header only when the total changes, so a line
-- written while another program holds a document whose total stays put (or
-- one of another type) does not wait for it; where the total does change, the
-- wait for a header another program holds is the line's statement's own
-- wait, in its place in the server's queue: the clerk's wait window stands
-- beside it, and the server's deadlock detector ends it where two programs
-- wait on each other.
--
-- Two programs writing lines of one document at once: the header is the
-- document's lock. Its total is worked out from the lines once its row is
-- held, from the lines as they stand then (the other program's committed),
-- never from what the statement read before it waited: the total's function
-- looks afresh at each call (VOLATILE), and the statements' triggers take
-- the headers first, then read the lines.
CREATE FUNCTION ZEP.fact_cxc_total(f ZEP.FACT) RETURNS numeric LANGUAGE sql VOLATILE AS $$
  SELECT s - dd + vv + ii - CASE WHEN f.retban = 1 THEN ROUND(s * 0.04, 4) WHEN f.factreten = 1 THEN vv ELSE 0 END
    FROM (SELECT COALESCE(SUM(a), 0) AS s, COALESCE(SUM(d), 0) AS dd, COALESCE(SUM(i), 0) AS ii,
                 COALESCE(SUM(v), 0) AS vv
            FROM (SELECT a, d, i, CASE WHEN rv <> 0 THEN FLOOR(ROUND((a - d + CASE WHEN vi = 1 THEN i ELSE 0 END) * rv, 4) * 100 + 0.5) / 100
                                  ELSE 0 END AS v
                    FROM (SELECT a, d, rv, vi, CASE WHEN ri <> 0 THEN FLOOR(ROUND((a - d) * ri, 4) * 100 + 0.5) / 100 ELSE 0 END AS i
                            FROM (SELECT a, FLOOR(ROUND(ROUND(a * COALESCE(f.DesctoFact, 0), 4) / 100, 4) * 100 + 0.5) / 100 AS d, rv, ri, vi
                                    FROM (SELECT ROUND(COALESCE(l.cantidad, 0) * COALESCE(l.puni, 0), 4) AS a,
                                                 COALESCE(l.ivalin, 0) AS rv, COALESCE(l.TasaIeps, 0) AS ri,
                                                 l.IvaIeps AS vi
                                            FROM ZEP.FACT1 l
                                           WHERE l.emfc = f.emfc AND l.scfc = f.scfc AND l.alfc = f.alfc AND l.numser = f.numser AND l.numfact = f.numfact AND l.tipcte = f.tipcte AND l.tipdoc = f.tipdoc) l0) l1) l2) l3) t
$$;
-- Lines inserted or deleted: the documents the statement touched whose total
-- it changes, their headers taken first (in key order), then worked out
-- together in one join (a statement writing many lines reads each of their
-- documents' lines once more, whatever the planner knows of the tables).
CREATE FUNCTION ZEP.fact_cxc_new() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM ZEP.FACT F
   WHERE (F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc) IN
         (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_new WHERE tipdoc IN (1, 3, 4))
     AND F.TotalCxc IS DISTINCT FROM ZEP.fact_cxc_total(F)
   ORDER BY F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc
     FOR UPDATE OF F;
  UPDATE ZEP.FACT F
     SET TotalCxc = T.s - T.dd + T.vv + T.ii
                    - CASE WHEN F.retban = 1 THEN ROUND(T.s * 0.04, 4) WHEN F.factreten = 1 THEN T.vv ELSE 0 END
    FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, COALESCE(SUM(a), 0) AS s, COALESCE(SUM(d), 0) AS dd, COALESCE(SUM(i), 0) AS ii,
                 COALESCE(SUM(v), 0) AS vv
            FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, d, i,
                         CASE WHEN rv <> 0 THEN FLOOR(ROUND((a - d + CASE WHEN vi = 1 THEN i ELSE 0 END) * rv, 4) * 100 + 0.5) / 100 ELSE 0 END AS v
                    FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, d, rv, vi,
                                 CASE WHEN ri <> 0 THEN FLOOR(ROUND((a - d) * ri, 4) * 100 + 0.5) / 100 ELSE 0 END AS i
                            FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, FLOOR(ROUND(ROUND(a * pc, 4) / 100, 4) * 100 + 0.5) / 100 AS d, rv, ri, vi
                                    FROM (SELECT N.emfc, N.scfc, N.alfc, N.numser, N.numfact, N.tipcte, N.tipdoc, ROUND(COALESCE(l.cantidad, 0) * COALESCE(l.puni, 0), 4) AS a,
                                                 COALESCE(h.DesctoFact, 0) AS pc, COALESCE(l.ivalin, 0) AS rv,
                                                 COALESCE(l.TasaIeps, 0) AS ri, l.IvaIeps AS vi
                                            FROM (SELECT DISTINCT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_new WHERE tipdoc IN (1, 3, 4)) N
                                            JOIN ZEP.FACT h ON h.emfc = N.emfc AND h.scfc = N.scfc AND h.alfc = N.alfc AND h.numser = N.numser AND h.numfact = N.numfact AND h.tipcte = N.tipcte AND h.tipdoc = N.tipdoc
                                            LEFT JOIN ZEP.FACT1 l ON l.emfc = N.emfc AND l.scfc = N.scfc AND l.alfc = N.alfc AND l.numser = N.numser AND l.numfact = N.numfact AND l.tipcte = N.tipcte AND l.tipdoc = N.tipdoc) l0) l1) l2) l3
           GROUP BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc) T
   WHERE F.emfc = T.emfc AND F.scfc = T.scfc AND F.alfc = T.alfc AND F.numser = T.numser AND F.numfact = T.numfact AND F.tipcte = T.tipcte AND F.tipdoc = T.tipdoc
     AND F.TotalCxc IS DISTINCT FROM T.s - T.dd + T.vv + T.ii
                    - CASE WHEN F.retban = 1 THEN ROUND(T.s * 0.04, 4) WHEN F.factreten = 1 THEN T.vv ELSE 0 END;
  RETURN NULL;
END $$;
CREATE FUNCTION ZEP.fact_cxc_old() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM ZEP.FACT F
   WHERE (F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc) IN
         (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_old WHERE tipdoc IN (1, 3, 4))
     AND F.TotalCxc IS DISTINCT FROM ZEP.fact_cxc_total(F)
   ORDER BY F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc
     FOR UPDATE OF F;
  UPDATE ZEP.FACT F
     SET TotalCxc = T.s - T.dd + T.vv + T.ii
                    - CASE WHEN F.retban = 1 THEN ROUND(T.s * 0.04, 4) WHEN F.factreten = 1 THEN T.vv ELSE 0 END
    FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, COALESCE(SUM(a), 0) AS s, COALESCE(SUM(d), 0) AS dd, COALESCE(SUM(i), 0) AS ii,
                 COALESCE(SUM(v), 0) AS vv
            FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, d, i,
                         CASE WHEN rv <> 0 THEN FLOOR(ROUND((a - d + CASE WHEN vi = 1 THEN i ELSE 0 END) * rv, 4) * 100 + 0.5) / 100 ELSE 0 END AS v
                    FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, d, rv, vi,
                                 CASE WHEN ri <> 0 THEN FLOOR(ROUND((a - d) * ri, 4) * 100 + 0.5) / 100 ELSE 0 END AS i
                            FROM (SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, a, FLOOR(ROUND(ROUND(a * pc, 4) / 100, 4) * 100 + 0.5) / 100 AS d, rv, ri, vi
                                    FROM (SELECT N.emfc, N.scfc, N.alfc, N.numser, N.numfact, N.tipcte, N.tipdoc, ROUND(COALESCE(l.cantidad, 0) * COALESCE(l.puni, 0), 4) AS a,
                                                 COALESCE(h.DesctoFact, 0) AS pc, COALESCE(l.ivalin, 0) AS rv,
                                                 COALESCE(l.TasaIeps, 0) AS ri, l.IvaIeps AS vi
                                            FROM (SELECT DISTINCT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM fact1_old WHERE tipdoc IN (1, 3, 4)) N
                                            JOIN ZEP.FACT h ON h.emfc = N.emfc AND h.scfc = N.scfc AND h.alfc = N.alfc AND h.numser = N.numser AND h.numfact = N.numfact AND h.tipcte = N.tipcte AND h.tipdoc = N.tipdoc
                                            LEFT JOIN ZEP.FACT1 l ON l.emfc = N.emfc AND l.scfc = N.scfc AND l.alfc = N.alfc AND l.numser = N.numser AND l.numfact = N.numfact AND l.tipcte = N.tipcte AND l.tipdoc = N.tipdoc) l0) l1) l2) l3
           GROUP BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc) T
   WHERE F.emfc = T.emfc AND F.scfc = T.scfc AND F.alfc = T.alfc AND F.numser = T.numser AND F.numfact = T.numfact AND F.tipcte = T.tipcte AND F.tipdoc = T.tipdoc
     AND F.TotalCxc IS DISTINCT FROM T.s - T.dd + T.vv + T.ii
                    - CASE WHEN F.retban = 1 THEN ROUND(T.s * 0.04, 4) WHEN F.factreten = 1 THEN T.vv ELSE 0 END;
  RETURN NULL;
END $$;
-- A changed line: its document before and after the change.
CREATE FUNCTION ZEP.fact_cxc_line() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE ZEP.FACT F SET TotalCxc = ZEP.fact_cxc_total(F)
   WHERE ((F.emfc = OLD.emfc AND F.scfc = OLD.scfc AND F.alfc = OLD.alfc AND F.numser = OLD.numser
          AND F.numfact = OLD.numfact AND F.tipcte = OLD.tipcte AND F.tipdoc = OLD.tipdoc)
          OR (F.emfc = NEW.emfc AND F.scfc = NEW.scfc AND F.alfc = NEW.alfc AND F.numser = NEW.numser
          AND F.numfact = NEW.numfact AND F.tipcte = NEW.tipcte AND F.tipdoc = NEW.tipdoc))
     AND F.tipdoc IN (1, 3, 4) AND F.TotalCxc IS DISTINCT FROM ZEP.fact_cxc_total(F);
  RETURN NULL;
END $$;
-- The header as it is written: its own terms with the lines it has.
CREATE FUNCTION ZEP.fact_cxc_head() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.TotalCxc := CASE WHEN NEW.tipdoc IN (1, 3, 4) THEN ZEP.fact_cxc_total(NEW) END;
  RETURN NEW;
END $$;
CREATE TRIGGER fact1_cxc_ins AFTER INSERT ON ZEP.FACT1 REFERENCING NEW TABLE AS fact1_new
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.fact_cxc_new();
CREATE TRIGGER fact1_cxc_del AFTER DELETE ON ZEP.FACT1 REFERENCING OLD TABLE AS fact1_old
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.fact_cxc_old();
CREATE TRIGGER fact1_cxc
  AFTER UPDATE OF emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cantidad, puni, ivalin, TasaIeps, IvaIeps
  ON ZEP.FACT1 FOR EACH ROW WHEN (OLD.tipdoc IN (1, 3, 4) OR NEW.tipdoc IN (1, 3, 4))
  EXECUTE FUNCTION ZEP.fact_cxc_line();
CREATE TRIGGER fact_cxc_ins BEFORE INSERT ON ZEP.FACT FOR EACH ROW EXECUTE FUNCTION ZEP.fact_cxc_head();
CREATE TRIGGER fact_cxc_terms BEFORE UPDATE OF DesctoFact, retban, factreten ON ZEP.FACT FOR EACH ROW
  WHEN (NEW.DesctoFact IS DISTINCT FROM OLD.DesctoFact OR NEW.retban IS DISTINCT FROM OLD.retban
        OR NEW.factreten IS DISTINCT FROM OLD.factreten)
  EXECUTE FUNCTION ZEP.fact_cxc_head();
