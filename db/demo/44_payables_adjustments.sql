-- Adjustment folios of 2026: folio 1 pending ("C") with two lines of
-- supplier 820's branch 5, unit 1 (100.00 + 16.00 and 50.00 + 8.00), folio 2
-- already applied to contra-recibo 3105, folio 3 paid. The counter of the
-- folios (1/1/4/4) stands at 3. The adjustment concepts of group 1 (one
-- disabled), the CFDIs an adjustment line can take (the supplier's credit
-- note and the organisation's own), and the clerk's rights to capture
-- adjustments and keep their concepts.
INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion, conpartida, conestatus) VALUES (1, 1, 'BONIFICACION POR PRONTO PAGO', 51010001, 1);
INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion, conpartida, conestatus) VALUES (1, 2, 'DEVOLUCION DE MERCANCIA', 51010002, 1);
INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion, conpartida, conestatus) VALUES (1, 3, 'DIFERENCIA EN PRECIO', 51010003, 2);
INSERT INTO ZEP.AJUSTE (ajuanio, ajufolio, ajuestatus, ajucore, ajucoreimpneto, ajuultnumasg) VALUES (2026, 1, 'C', 0, 0, 2);
INSERT INTO ZEP.AJUSTE (ajuanio, ajufolio, ajuestatus, ajucore, ajucoreimpneto, ajuultnumasg) VALUES (2026, 2, 'A', 3105, 5568, 1);
INSERT INTO ZEP.AJUSTE (ajuanio, ajufolio, ajuestatus, ajucore, ajucoreimpneto, ajuultnumasg) VALUES (2026, 3, 'P', 3101, 1160, 1);
INSERT INTO ZEP.AJUSTE1 (ajuanio, ajufolio, ajunumasg, ajunum, ajufecha, ajuimpbru, ajuimpiva, ajuconcepto, ajupartida, ajufacturaUUID, SucCve, UopCve) VALUES (2026, 1, 1, 4480, '2026-12-03 00:00:00', 100.00, 16.00, 1, 51010001, ' ', 5, 1);
INSERT INTO ZEP.AJUSTE1 (ajuanio, ajufolio, ajunumasg, ajunum, ajufecha, ajuimpbru, ajuimpiva, ajuconcepto, ajupartida, ajufacturaUUID, SucCve, UopCve) VALUES (2026, 1, 2, 4481, '2026-12-03 00:00:00', 50.00, 8.00, 2, 51010002, ' ', 5, 1);
INSERT INTO ZEP.AJUSTE1 (ajuanio, ajufolio, ajunumasg, ajunum, ajufecha, ajuimpbru, ajuimpiva, ajuconcepto, ajupartida, ajufacturaUUID, SucCve, UopCve) VALUES (2026, 2, 1, 4470, '2026-11-26 00:00:00', 200.00, 32.00, 1, 51010001, '3B71C0DE-8200-4A11-9C01-000000007112', 5, 1);
INSERT INTO ZEP.AJUSTE1 (ajuanio, ajufolio, ajunumasg, ajunum, ajufecha, ajuimpbru, ajuimpiva, ajuconcepto, ajupartida, ajufacturaUUID, SucCve, UopCve) VALUES (2026, 3, 1, 4460, '2026-11-10 00:00:00', 100.00, 16.00, 3, 51010003, ' ', 5, 1);
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 4, 4, 891, 'Folios de ajustes');
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo, CFDiSerie, CFDiFolio, CFDiFecha, CFDiSucursal, CFDiUnidad, CFDiAlmacen, CFDiClaveProveedor, CFDiCliente, CFDiSubtotal, CFDiMontoImpuesto, CFDiMontoTotal, CFDiContrato, CFDiPedido, CFDiComprobanteTipo, CFDiRfcReceptor, CFDiCanal, CFDiPolizaContraRecibo, CFDiPolizaCegap, CFDiFechaPoliza, CFDiTipoPoliza, CFDiNumeroPoliza, CFDiPolizaEstadoProc, CFDiEstatusPago, CFDiLugarExpedicion, CFDiCancelado, CFDiDescuento, CFDiVersion)
VALUES ('3B71C0DE-8200-4A11-9C01-000000007120', 'LAL880101QR2', 4, 'NC', 'NC-77', '2026-12-03 10:00:00', 5, 1, 1, 820, 0, 150.00, 24.00, 174.00, ' ', 0, 'E', 'VEL850101AB1', 0, 0, 0, '0001-01-01 00:00:00', 0, 0, 0, 'PENDIENTE', '47600', 0, 0, '4.0');
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo, CFDiSerie, CFDiFolio, CFDiFecha, CFDiSucursal, CFDiUnidad, CFDiAlmacen, CFDiClaveProveedor, CFDiCliente, CFDiSubtotal, CFDiMontoImpuesto, CFDiMontoTotal, CFDiContrato, CFDiPedido, CFDiComprobanteTipo, CFDiRfcReceptor, CFDiCanal, CFDiPolizaContraRecibo, CFDiPolizaCegap, CFDiFechaPoliza, CFDiTipoPoliza, CFDiNumeroPoliza, CFDiPolizaEstadoProc, CFDiEstatusPago, CFDiLugarExpedicion, CFDiCancelado, CFDiDescuento, CFDiVersion)
VALUES ('3B71C0DE-8200-4A11-9C01-000000007121', 'VEL850101AB1', 2, 'AJ', 'AJ-15', '2026-12-04 10:00:00', 5, 1, 1, 820, 0, 50.00, 8.00, 58.00, ' ', 0, 'I', 'XAXX010101000', 0, 0, 0, '0001-01-01 00:00:00', 0, 0, 1, 'PENDIENTE', '47600', 0, 0, '4.0');
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo, CFDiSerie, CFDiFolio, CFDiFecha, CFDiSucursal, CFDiUnidad, CFDiAlmacen, CFDiClaveProveedor, CFDiCliente, CFDiSubtotal, CFDiMontoImpuesto, CFDiMontoTotal, CFDiContrato, CFDiPedido, CFDiComprobanteTipo, CFDiRfcReceptor, CFDiCanal, CFDiPolizaContraRecibo, CFDiPolizaCegap, CFDiFechaPoliza, CFDiTipoPoliza, CFDiNumeroPoliza, CFDiPolizaEstadoProc, CFDiEstatusPago, CFDiLugarExpedicion, CFDiCancelado, CFDiDescuento, CFDiVersion)
VALUES ('3B71C0DE-8200-4A11-9C01-000000007122', 'VEL850101AB1', 2, 'AJ', 'AJ-15', '2026-12-04 11:00:00', 5, 1, 1, 820, 0, 50.00, 8.00, 58.00, ' ', 0, 'I', 'XAXX010101000', 0, 0, 0, '0001-01-01 00:00:00', 0, 0, 0, 'PENDIENTE', '47600', 0, 0, '4.0');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Capturaajuste');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Dataconceptos');
-- A week of supplier 820 at branch 5, unit 1 in "Captura de documentos": a
-- pending contra-recibo that may take an adjustment folio and a paid one. The
-- pending one is authorised for publication: it holds no delivery-note lines,
-- and the age limit of a branch's start would otherwise try to remove it at
-- every start and be refused.
INSERT INTO ZEP.CORE (anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal) VALUES (2026, 5, 1, 1, 820, 49, '2026-12-11 00:00:00');
INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimpc, coreiva, coreieps, coreimpa, coreimpaiva, coreredondeo, coreimpbon, coreivabon, coreimtot, coreflujo, corenuche, coreimche, corefpago, corenubco, corenucta, corectaque, coretipo, corepaga, corevennafin, coredescontado, corefpagobco, coreajufolio, corepapel, corefacto, corerecurso, cvenoautoriza, concepnoauto, corefolio, corebanco, coresolicitud, coreidnafin, coreuser, corecegap, coreuserip, coreprefcegap, corecegappaga)
VALUES (2026, 5, 1, 1, 820, 49, 3201, 'C', 1, '0001-01-01 00:00:00', 'L', '2026-12-07 00:00:00', '2026-12-11 00:00:00', 1000.00, 160.00, 0, 0, 0, 0, 0, 0, 1160.00, 1, 0, 0, '0001-01-01 00:00:00', 0, ' ', 0, ' ', ' ', '0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', 0, ' ', 'S', 0, 0, ' ', 0, 0, 0, 0, 'CAPTURA', 0, ' ', 0, 0);
INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, coreselec, corepublicado, coreiden, corefrxs, corefeve, coreimpc, coreiva, coreieps, coreimpa, coreimpaiva, coreredondeo, coreimpbon, coreivabon, coreimtot, coreflujo, corenuche, coreimche, corefpago, corenubco, corenucta, corectaque, coretipo, corepaga, corevennafin, coredescontado, corefpagobco, coreajufolio, corepapel, corefacto, corerecurso, cvenoautoriza, concepnoauto, corefolio, corebanco, coresolicitud, coreidnafin, coreuser, corecegap, coreuserip, coreprefcegap, corecegappaga)
VALUES (2026, 5, 1, 1, 820, 49, 3202, 'P', 0, '0001-01-01 00:00:00', 'L', '2026-12-07 00:00:00', '2026-12-11 00:00:00', 500.00, 80.00, 0, 0, 0, 0, 0, 0, 580.00, 1, 1234, 580.00, '2026-12-12 00:00:00', 2, '0123456789', 0, 'C', 'S', '0001-01-01 00:00:00', '0001-01-01 00:00:00', '0001-01-01 00:00:00', 0, ' ', 'S', 0, 0, ' ', 0, 0, 0, 0, 'CAPTURA', 0, ' ', 0, 0);
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Captudoctos');
