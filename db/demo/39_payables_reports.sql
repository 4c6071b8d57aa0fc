-- Delivery-note lines for the validation reports of the payables demo:
-- January 2026 lines of branch 1 (units 1 and 2, one warehouse code "A01" in
-- both units), owed and paid, central and local, of three suppliers, one of
-- them named with "&", and lines of other document types and lines of goods.
INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 830, 'ABARROTES PEREZ & HIJOS SA');
INSERT INTO ZEP.EMPRE2 (emprempr, emprsuc, empralma, emprnoma) VALUES (1, 2, 'A01', 'ALMACEN CENTRAL NORTE');
INSERT INTO ZEP.CARGA (aniio, emprempr, emprsuc, provcls, provnum) VALUES (2026, 1, 2, 1, 810);
INSERT INTO ZEP.CARGA (aniio, emprempr, emprsuc, provcls, provnum) VALUES (2026, 1, 1, 1, 830);
INSERT INTO ZEP.CARGA (aniio, emprempr, emprsuc, provcls, provnum) VALUES (2026, 1, 2, 1, 830);
INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, tipago, status1, rubro, fchrne, imprne, impisr, impieps, ivarne, factur, fchint, crecib, fechcr, pedido, cpordensuministro, emprempr, emprsuc, empralma)
VALUES (2026, 1, 810, 1, 7201, 1, 'C', 'C', 10, '2026-01-08 00:00:00', 1000.00, 0, 0, 160.00, 'F-8201', '2026-02-07 00:00:00', 0, '0001-01-01 00:00:00', 'P-5601', 310, 1, 1, 'A01');
INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, tipago, status1, rubro, fchrne, imprne, impisr, impieps, ivarne, factur, fchint, crecib, fechcr, pedido, cpordensuministro, emprempr, emprsuc, empralma)
VALUES (2026, 1, 810, 1, 7202, 1, 'L', 'I', 10, '2026-01-12 00:00:00', 500.00, 0, 0, 80.00, 'F-8202', '2026-02-11 00:00:00', 3201, '0001-01-01 00:00:00', 'P-5602', 311, 1, 2, 'A01');
INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, tipago, status1, rubro, fchrne, imprne, impisr, impieps, ivarne, factur, fchint, crecib, fechcr, pedido, cpordensuministro, emprempr, emprsuc, empralma)
VALUES (2026, 1, 810, 2, 7203, 1, 'C', 'C', 10, '2026-01-20 00:00:00', -200.00, 0, 0, -32.00, 'NC-8203', '0001-01-01 00:00:00', 0, '0001-01-01 00:00:00', ' ', 0, 1, 2, 'N01');
INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, tipago, status1, rubro, fchrne, imprne, impisr, impieps, ivarne, factur, fchint, crecib, fechcr, pedido, cpordensuministro, emprempr, emprsuc, empralma)
VALUES (2026, 1, 830, 1, 7301, 1, 'C', 'P', 130, '2026-01-05 00:00:00', 2500.00, 0, 120.00, 400.00, 'AP-101', '2026-02-04 00:00:00', 3202, '2026-01-28 00:00:00', 'P-5610', 320, 1, 1, 'A02');
INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, tipago, status1, rubro, fchrne, imprne, impisr, impieps, ivarne, factur, fchint, crecib, fechcr, pedido, cpordensuministro, emprempr, emprsuc, empralma)
VALUES (2026, 1, 830, 20, 7302, 1, 'L', 'C', 130, '2026-01-15 00:00:00', 150.00, 0, 0, 24.00, 'AP-102', '0001-01-01 00:00:00', 0, '0001-01-01 00:00:00', ' ', 0, 1, 2, 'A01');
INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, tipago, status1, rubro, fchrne, imprne, impisr, impieps, ivarne, factur, fchint, crecib, fechcr, pedido, cpordensuministro, emprempr, emprsuc, empralma)
VALUES (2026, 1, 820, 1, 7401, 1, 'C', 'C', 30, '2026-01-22 00:00:00', 4200.00, 0, 0, 0, 'LA-4501', '2026-02-21 00:00:00', 0, '0001-01-01 00:00:00', 'P-5620', 330, 5, 1, 'G01');
