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
