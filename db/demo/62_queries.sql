-- Receipts of 15 December 2026 at branch 1, unit 1, deposited into the two
-- accounts of bank 2 (one of them cancelled), ready to be passed to the banks,
-- and an invoice made from an earlier receipt, for the document query.
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, rfcfact, fecfact, nbanco, ncuenta, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, FolioFiscal, ultconse, factayo)
VALUES (1, 1, 1, 'RC', '00000001', 2, 2, 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', '2026-12-15 00:00:00', 2, '01234567890', 0, 0, 0, ' ', 0, 0, ' ', 1, 2026);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, rfcfact, fecfact, nbanco, ncuenta, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, FolioFiscal, ultconse, factayo)
VALUES (1, 1, 1, 'RC', '00000002', 2, 2, 200, 200, 'COMERCIAL ABC DEL CENTRO', 'XABC850505CD2', '2026-12-15 00:00:00', 2, '01234567890', 10, 0, 0, ' ', 0, 0, ' ', 2, 2026);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, rfcfact, fecfact, nbanco, ncuenta, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, FolioFiscal, ultconse, factayo)
VALUES (1, 1, 1, 'RC', '00000003', 2, 2, 350, 350, 'DISTRIBUCIONES DEL SUR SA', 'DSU770707EF3', '2026-12-15 00:00:00', 2, '01234567891', 0, 0, 0, ' ', 0, 0, ' ', 1, 2026);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, rfcfact, fecfact, nbanco, ncuenta, DesctoFact, retban, factreten, cancelfac, cancelcfd, cvemovcan, FolioFiscal, ultconse, factayo)
VALUES (1, 1, 1, 'RC', '00000004', 2, 2, 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', '2026-12-15 00:00:00', 2, '01234567891', 0, 0, 0, 'X', 0, 3, ' ', 1, 2026);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 1, 'RC', '00000001', 2, 2, 1, 2, 'RENTA DE BODEGA', 1500, 0.16, 1, 1, 31201, 0, 0, 0, 'SERVICIO', 0, 0, '80131500', 'E48');
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 1, 'RC', '00000002', 2, 2, 1, 10, 'COSTALES', 45.5, 0.16, 1, 1, 31202, 0, 0, 0, 'PIEZA', 0, 0, '24112100', 'H87');
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 1, 'RC', '00000002', 2, 2, 2, 1, 'FLETE', 800, 0.16, 1, 1, 31201, 0, 0, 0, 'SERVICIO', 0, 0, '78101800', 'E48');
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 1, 'RC', '00000003', 2, 2, 1, 1, 'MAIZ BLANCO', 6200, 0, 1, 1, 31202, 0, 0, 0, 'TONELADA', 0, 0, '50221101', 'TNE');
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad)
VALUES (1, 1, 1, 'RC', '00000004', 2, 2, 1, 1, 'RENTA DE BODEGA', 1500, 0.16, 1, 1, 31201, 0, 0, 0, 'SERVICIO', 0, 0, '80131500', 'E48');
