-- The payment selection's totals (CORE1SUMA), kept as each contra-recibo is
-- written: what it held before is taken off its group, what it holds now
-- added to its own (amounts kept to the cent). A row without status, payment
-- kind or flow is in no selection and adds to none.
CREATE TRIGGER ZEP.CORE1_SUMA_INS AFTER INSERT ON CORE1
  WHEN NEW.corestat IS NOT NULL AND NEW.coreiden IS NOT NULL AND NEW.coreflujo IS NOT NULL
BEGIN
  INSERT INTO CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, neto, paga, publicado, nafin, papel, filas)
    SELECT NEW.anio, NEW.corestat, NEW.coreiden, NEW.emprempr, NEW.emprsuc, NEW.provcls, NEW.periodo, NEW.coreflujo, 0, 0, 0, 0, 0, 0
     WHERE NEW.corestat IS NOT NULL AND NEW.coreiden IS NOT NULL AND NEW.coreflujo IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM CORE1SUMA WHERE anio = NEW.anio AND corestat = NEW.corestat AND coreiden = NEW.coreiden AND emprempr = NEW.emprempr AND emprsuc = NEW.emprsuc AND provcls = NEW.provcls AND periodo = NEW.periodo AND coreflujo = NEW.coreflujo);
  UPDATE CORE1SUMA SET
      neto = ROUND(neto + COALESCE(NEW.coreimtot, 0), 2),
      paga = ROUND(paga + CASE WHEN NEW.corepaga = 'S' THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      publicado = ROUND(publicado + CASE WHEN NEW.coreselec = 1 THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      nafin = ROUND(nafin + CASE WHEN NEW.corepaga = 'S' AND COALESCE(NEW.coreiva, 0) = 0 THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      papel = ROUND(papel + CASE WHEN NEW.corepapel = 'S' THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      filas = filas + 1
   WHERE rowid = (SELECT rowid FROM CORE1SUMA WHERE anio = NEW.anio AND corestat = NEW.corestat AND coreiden = NEW.coreiden AND emprempr = NEW.emprempr AND emprsuc = NEW.emprsuc AND provcls = NEW.provcls AND periodo = NEW.periodo AND coreflujo = NEW.coreflujo LIMIT 1);
END;
CREATE TRIGGER ZEP.CORE1_SUMA_DEL AFTER DELETE ON CORE1
  WHEN OLD.corestat IS NOT NULL AND OLD.coreiden IS NOT NULL AND OLD.coreflujo IS NOT NULL
BEGIN
  INSERT INTO CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, neto, paga, publicado, nafin, papel, filas)
    SELECT OLD.anio, OLD.corestat, OLD.coreiden, OLD.emprempr, OLD.emprsuc, OLD.provcls, OLD.periodo, OLD.coreflujo, 0, 0, 0, 0, 0, 0
     WHERE OLD.corestat IS NOT NULL AND OLD.coreiden IS NOT NULL AND OLD.coreflujo IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM CORE1SUMA WHERE anio = OLD.anio AND corestat = OLD.corestat AND coreiden = OLD.coreiden AND emprempr = OLD.emprempr AND emprsuc = OLD.emprsuc AND provcls = OLD.provcls AND periodo = OLD.periodo AND coreflujo = OLD.coreflujo);
  UPDATE CORE1SUMA SET
      neto = ROUND(neto + -COALESCE(OLD.coreimtot, 0), 2),
      paga = ROUND(paga + CASE WHEN OLD.corepaga = 'S' THEN -COALESCE(OLD.coreimtot, 0) ELSE 0 END, 2),
      publicado = ROUND(publicado + CASE WHEN OLD.coreselec = 1 THEN -COALESCE(OLD.coreimtot, 0) ELSE 0 END, 2),
      nafin = ROUND(nafin + CASE WHEN OLD.corepaga = 'S' AND COALESCE(OLD.coreiva, 0) = 0 THEN -COALESCE(OLD.coreimtot, 0) ELSE 0 END, 2),
      papel = ROUND(papel + CASE WHEN OLD.corepapel = 'S' THEN -COALESCE(OLD.coreimtot, 0) ELSE 0 END, 2),
      filas = filas + -1
   WHERE rowid = (SELECT rowid FROM CORE1SUMA WHERE anio = OLD.anio AND corestat = OLD.corestat AND coreiden = OLD.coreiden AND emprempr = OLD.emprempr AND emprsuc = OLD.emprsuc AND provcls = OLD.provcls AND periodo = OLD.periodo AND coreflujo = OLD.coreflujo LIMIT 1);
END;
CREATE TRIGGER ZEP.CORE1_SUMA_UPD AFTER UPDATE OF anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, coreimtot, corepaga, coreselec, coreiva, corepapel ON CORE1
  WHEN OLD.anio IS NOT NEW.anio OR OLD.corestat IS NOT NEW.corestat OR OLD.coreiden IS NOT NEW.coreiden OR OLD.emprempr IS NOT NEW.emprempr OR OLD.emprsuc IS NOT NEW.emprsuc OR OLD.provcls IS NOT NEW.provcls OR OLD.periodo IS NOT NEW.periodo OR OLD.coreflujo IS NOT NEW.coreflujo OR OLD.coreimtot IS NOT NEW.coreimtot OR OLD.corepaga IS NOT NEW.corepaga OR OLD.coreselec IS NOT NEW.coreselec OR OLD.coreiva IS NOT NEW.coreiva OR OLD.corepapel IS NOT NEW.corepapel
BEGIN
  INSERT INTO CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, neto, paga, publicado, nafin, papel, filas)
    SELECT OLD.anio, OLD.corestat, OLD.coreiden, OLD.emprempr, OLD.emprsuc, OLD.provcls, OLD.periodo, OLD.coreflujo, 0, 0, 0, 0, 0, 0
     WHERE OLD.corestat IS NOT NULL AND OLD.coreiden IS NOT NULL AND OLD.coreflujo IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM CORE1SUMA WHERE anio = OLD.anio AND corestat = OLD.corestat AND coreiden = OLD.coreiden AND emprempr = OLD.emprempr AND emprsuc = OLD.emprsuc AND provcls = OLD.provcls AND periodo = OLD.periodo AND coreflujo = OLD.coreflujo);
  UPDATE CORE1SUMA SET
      neto = ROUND(neto + -COALESCE(OLD.coreimtot, 0), 2),
      paga = ROUND(paga + CASE WHEN OLD.corepaga = 'S' THEN -COALESCE(OLD.coreimtot, 0) ELSE 0 END, 2),
      publicado = ROUND(publicado + CASE WHEN OLD.coreselec = 1 THEN -COALESCE(OLD.coreimtot, 0) ELSE 0 END, 2),
      nafin = ROUND(nafin + CASE WHEN OLD.corepaga = 'S' AND COALESCE(OLD.coreiva, 0) = 0 THEN -COALESCE(OLD.coreimtot, 0) ELSE 0 END, 2),
      papel = ROUND(papel + CASE WHEN OLD.corepapel = 'S' THEN -COALESCE(OLD.coreimtot, 0) ELSE 0 END, 2),
      filas = filas + -1
   WHERE rowid = (SELECT rowid FROM CORE1SUMA WHERE anio = OLD.anio AND corestat = OLD.corestat AND coreiden = OLD.coreiden AND emprempr = OLD.emprempr AND emprsuc = OLD.emprsuc AND provcls = OLD.provcls AND periodo = OLD.periodo AND coreflujo = OLD.coreflujo LIMIT 1);
  INSERT INTO CORE1SUMA (anio, corestat, coreiden, emprempr, emprsuc, provcls, periodo, coreflujo, neto, paga, publicado, nafin, papel, filas)
    SELECT NEW.anio, NEW.corestat, NEW.coreiden, NEW.emprempr, NEW.emprsuc, NEW.provcls, NEW.periodo, NEW.coreflujo, 0, 0, 0, 0, 0, 0
     WHERE NEW.corestat IS NOT NULL AND NEW.coreiden IS NOT NULL AND NEW.coreflujo IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM CORE1SUMA WHERE anio = NEW.anio AND corestat = NEW.corestat AND coreiden = NEW.coreiden AND emprempr = NEW.emprempr AND emprsuc = NEW.emprsuc AND provcls = NEW.provcls AND periodo = NEW.periodo AND coreflujo = NEW.coreflujo);
  UPDATE CORE1SUMA SET
      neto = ROUND(neto + COALESCE(NEW.coreimtot, 0), 2),
      paga = ROUND(paga + CASE WHEN NEW.corepaga = 'S' THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      publicado = ROUND(publicado + CASE WHEN NEW.coreselec = 1 THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      nafin = ROUND(nafin + CASE WHEN NEW.corepaga = 'S' AND COALESCE(NEW.coreiva, 0) = 0 THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      papel = ROUND(papel + CASE WHEN NEW.corepapel = 'S' THEN COALESCE(NEW.coreimtot, 0) ELSE 0 END, 2),
      filas = filas + 1
   WHERE rowid = (SELECT rowid FROM CORE1SUMA WHERE anio = NEW.anio AND corestat = NEW.corestat AND coreiden = NEW.coreiden AND emprempr = NEW.emprempr AND emprsuc = NEW.emprsuc AND provcls = NEW.provcls AND periodo = NEW.periodo AND coreflujo = NEW.coreflujo LIMIT 1);
END;
