-- The numbers missing from the suppliers' catalog (PROVHUECO), worked out
-- again for each class of suppliers a statement wrote (an insert, a delete,
-- an update that changed a supplier's class or number), from the class's
-- suppliers as they stand. Two programs writing suppliers of one class at
-- once take the class's lock in turn (classes in order), and each reads the
-- class's suppliers and ranges once it holds it: the second sees what the
-- first committed, never the ranges as they were before it waited. The wait
-- for another program's unfinished write of the same class is the
-- supplier's statement's own wait, in its place in the server's queue: the
-- clerk's wait window stands beside it, and the server's deadlock detector
-- ends it where two programs wait on each other.
CREATE FUNCTION ZEP.provhueco_clases(p_clases numeric[]) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  c numeric;
BEGIN
  IF cardinality(p_clases) = 0 THEN
    RETURN;
  END IF;
  FOREACH c IN ARRAY ARRAY(SELECT DISTINCT x FROM unnest(p_clases) x ORDER BY x) LOOP
    PERFORM pg_advisory_xact_lock(hashtext('ZEP.PROVHUECO/' || c::text));
  END LOOP;
  DELETE FROM ZEP.PROVHUECO WHERE provcls = ANY (p_clases);
  INSERT INTO ZEP.PROVHUECO (provcls, desde, hasta)
    SELECT provcls, desde, hasta
      FROM (SELECT provcls, LAG(provnum, 1, -1000000) OVER (PARTITION BY provcls ORDER BY provnum) AS desde,
                   provnum AS hasta
              FROM ZEP.PROV WHERE provcls = ANY (p_clases)
            UNION ALL
            SELECT provcls, MAX(provnum), 1000000 FROM ZEP.PROV WHERE provcls = ANY (p_clases) GROUP BY provcls) R
     WHERE hasta > desde + 1;
END $$;
CREATE FUNCTION ZEP.provhueco_ins() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ZEP.provhueco_clases(ARRAY(SELECT DISTINCT provcls FROM prov_nueva));
  RETURN NULL;
END $$;
CREATE FUNCTION ZEP.provhueco_del() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ZEP.provhueco_clases(ARRAY(SELECT DISTINCT provcls FROM prov_vieja));
  RETURN NULL;
END $$;
-- An update that kept every class and number (a name, an account) changes
-- no range.
CREATE FUNCTION ZEP.provhueco_upd() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM ZEP.provhueco_clases(ARRAY(SELECT provcls FROM ((SELECT provcls, provnum FROM prov_vieja
                                                           EXCEPT SELECT provcls, provnum FROM prov_nueva)
                                                          UNION (SELECT provcls, provnum FROM prov_nueva
                                                                 EXCEPT SELECT provcls, provnum FROM prov_vieja)) C
                                      GROUP BY provcls));
  RETURN NULL;
END $$;
CREATE TRIGGER provhueco_ins AFTER INSERT ON ZEP.PROV REFERENCING NEW TABLE AS prov_nueva
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.provhueco_ins();
CREATE TRIGGER provhueco_del AFTER DELETE ON ZEP.PROV REFERENCING OLD TABLE AS prov_vieja
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.provhueco_del();
CREATE TRIGGER provhueco_upd AFTER UPDATE ON ZEP.PROV REFERENCING OLD TABLE AS prov_vieja NEW TABLE AS prov_nueva
  FOR EACH STATEMENT EXECUTE FUNCTION ZEP.provhueco_upd();
-- The ranges of the suppliers already in the catalog.
DO $$
BEGIN
  DELETE FROM ZEP.PROVHUECO;
  PERFORM ZEP.provhueco_clases(ARRAY(SELECT DISTINCT provcls FROM ZEP.PROV));
END $$;
