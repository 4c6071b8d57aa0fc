-- The payment selection's totals (CORE1SUMA), kept as each contra-recibo is
-- written: what it held before is taken off its group, what it holds now
-- added to its own (amounts kept to the cent). A row without status, payment
-- kind or flow is in no selection and adds to none.
-- A row's values as they move its group's sums, added (signo 1) or taken
-- off (-1): written to this view, they go to the group's row (made when the
-- group has none).
CREATE VIEW ZEP.CORE1SUMA_MOV AS
  SELECT anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo,
         coreimtot, corepaga, coreselec, coreiva, corepapel, 1 AS signo
    FROM CORE1 WHERE 0;
CREATE TRIGGER ZEP.CORE1SUMA_MOV_INS INSTEAD OF INSERT ON CORE1SUMA_MOV
  WHEN NEW.corestat IS NOT NULL AND NEW.coreiden IS NOT NULL AND NEW.coreflujo IS NOT NULL
BEGIN
  UPDATE CORE1SUMA SET
      neto = ROUND(neto + NEW.signo * COALESCE(NEW.coreimtot, 0), 2),
      paga = ROUND(paga + CASE WHEN NEW.corepaga = 'S' THEN NEW.signo * COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      publicado = ROUND(publicado + CASE WHEN NEW.coreselec = 1 THEN NEW.signo * COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      nafin = ROUND(nafin + CASE WHEN NEW.corepaga = 'S' AND COALESCE(NEW.coreiva, 0) = 0 THEN NEW.signo * COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      papel = ROUND(papel + CASE WHEN NEW.corepapel = 'S' THEN NEW.signo * COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      filas = filas + NEW.signo
   WHERE rowid = (SELECT rowid FROM CORE1SUMA WHERE anio = NEW.anio AND corestat = NEW.corestat AND coreiden = NEW.coreiden AND emprempr = NEW.emprempr AND emprsuc = NEW.emprsuc AND provcls = NEW.provcls AND periodo = NEW.periodo AND coreflujo = NEW.coreflujo LIMIT 1);
  -- The group's first row (changes() counts the update just above).
  INSERT INTO CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, neto, paga, publicado, nafin, papel, filas)
    SELECT NEW.anio, NEW.corestat, NEW.coreiden, NEW.emprempr, NEW.emprsuc, NEW.provcls, NEW.periodo, NEW.coreflujo,
           ROUND(NEW.signo * COALESCE(NEW.coreimtot, 0), 2),
           ROUND(CASE WHEN NEW.corepaga = 'S' THEN NEW.signo * COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
           ROUND(CASE WHEN NEW.coreselec = 1 THEN NEW.signo * COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
           ROUND(CASE WHEN NEW.corepaga = 'S' AND COALESCE(NEW.coreiva, 0) = 0 THEN NEW.signo * COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
           ROUND(CASE WHEN NEW.corepapel = 'S' THEN NEW.signo * COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
           NEW.signo
     WHERE changes() = 0;
END;
CREATE TRIGGER ZEP.CORE1_SUMA_INS AFTER INSERT ON CORE1
BEGIN
  INSERT INTO CORE1SUMA_MOV VALUES (NEW.anio, NEW.corestat, NEW.coreiden, NEW.emprempr, NEW.emprsuc, NEW.provcls, NEW.periodo, NEW.coreflujo, NEW.coreimtot, NEW.corepaga, NEW.coreselec, NEW.coreiva, NEW.corepapel, 1);
END;
CREATE TRIGGER ZEP.CORE1_SUMA_DEL AFTER DELETE ON CORE1
BEGIN
  INSERT INTO CORE1SUMA_MOV VALUES (OLD.anio, OLD.corestat, OLD.coreiden, OLD.emprempr, OLD.emprsuc, OLD.provcls, OLD.periodo, OLD.coreflujo, OLD.coreimtot, OLD.corepaga, OLD.coreselec, OLD.coreiva, OLD.corepapel, -1);
END;
-- A contra-recibo moved to another group (its year, status, kind of
-- payment, branch, unit, class, week or flow changed): taken off the old
-- group, added to its new one.
CREATE TRIGGER ZEP.CORE1_SUMA_UPD AFTER UPDATE OF anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, coreimtot, corepaga, coreselec, coreiva, corepapel ON CORE1
  WHEN OLD.anio IS NOT NEW.anio OR OLD.corestat IS NOT NEW.corestat OR OLD.coreiden IS NOT NEW.coreiden OR OLD.emprempr IS NOT NEW.emprempr OR OLD.emprsuc IS NOT NEW.emprsuc OR OLD.provcls IS NOT NEW.provcls OR OLD.periodo IS NOT NEW.periodo OR OLD.coreflujo IS NOT NEW.coreflujo
BEGIN
  INSERT INTO CORE1SUMA_MOV VALUES (OLD.anio, OLD.corestat, OLD.coreiden, OLD.emprempr, OLD.emprsuc, OLD.provcls, OLD.periodo, OLD.coreflujo, OLD.coreimtot, OLD.corepaga, OLD.coreselec, OLD.coreiva, OLD.corepapel, -1);
  INSERT INTO CORE1SUMA_MOV VALUES (NEW.anio, NEW.corestat, NEW.coreiden, NEW.emprempr, NEW.emprsuc, NEW.provcls, NEW.periodo, NEW.coreflujo, NEW.coreimtot, NEW.corepaga, NEW.coreselec, NEW.coreiva, NEW.corepapel, 1);
END;
-- A contra-recibo that stays in its group and changes what it adds (its
-- amount or a mark): its group takes the difference in one write.
CREATE TRIGGER ZEP.CORE1_SUMA_UPD_EN AFTER UPDATE OF anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, coreimtot, corepaga, coreselec, coreiva, corepapel ON CORE1
  WHEN OLD.anio IS NEW.anio AND OLD.corestat IS NEW.corestat AND OLD.coreiden IS NEW.coreiden AND OLD.emprempr IS NEW.emprempr AND OLD.emprsuc IS NEW.emprsuc AND OLD.provcls IS NEW.provcls AND OLD.periodo IS NEW.periodo AND OLD.coreflujo IS NEW.coreflujo AND NEW.corestat IS NOT NULL AND NEW.coreiden IS NOT NULL AND NEW.coreflujo IS NOT NULL
   AND (OLD.coreimtot IS NOT NEW.coreimtot OR OLD.corepaga IS NOT NEW.corepaga OR OLD.coreselec IS NOT NEW.coreselec OR OLD.coreiva IS NOT NEW.coreiva OR OLD.corepapel IS NOT NEW.corepapel)
BEGIN
  UPDATE CORE1SUMA SET
      neto = ROUND(neto + (COALESCE(NEW.coreimtot, 0)) - (COALESCE(OLD.coreimtot, 0)), 2),
      paga = ROUND(paga + (CASE WHEN NEW.corepaga = 'S' THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END) - (CASE WHEN OLD.corepaga = 'S' THEN COALESCE(OLD.coreimtot, 0) ELSE 0 END), 2),
      publicado = ROUND(publicado + (CASE WHEN NEW.coreselec = 1 THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END) - (CASE WHEN OLD.coreselec = 1 THEN COALESCE(OLD.coreimtot, 0) ELSE 0 END), 2),
      nafin = ROUND(nafin + (CASE WHEN NEW.corepaga = 'S' AND COALESCE(NEW.coreiva, 0) = 0 THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END) - (CASE WHEN OLD.corepaga = 'S' AND COALESCE(OLD.coreiva, 0) = 0 THEN COALESCE(OLD.coreimtot, 0) ELSE 0 END), 2),
      papel = ROUND(papel + (CASE WHEN NEW.corepapel = 'S' THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END) - (CASE WHEN OLD.corepapel = 'S' THEN COALESCE(OLD.coreimtot, 0) ELSE 0 END), 2)
   WHERE rowid = (SELECT rowid FROM CORE1SUMA WHERE anio = NEW.anio AND corestat = NEW.corestat AND coreiden = NEW.coreiden AND emprempr = NEW.emprempr AND emprsuc = NEW.emprsuc AND provcls = NEW.provcls AND periodo = NEW.periodo AND coreflujo = NEW.coreflujo LIMIT 1);
  -- The group's first row (changes() counts the update just above).
  INSERT INTO CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, neto, paga, publicado, nafin, papel, filas)
    SELECT NEW.anio, NEW.corestat, NEW.coreiden, NEW.emprempr, NEW.emprsuc, NEW.provcls, NEW.periodo, NEW.coreflujo,
           ROUND((COALESCE(NEW.coreimtot, 0)) - (COALESCE(OLD.coreimtot, 0)), 2),
           ROUND((CASE WHEN NEW.corepaga = 'S' THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END) - (CASE WHEN OLD.corepaga = 'S' THEN COALESCE(OLD.coreimtot, 0) ELSE 0 END), 2),
           ROUND((CASE WHEN NEW.coreselec = 1 THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END) - (CASE WHEN OLD.coreselec = 1 THEN COALESCE(OLD.coreimtot, 0) ELSE 0 END), 2),
           ROUND((CASE WHEN NEW.corepaga = 'S' AND COALESCE(NEW.coreiva, 0) = 0 THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END) - (CASE WHEN OLD.corepaga = 'S' AND COALESCE(OLD.coreiva, 0) = 0 THEN COALESCE(OLD.coreimtot, 0) ELSE 0 END), 2),
           ROUND((CASE WHEN NEW.corepapel = 'S' THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END) - (CASE WHEN OLD.corepapel = 'S' THEN COALESCE(OLD.coreimtot, 0) ELSE 0 END), 2),
           0
     WHERE changes() = 0;
END;
