-- Compensations of unit 1/1: the documents received for two counterparts in
-- December 2026 (ABARROTES LA CENTRAL: 116.00 and 58.00; MOLINOS DEL BAJIO:
-- 232.00), one of another unit, and the invoices the counterparts settled by
-- compensation (DoctoB 1, paid on those dates), stamped, PPD, not yet on any
-- compensation receipt.
INSERT INTO ZEP.FACBONI (SucBon, UniBon, FechaPagoBon, RFCBon, SubTotalBon, IvaBon, IepsBon) VALUES (1, 1, '2026-12-02 00:00:00', 'ALC900101AA1', 100, 16, 0);
INSERT INTO ZEP.FACBONI (SucBon, UniBon, FechaPagoBon, RFCBon, SubTotalBon, IvaBon, IepsBon) VALUES (1, 1, '2026-12-04 00:00:00', 'ALC900101AA1', 50, 8, 0);
INSERT INTO ZEP.FACBONI (SucBon, UniBon, FechaPagoBon, RFCBon, SubTotalBon, IvaBon, IepsBon) VALUES (1, 1, '2026-12-03 00:00:00', 'MBA850505BB2', 200, 32, 0);
INSERT INTO ZEP.FACBONI (SucBon, UniBon, FechaPagoBon, RFCBon, SubTotalBon, IvaBon, IepsBon) VALUES (1, 2, '2026-12-03 00:00:00', 'MBA850505BB2', 900, 144, 0);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, rfcfact, fecfact, fecfact2, comentfact, FolioFiscal, CfdiVersion, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, banpagare, numerbcopgo, numerctapgo, cancelfac, DoctoB, FechaPagoB, FactSaldoAct, ReferDePago, ZavodArea, ReciboFiscal)
VALUES (1, 1, 0, 'FCB', '00000301', 3, 1, 100, 100, 'ABARROTES LA CENTRAL SA DE CV', 'ALC900101AA1', '2026-11-10 00:00:00', '2026-11-10 10:00:00', 'RENTA DE BODEGA', '5C0A1B2C-3D4E-4F5A-8B6C-7D8E9F0A1B21', '3.3', 99, 'PPD', 'G03', 0, 0, 0, 0, 0, ' ', ' ', 1, '2026-12-02 00:00:00', 0, 0, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida, AreaZavodFac)
VALUES (1, 1, 0, 'FCB', '00000301', 3, 1, 1, 1, 'RENTA DE BODEGA', 100, 0.16, 0, 0, 1, 1, 51101001, 10);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, rfcfact, fecfact, fecfact2, comentfact, FolioFiscal, CfdiVersion, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, banpagare, numerbcopgo, numerctapgo, cancelfac, DoctoB, FechaPagoB, FactSaldoAct, ReferDePago, ZavodArea, ReciboFiscal)
VALUES (1, 1, 0, 'FCB', '00000302', 3, 1, 100, 100, 'ABARROTES LA CENTRAL SA DE CV', 'ALC900101AA1', '2026-11-12 00:00:00', '2026-11-12 10:00:00', 'MANIOBRAS', '5C0A1B2C-3D4E-4F5A-8B6C-7D8E9F0A1B22', '3.3', 99, 'PPD', 'G03', 0, 0, 0, 0, 0, ' ', ' ', 1, '2026-12-04 00:00:00', 0, 0, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida, AreaZavodFac)
VALUES (1, 1, 0, 'FCB', '00000302', 3, 1, 1, 1, 'MANIOBRAS', 50, 0.16, 0, 0, 1, 1, 51101001, 10);
INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, rfcfact, fecfact, fecfact2, comentfact, FolioFiscal, CfdiVersion, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, DesctoFact, retban, factreten, banpagare, numerbcopgo, numerctapgo, cancelfac, DoctoB, FechaPagoB, FactSaldoAct, ReferDePago, ZavodArea, ReciboFiscal)
VALUES (1, 1, 0, 'FCB', '00000303', 3, 1, 250, 250, 'MOLINOS DEL BAJIO SA', 'MBA850505BB2', '2026-11-14 00:00:00', '2026-11-14 10:00:00', 'ALMACENAJE DE GRANO', '5C0A1B2C-3D4E-4F5A-8B6C-7D8E9F0A1B23', '3.3', 99, 'PPD', 'G03', 0, 0, 0, 0, 0, ' ', ' ', 1, '2026-12-03 00:00:00', 0, 0, 0, 0);
INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida, AreaZavodFac)
VALUES (1, 1, 0, 'FCB', '00000303', 3, 1, 1, 2, 'ALMACENAJE DE GRANO', 100, 0.16, 0, 0, 1, 1, 51101001, 10);
