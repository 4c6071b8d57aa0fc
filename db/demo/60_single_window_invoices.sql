-- The single window's supplier documents: PAPELERIA ARCOS (branch 1, unit 1)
-- with two typed invoices of the responsible area 10, one of them with IEPS
-- lines and already numbered into contra-recibo 1, and the CFDI the portal
-- received from it (kind 4), two of them still free to be captured.
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo) VALUES ('6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B01', 'PAP900101AB1', 4);
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo) VALUES ('6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B02', 'PAP900101AB1', 4);
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo) VALUES ('6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B03', 'PAP900101AB1', 4);
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo) VALUES ('6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B04', 'PAP900101AB1', 4);
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo) VALUES ('6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B05', 'PAP900101AB1', 3);
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo) VALUES ('9A8B7C6D-5E4F-4A3B-2C1D-0E9F8A7B6C01', 'GOLJ750315QX2', 4);
INSERT INTO CFD.CFDI (CFDiuUID, CFDiRFC, CFDiTipo) VALUES ('9A8B7C6D-5E4F-4A3B-2C1D-0E9F8A7B6C02', 'TRA010203MN4', 4);
INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FIVA, FimpoTot, factpartida, FechaFact, FechaFact1, FactConcep, FAreaResp, FNomAreaResp, FactCR, FImporteBru, Fselect, FactFecheq, FCEGAP, Ftasaiva, FTUA, FReteniva, FRetenISR, FRetHotel, Ffepublicado, FFecPres, FDiasVen, FIepsTotal, FFolioFiscal, FDepositoReintegro, FGarantia, FVencimiento, FDiaHabil, FProximoViernes, SucCve, UopCve, FProvrfc) VALUES ('A-101', 1, 'C', 80.00, 590.00, 0, '2026-11-20 00:00:00', '0001-01-01 00:00:00', 'PAPELERIA DE OFICINA', 10, ' ', 1, 500.00, 'S', '0001-01-01 00:00:00', 0, 0.16, NULL, NULL, NULL, NULL, '0001-01-01 00:00:00', '2026-11-25 00:00:00', 15, 10.00, '6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B01', 0, 0, '0001-01-01 00:00:00', 0, 0, 1, 1, 'PAP900101AB1');
INSERT INTO ZEP.FFACTURAS1 (FactNumero, Fatipodoc, Fstatus, FIVA, FimpoTot, factpartida, FechaFact, FechaFact1, FactConcep, FAreaResp, FNomAreaResp, FactCR, FImporteBru, Fselect, FactFecheq, FCEGAP, Ftasaiva, FTUA, FReteniva, FRetenISR, FRetHotel, Ffepublicado, FFecPres, FDiasVen, FIepsTotal, FFolioFiscal, FDepositoReintegro, FGarantia, FVencimiento, FDiaHabil, FProximoViernes, SucCve, UopCve, FProvrfc) VALUES ('A-102', 1, 'C', 192.00, 1392.00, 0, '2026-12-02 00:00:00', '0001-01-01 00:00:00', 'TONER Y CARTUCHOS', 10, ' ', 0, 1200.00, ' ', '0001-01-01 00:00:00', 0, 0.16, NULL, NULL, NULL, NULL, '0001-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, '6F1C2B9A-1D3E-4C5F-8A7B-0E2D4C6A8B02', 0, 0, '0001-01-01 00:00:00', 0, 0, 1, 1, 'PAP900101AB1');
INSERT INTO ZEP.FFACTURASIEPS (VUIepsSucCve, VUIepsUopCve, VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc, VUIepsLinea) VALUES (1, 1, 'PAP900101AB1', 'A-101', 1, 1);
INSERT INTO ZEP.FFACTURASIEPSDET (VUIepsSucCve, VUIepsUopCve, VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc, VUIepsConsecutivo, VUIepsPorcentaje, VUIepsImporte) VALUES (1, 1, 'PAP900101AB1', 'A-101', 1, 1, 8, 10.00);
-- The contra-recibo counter of branch 1, unit 1 stands at the highest
-- contra-recibo its demo documents carry.
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 3, 3, 9001, 'Folios de ventanilla única');
-- The clerk captures the single window's invoices.
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Venufacturas');
