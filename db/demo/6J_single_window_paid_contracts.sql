-- Paid contra-recibos with their contracts, head office unit 1 (branch 1,
-- unit 1), paid on 20 November 2026 (suppliers 31 and 32). Contra-recibo 8861
-- of Servicios Integrales del Bajío has three paid invoices on ZAVOD 8861,
-- whose second movement names commitment 8861; its contract CT-2026-8861
-- is shared with commitment 8862 (written with blanks around), so the
-- contract's total is 10,000 + 1,600 + 10,000 + 1,600 + 5,000 + 800 =
-- 29,000.00. A commitment of the same number in 2025 is not added. Contra-recibo 8862 of María Sánchez
-- Ortega (a person) is paid on ZAVOD 8869, which is not in the budget schema:
-- its contract columns stay empty.
INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovappat, CPprovapmat, CPprovrazonsocial, CPprovfecha, CPestatus) VALUES (2, 'SIB061115KP3', 2, 31, ' ', ' ', 'SERVICIOS INTEGRALES DEL BAJIO SA DE CV', '2024-02-01', 0);
INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovappat, CPprovapmat, CPprovrazonsocial, CPprovfecha, CPestatus) VALUES (1, 'SAOM750310QR7', 2, 32, 'Sanchez', 'Ortega', 'Maria', '2024-02-01', 0);
INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES (2026, 33801, 'SERVICIOS DE LIMPIEZA Y MANEJO DE DESECHOS', 0, 30000000, 3380);
INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, CrImpNetoFact, CrStatus, CrNoZAVOD, Crfolsolpag, CrPublicas, Crpublicado, CrTipoCR, CrNo_empresa, CrFecheQ, Crpartida) VALUES (1, 1, 'SIB061115KP3', 8861, '2026-11-02 00:00:00', 6960, 'P', 8861, 0, 0, '0001-01-01 00:00:00', 0, 1, '2026-11-20 00:00:00', 33801);
INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, CrImpNetoFact, CrStatus, CrNoZAVOD, Crfolsolpag, CrPublicas, Crpublicado, CrTipoCR, CrNo_empresa, CrFecheQ, Crpartida) VALUES (1, 1, 'SAOM750310QR7', 8862, '2026-11-03 00:00:00', 1160, 'P', 8869, 0, 0, '0001-01-01 00:00:00', 0, 1, '2026-11-20 00:00:00', 33801);
INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FImporteBru, FIVA, FimpoTot, FechaFact, FactCR, FCEGAP, FactFecheq, FFolioFiscal, FTipoCR, FNo_Empresa) VALUES (1, 1, 'SIB061115KP3', 'LIM-8861A', 1, 'P', 2000, 320, 2320, '2026-10-28 00:00:00', 8861, 8861, '2026-11-20 00:00:00', '5C1D2E3F-4A5B-4C6D-8E7F-9A0B1C2D8861', 0, 1);
INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FImporteBru, FIVA, FimpoTot, FechaFact, FactCR, FCEGAP, FactFecheq, FFolioFiscal, FTipoCR, FNo_Empresa) VALUES (1, 1, 'SIB061115KP3', 'LIM-8861B', 1, 'P', 2000, 320, 2320, '2026-10-29 00:00:00', 8861, 8861, '2026-11-20 00:00:00', '5C1D2E3F-4A5B-4C6D-8E7F-9A0B1C2D8862', 0, 1);
INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FImporteBru, FIVA, FimpoTot, FechaFact, FactCR, FCEGAP, FactFecheq, FFolioFiscal, FTipoCR, FNo_Empresa) VALUES (1, 1, 'SIB061115KP3', 'LIM-8861C', 1, 'P', 2000, 320, 2320, '2026-10-30 00:00:00', 8861, 8861, '2026-11-20 00:00:00', '5C1D2E3F-4A5B-4C6D-8E7F-9A0B1C2D8863', 0, 1);
INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FImporteBru, FIVA, FimpoTot, FechaFact, FactCR, FCEGAP, FactFecheq, FFolioFiscal, FTipoCR, FNo_Empresa) VALUES (1, 1, 'SAOM750310QR7', 'HON-8862', 1, 'P', 1000, 160, 1160, '2026-10-31 00:00:00', 8862, 8869, '2026-11-20 00:00:00', '5C1D2E3F-4A5B-4C6D-8E7F-9A0B1C2D8864', 0, 1);
INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGNUMBEN, CGNOMBEN, CGSTATUS, CGFCHELAB, CGCONCEPTO, CGFOLIODEF) VALUES (1, 1, 2026, 8861, 4, 8861, 'SERVICIOS INTEGRALES DEL BAJIO SA DE CV', 1, '2026-11-19 00:00:00', 'LIMPIEZA DE OFICINAS CENTRALES OCTUBRE', 8861);
INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, CGMPARTCVE, CGMIMPORTE, CGMIMPORTEIVA, CgmFolioCECOPRE) VALUES (1, 1, 2026, 8861, 4, 1, 33801, 0, 0, 0);
INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, CGMPARTCVE, CGMIMPORTE, CGMIMPORTEIVA, CgmFolioCECOPRE) VALUES (1, 1, 2026, 8861, 4, 2, 33801, 6000, 960, 8861);
INSERT INTO ZOZIDIZER3.COMPROMETIDO (SucCve, UniCve, AyoCeCopre, Folio, Num_Cont, Evento, JusCecopre) VALUES (1, 1, 2026, 8861, 'CT-2026-8861', 'Limpieza y mantenimiento de oficinas centrales', 'Servicio anual de limpieza');
INSERT INTO ZOZIDIZER3.COMPROMETIDO (SucCve, UniCve, AyoCeCopre, Folio, Num_Cont, Evento, JusCecopre) VALUES (1, 1, 2026, 8862, '  CT-2026-8861 ', 'Ampliacion del contrato de limpieza', 'Ampliacion de servicio');
INSERT INTO ZOZIDIZER3.COMPROMETIDO (SucCve, UniCve, AyoCeCopre, Folio, Num_Cont, Evento, JusCecopre) VALUES (1, 1, 2025, 8863, 'CT-2026-8861', 'Contrato del año anterior', 'No se suma');
INSERT INTO ZOZIDIZER3.COMPROMETIDOMOV (SucCve, UniCve, AyoCeCopre, Folio, Area, Ppartida, Mes, SucCecopre, UopeCeCopre, ImporteMes, ImporteIva) VALUES (1, 1, 2026, 8861, 101, 33801, 10, 1, 1, 10000, 1600);
INSERT INTO ZOZIDIZER3.COMPROMETIDOMOV (SucCve, UniCve, AyoCeCopre, Folio, Area, Ppartida, Mes, SucCecopre, UopeCeCopre, ImporteMes, ImporteIva) VALUES (1, 1, 2026, 8861, 101, 33801, 11, 1, 1, 10000, 1600);
INSERT INTO ZOZIDIZER3.COMPROMETIDOMOV (SucCve, UniCve, AyoCeCopre, Folio, Area, Ppartida, Mes, SucCecopre, UopeCeCopre, ImporteMes, ImporteIva) VALUES (1, 1, 2026, 8862, 101, 33801, 12, 1, 1, 5000, 800);
INSERT INTO ZOZIDIZER3.COMPROMETIDOMOV (SucCve, UniCve, AyoCeCopre, Folio, Area, Ppartida, Mes, SucCecopre, UopeCeCopre, ImporteMes, ImporteIva) VALUES (1, 1, 2025, 8863, 101, 33801, 12, 1, 1, 77777, 0);
