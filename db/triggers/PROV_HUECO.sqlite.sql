-- The numbers missing from the suppliers' catalog (PROVHUECO), kept as each
-- supplier is written: a supplier added splits the range it falls in (the
-- first of its class makes the class's two ranges), one taken away joins the
-- ranges on either side of it (the last of its class takes its class's
-- ranges away), one that changes its class or number is both.
CREATE TRIGGER ZEP.PROVHUECO_INS AFTER INSERT ON PROV
BEGIN
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT provcls, desde, NEW.provnum FROM PROVHUECO
     WHERE provcls = NEW.provcls AND desde < NEW.provnum AND hasta > NEW.provnum AND NEW.provnum > desde + 1;
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT provcls, NEW.provnum, hasta FROM PROVHUECO
     WHERE provcls = NEW.provcls AND desde < NEW.provnum AND hasta > NEW.provnum AND hasta > NEW.provnum + 1;
  DELETE FROM PROVHUECO WHERE provcls = NEW.provcls AND desde < NEW.provnum AND hasta > NEW.provnum;
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT NEW.provcls, -1000000, NEW.provnum
     WHERE NEW.provnum > -999999
       AND NOT EXISTS (SELECT 1 FROM PROV WHERE provcls = NEW.provcls AND provnum <> NEW.provnum);
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT NEW.provcls, NEW.provnum, 1000000
     WHERE NEW.provnum < 999999
       AND NOT EXISTS (SELECT 1 FROM PROV WHERE provcls = NEW.provcls AND provnum <> NEW.provnum);
END;
CREATE TRIGGER ZEP.PROVHUECO_DEL AFTER DELETE ON PROV
BEGIN
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT OLD.provcls,
           COALESCE((SELECT MIN(desde) FROM PROVHUECO WHERE provcls = OLD.provcls AND hasta = OLD.provnum),
                    OLD.provnum - 1),
           COALESCE((SELECT MAX(hasta) FROM PROVHUECO WHERE provcls = OLD.provcls AND desde = OLD.provnum),
                    OLD.provnum + 1)
     WHERE EXISTS (SELECT 1 FROM PROV WHERE provcls = OLD.provcls);
  DELETE FROM PROVHUECO WHERE provcls = OLD.provcls AND (hasta = OLD.provnum OR desde = OLD.provnum);
  DELETE FROM PROVHUECO WHERE provcls = OLD.provcls AND NOT EXISTS (SELECT 1 FROM PROV WHERE provcls = OLD.provcls);
END;
CREATE TRIGGER ZEP.PROVHUECO_UPD AFTER UPDATE OF provcls, provnum ON PROV
  WHEN OLD.provcls IS NOT NEW.provcls OR OLD.provnum IS NOT NEW.provnum
BEGIN
  -- taken away from its old place
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT OLD.provcls,
           COALESCE((SELECT MIN(desde) FROM PROVHUECO WHERE provcls = OLD.provcls AND hasta = OLD.provnum),
                    OLD.provnum - 1),
           COALESCE((SELECT MAX(hasta) FROM PROVHUECO WHERE provcls = OLD.provcls AND desde = OLD.provnum),
                    OLD.provnum + 1)
     WHERE EXISTS (SELECT 1 FROM PROV WHERE provcls = OLD.provcls);
  DELETE FROM PROVHUECO WHERE provcls = OLD.provcls AND (hasta = OLD.provnum OR desde = OLD.provnum);
  DELETE FROM PROVHUECO WHERE provcls = OLD.provcls AND NOT EXISTS (SELECT 1 FROM PROV WHERE provcls = OLD.provcls);
  -- put in its new one
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT provcls, desde, NEW.provnum FROM PROVHUECO
     WHERE provcls = NEW.provcls AND desde < NEW.provnum AND hasta > NEW.provnum AND NEW.provnum > desde + 1;
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT provcls, NEW.provnum, hasta FROM PROVHUECO
     WHERE provcls = NEW.provcls AND desde < NEW.provnum AND hasta > NEW.provnum AND hasta > NEW.provnum + 1;
  DELETE FROM PROVHUECO WHERE provcls = NEW.provcls AND desde < NEW.provnum AND hasta > NEW.provnum;
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT NEW.provcls, -1000000, NEW.provnum
     WHERE NEW.provnum > -999999
       AND NOT EXISTS (SELECT 1 FROM PROV WHERE provcls = NEW.provcls AND provnum <> NEW.provnum);
  INSERT INTO PROVHUECO (provcls, desde, hasta)
    SELECT NEW.provcls, NEW.provnum, 1000000
     WHERE NEW.provnum < 999999
       AND NOT EXISTS (SELECT 1 FROM PROV WHERE provcls = NEW.provcls AND provnum <> NEW.provnum);
END;
-- The ranges of the suppliers already in the catalog.
DELETE FROM ZEP.PROVHUECO;
INSERT INTO ZEP.PROVHUECO (provcls, desde, hasta)
  SELECT provcls, desde, hasta
    FROM (SELECT provcls, LAG(provnum, 1, -1000000) OVER (PARTITION BY provcls ORDER BY provnum) AS desde,
                 provnum AS hasta
            FROM ZEP.PROV
          UNION ALL
          SELECT provcls, MAX(provnum), 1000000 FROM ZEP.PROV GROUP BY provcls) R
   WHERE hasta > desde + 1;
