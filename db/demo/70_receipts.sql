-- Receipts without CFDI of unit 1/1 (series RC of ZEP.BCUOPERATIVAS.UopSerRec):
-- this year's receipts of warehouse 0, the work area the revenue program
-- opens the receipts panel with (one with lines, one paying an invoice, one
-- cancelled), and one of warehouse 2, which that panel does not list; the
-- next receipt of the series is 00000014.
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fcnomemp, fcnomsuc, ncliente, ncliente2, nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, fecfact, fecrevision, nbanco, ncuenta, condic, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, comentfact, PagadoCon, ultconse, ctrlint, f_Calle, cvecan, f_CveRegimenFiscal)
VALUES (1, 1, 0, 'RC', '00000010', 2, 2, 'OFICINAS CENTRALES', 'UNIDAD CENTRAL', 20, 20, 'COMERCIALIZADORA DEL CENTRO SA DE CV', 'CCE010101AB1', 'AV. JUAREZ 20', 'CENTRO', 'CIUDAD DE MEXICO', '2026-11-05 00:00:00', '0001-01-01 00:00:00', 2, '01234567890', 1, 0, 0, 0, ' ', 0, 0, 'VENTA DE BASCULA USADA', 0, 2, 0, ' ', 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 0, 'RC', '00000010', 2, 2, 1, 1, 'BASCULA DE PLATAFORMA USADA', 3500, 0.16, 1, 1, 41010001, 0, 0, 0, ' ', 0, 9999999, ' ', 'ZZ');
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 0, 'RC', '00000010', 2, 2, 2, 2, 'FLETE DE ENTREGA', 250.5, 0.16, 1, 1, 41010001, 0, 0, 0, ' ', 0, 9999999, ' ', 'ZZ');
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fcnomemp, fcnomsuc, ncliente, ncliente2, nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, fecfact, fecrevision, nbanco, ncuenta, condic, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, comentfact, PagadoCon, ultconse, ctrlint, f_Calle, cvecan, f_CveRegimenFiscal)
VALUES (1, 1, 0, 'RC', '00000011', 2, 2, 'OFICINAS CENTRALES', 'UNIDAD CENTRAL', 30, 30, 'SERVICIOS INTEGRALES DEL BAJIO SA', 'SIB020202CD2', 'BLVD. LOPEZ MATEOS 30', 'JARDINES', 'LEON', '2026-11-20 00:00:00', '0001-01-01 00:00:00', 12, '00445566778', 1, 0, 0, 0, ' ', 0, 0, 'PAGO DE LA FACTURA FC 00000002', 0, 1, 0, ' ', 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 0, 'RC', '00000011', 2, 2, 1, 1, 'ABONO A FACTURA FC 00000002', 1160, 0, 1, 1, 41010001, 0, 0, 0, ' ', 0, 9999999, ' ', 'ZZ');
INSERT INTO ZEP.FACTCXC (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago, CxcNumSer, CxcNumFact, cxcFolioFiscal, cxcFechaPago, cxcFormaPago, cxcMetodoPago, cxcMoneda, cxcImporteFact, cxcImporte)
VALUES (1, 1, 0, 'RC', '00000011', 2, 2, 1, 'FC', '00000002', ' ', '2026-11-20 00:00:00', 3, 'PPD', 'MXN', 2320, 1160);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fcnomemp, fcnomsuc, ncliente, ncliente2, nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, fecfact, fecrevision, nbanco, ncuenta, condic, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, comentfact, PagadoCon, ultconse, ctrlint, f_Calle, cvecan, f_CveRegimenFiscal)
VALUES (1, 1, 0, 'RC', '00000012', 2, 2, 'OFICINAS CENTRALES', 'UNIDAD CENTRAL', 20, 20, 'COMERCIALIZADORA DEL CENTRO SA DE CV', 'CCE010101AB1', 'AV. JUAREZ 20', 'CENTRO', 'CIUDAD DE MEXICO', '2026-12-01 00:00:00', '0001-01-01 00:00:00', 2, '01234567890', 1, 0, 0, 0, 'S', 0, 3, 'CANCELADO: OPERACION NO REALIZADA', 0, 1, 0, ' ', 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 0, 'RC', '00000012', 2, 2, 1, 1, 'RENTA DE AUDITORIO', 800, 0.16, 1, 1, 41010001, 0, 0, 0, ' ', 0, 9999999, ' ', 'ZZ');
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fcnomemp, fcnomsuc, ncliente, ncliente2, nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, fecfact, fecrevision, nbanco, ncuenta, condic, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, comentfact, PagadoCon, ultconse, ctrlint, f_Calle, cvecan, f_CveRegimenFiscal)
VALUES (1, 1, 2, 'RC', '00000013', 2, 2, 'OFICINAS CENTRALES', 'UNIDAD CENTRAL', 20, 20, 'COMERCIALIZADORA DEL CENTRO SA DE CV', 'CCE010101AB1', 'AV. JUAREZ 20', 'CENTRO', 'CIUDAD DE MEXICO', '2026-12-10 00:00:00', '0001-01-01 00:00:00', 2, '01234567890', 1, 0, 0, 0, ' ', 0, 0, 'ALMACEN NORTE', 0, 1, 0, ' ', 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 2, 'RC', '00000013', 2, 2, 1, 3, 'VENTA DE COSTALES', 15, 0, 1, 1, 41010001, 0, 0, 0, ' ', 0, 9999999, ' ', 'ZZ');
-- The heading of the receipts of warehouse 1 of unit 1/1.
UPDATE ZEP.CONTROL2 SET crnomalm = 'OFICINAS CENTRALES', crdirecc = 'AV. INSURGENTES SUR 1234', crrfc = 'ZEP850101AB1', crtelefo = '5555550101', crpoblac = 'CIUDAD DE MEXICO', crcodpos = 6700, crmunici = 'CUAUHTEMOC', seemp = '01', sesuc = '1', sealm = '01' WHERE crempres = 1 AND crsucurs = 1 AND cralmace = 1;
-- The clerk's right to the receipts panel.
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Id_recibos');
