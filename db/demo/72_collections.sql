-- Collections control. The commercial system's invoices: four of 2026 and one
-- of 2025; the first two of 2026 are already under collection control (one
-- pending, one collected), the rest not yet copied.
INSERT INTO KELD2009.FACTURAS (sucursal, unidad, almacenkeld, almacenzep, serie, folio, fecha, rfc, razonsocial, canal, cliente, totaliva, totalfactura)
VALUES (1, 1, 11, 1, 'K', 5101, '2026-10-05 00:00:00', 'DIC010101AA1', 'DICONSA TIENDA COMUNITARIA NORTE', 12, 401, 1600.00, 11600.00);
INSERT INTO KELD2009.FACTURAS (sucursal, unidad, almacenkeld, almacenzep, serie, folio, fecha, rfc, razonsocial, canal, cliente, totaliva, totalfactura)
VALUES (1, 1, 11, 1, 'K', 5102, '2026-10-19 00:00:00', 'GRA020202BB2', 'GRANOS SELECTOS DEL CENTRO SA', 12, 402, 3200.00, 23200.00);
INSERT INTO KELD2009.FACTURAS (sucursal, unidad, almacenkeld, almacenzep, serie, folio, fecha, rfc, razonsocial, canal, cliente, totaliva, totalfactura)
VALUES (1, 2, 12, 2, 'KN', 880, '2026-11-11 00:00:00', 'ABA030303CC3', 'ABASTOS DEL NORTE SC', 15, 403, 480.00, 3480.00);
INSERT INTO KELD2009.FACTURAS (sucursal, unidad, almacenkeld, almacenzep, serie, folio, fecha, rfc, razonsocial, canal, cliente, totaliva, totalfactura)
VALUES (5, 1, 21, 7, 'KG', 77, '2026-12-02 00:00:00', 'COM040404DD4', 'COMERCIALIZADORA JALISCO SA', 12, 404, 256.16, 1857.16);
INSERT INTO KELD2009.FACTURAS (sucursal, unidad, almacenkeld, almacenzep, serie, folio, fecha, rfc, razonsocial, canal, cliente, totaliva, totalfactura)
VALUES (1, 1, 11, 1, 'K', 4990, '2025-12-15 00:00:00', 'DIC010101AA1', 'DICONSA TIENDA COMUNITARIA NORTE', 12, 401, 800.00, 5800.00);
INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, fecfactsc, canalsc, clientesc, totalivasc, totalfacturasc, rfcsc, Statussc, sisfactsc, nomclientesc, formapagosc, fechapagosc, bancosc, cuentasc, numcheqsc, cvezep, pedidosc, ppartidasc, fecrevisionsc)
VALUES (1, 1, 1, 5101, 'K', '2026-10-05 00:00:00', 12, 401, 1600.00, 11600.00, 'DIC010101AA1', 1, 'KELD', 'DICONSA TIENDA COMUNITARIA NORTE', 0, '0001-01-01 00:00:00', 0, ' ', 0, 0, ' ', 0, '2026-12-20 00:00:00');
INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, fecfactsc, canalsc, clientesc, totalivasc, totalfacturasc, rfcsc, Statussc, sisfactsc, nomclientesc, formapagosc, fechapagosc, bancosc, cuentasc, numcheqsc, cvezep, pedidosc, ppartidasc, fecrevisionsc)
VALUES (1, 1, 1, 5102, 'K', '2026-10-19 00:00:00', 12, 402, 3200.00, 23200.00, 'GRA020202BB2', 1, 'KELD', 'GRANOS SELECTOS DEL CENTRO SA', 2, '2026-11-30 00:00:00', 1234, '0123456789', 5544, 0, ' ', 0, '0001-01-01 00:00:00');
INSERT INTO ZEP.VW_CATCTEKELD (SISCVE_V01, SucCve, UopCve, numalm, FactDate, NOMCLIENTESC) VALUES (1, 1, 1, 1, '2026-10-05 00:00:00', 'DICONSA TIENDA COMUNITARIA NORTE');
INSERT INTO ZEP.VW_CATCTEKELD (SISCVE_V01, SucCve, UopCve, numalm, FactDate, NOMCLIENTESC) VALUES (1, 1, 1, 1, '2026-10-19 00:00:00', 'GRANOS SELECTOS DEL CENTRO SA');
INSERT INTO ZEP.VW_CATCTEKELD (SISCVE_V01, SucCve, UopCve, numalm, FactDate, NOMCLIENTESC) VALUES (2, 1, 1, 1, '2026-11-02 00:00:00', 'ABARROTES LA CENTRAL SA DE CV');
INSERT INTO ZEP.VW_CATCTEKELD (SISCVE_V01, SucCve, UopCve, numalm, FactDate, NOMCLIENTESC) VALUES (2, 1, 1, 1, '2026-12-01 00:00:00', 'MOLINOS DEL BAJIO SA');
INSERT INTO ZEP.VW_CATCTEKELD (SISCVE_V01, SucCve, UopCve, numalm, FactDate, NOMCLIENTESC) VALUES (2, 1, 1, 1, '2026-12-04 00:00:00', 'AZUCARERA DEL PACIFICO');
INSERT INTO ZEP.VW_CATCTEKELD (SISCVE_V01, SucCve, UopCve, numalm, FactDate, NOMCLIENTESC) VALUES (1, 1, 1, 1, '2026-01-01 00:00:00', '***');
-- Own documents of branch 1, unit 2 (warehouse 2) under collection control:
-- two pending invoices (one with a review date), one collected, one
-- collected without its date, and an invoice cancelled with its credit note.
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, cvemovcan, numserx, numfactx, fecrevision, cvecanxx, DesctoFact, retban, factreten)
VALUES (1, 2, 2, 'CB', '00000101', 3, 1, 250, 'MOLINOS DEL BAJIO SA', 'MBA850505BB2', '2026-12-01 00:00:00', '0001-01-01 00:00:00', 0, 0, ' ', 0, 0, ' ', 0, ' ', ' ', '0001-01-01 00:00:00', 12, 0, 0, 0);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, cvemovcan, numserx, numfactx, fecrevision, cvecanxx, DesctoFact, retban, factreten)
VALUES (1, 2, 2, 'CB', '00000102', 3, 1, 100, 'ABARROTES LA CENTRAL SA DE CV', 'ALC900101AA1', '2026-12-02 00:00:00', '0001-01-01 00:00:00', 0, 0, ' ', 0, 0, ' ', 0, ' ', ' ', '2026-12-10 00:00:00', 12, 0, 0, 0);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, cvemovcan, numserx, numfactx, fecrevision, cvecanxx, DesctoFact, retban, factreten)
VALUES (1, 2, 2, 'CB', '00000103', 3, 1, 730, 'AZUCARERA DEL PACIFICO', 'ADP770707DD4', '2026-12-03 00:00:00', '2026-12-05 00:00:00', 2, 12, '01234567890', 445566, 1, ' ', 0, ' ', ' ', '0001-01-01 00:00:00', 12, 0, 0, 0);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, cvemovcan, numserx, numfactx, fecrevision, cvecanxx, DesctoFact, retban, factreten)
VALUES (1, 2, 2, 'CB', '00000105', 3, 1, 250, 'MOLINOS DEL BAJIO SA', 'MBA850505BB2', '2026-12-04 00:00:00', '0001-01-01 00:00:00', 1, 2, '01234567890', 1001, 1, ' ', 0, ' ', ' ', '0001-01-01 00:00:00', 12, 0, 0, 0);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, cvemovcan, numserx, numfactx, fecrevision, cvecanxx, DesctoFact, retban, factreten)
VALUES (1, 2, 2, 'CB', '00000104', 3, 1, 100, 'ABARROTES LA CENTRAL SA DE CV', 'ALC900101AA1', '2026-12-04 00:00:00', '0001-01-01 00:00:00', 0, 0, ' ', 0, 0, 'X', 8, 'NCB', '00000001', '0001-01-01 00:00:00', 12, 0, 0, 0);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, cvemovcan, numserx, numfactx, fecrevision, cvecanxx, DesctoFact, retban, factreten)
VALUES (1, 2, 2, 'NCB', '00000001', 3, 3, 100, 'ABARROTES LA CENTRAL SA DE CV', 'ALC900101AA1', '2026-12-05 00:00:00', '0001-01-01 00:00:00', 0, 0, ' ', 0, 0, 'X', 8, 'CB', '00000104', '0001-01-01 00:00:00', 12, 0, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'CB', '00000101', 3, 1, 1, 20, 'FRIJOL NEGRO BULTO 50 KG', 1250, 0, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'CB', '00000102', 3, 1, 1, 1, 'SERVICIO DE ALMACENAJE', 4800, 0.16, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'CB', '00000103', 3, 1, 1, 2, 'SERVICIO DE MAQUILA', 3100, 0.16, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'CB', '00000105', 3, 1, 1, 5, 'AZUCAR ESTANDAR BULTO 50 KG', 980, 0, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'CB', '00000104', 3, 1, 1, 1, 'FLETE FORANEO', 2500, 0.16, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'NCB', '00000001', 3, 3, 1, 1, 'CANCELACION DE FLETE FORANEO', 2500, 0.16, 0, 0);
-- An invoice still live and the credit note that cancels it, to be linked on
-- the follow-up panel (the note's folio typed as 106).
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, cvemovcan, numserx, numfactx, fecrevision, cvecanxx, DesctoFact, retban, factreten)
VALUES (1, 2, 2, 'CB', '00000106', 3, 1, 730, 'AZUCARERA DEL PACIFICO', 'ADP770707DD4', '2026-12-07 00:00:00', '0001-01-01 00:00:00', 0, 0, ' ', 0, 0, ' ', 0, ' ', ' ', '0001-01-01 00:00:00', 12, 0, 0, 0);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, cvemovcan, numserx, numfactx, fecrevision, cvecanxx, DesctoFact, retban, factreten)
VALUES (1, 2, 2, 'NCN', '00000106', 3, 3, 730, 'AZUCARERA DEL PACIFICO', 'ADP770707DD4', '2026-12-08 00:00:00', '0001-01-01 00:00:00', 0, 0, ' ', 0, 0, ' ', 0, ' ', ' ', '0001-01-01 00:00:00', 12, 0, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'CB', '00000106', 3, 1, 1, 3, 'SERVICIO DE MAQUILA', 3100, 0.16, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, 'NCN', '00000106', 3, 3, 1, 3, 'CANCELACION DE SERVICIO DE MAQUILA', 3100, 0.16, 0, 0);
-- The collections clerk of the demo works the collections panels.
INSERT INTO ZEP.PERFILES1 (PerCve, OpcID) VALUES (2, 'Factuzep');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Factuzep');
