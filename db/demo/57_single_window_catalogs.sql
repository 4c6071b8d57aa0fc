-- Community warehouses with their address, state and host.
INSERT INTO ZEP.BCALMACENES (AlmCve, AlmDes, AlmDir, AlmCd, AlmCp, AlmTel, AlmHost, AlmTipoDeArea, AlmTipoDeGasto, SucCve, UopCve, AlmEdo) VALUES (3, 'ALMACEN COMUNITARIO TLALPAN', 'CALZ. DE TLALPAN 4500', 'Ciudad de Mexico', 14000, '55 5555 0301', '10.1.1.3', 0, 0, 1, 1, 9);
INSERT INTO ZEP.BCALMACENES (AlmCve, AlmDes, AlmDir, AlmCd, AlmCp, AlmTel, AlmHost, AlmTipoDeArea, AlmTipoDeGasto, SucCve, UopCve, AlmEdo) VALUES (4, 'ALMACEN COMUNITARIO ECATEPEC', 'AV. CENTRAL 120', 'Ecatepec', 55000, '55 5555 0402', '10.1.2.4', 1, 2, 1, 2, 15);
INSERT INTO ZEP.BCALMACENES (AlmCve, AlmDes, AlmDir, AlmCd, AlmCp, AlmTel, AlmHost, AlmTipoDeArea, AlmTipoDeGasto, SucCve, UopCve, AlmEdo) VALUES (8, 'ALMACEN COMUNITARIO ZAPOPAN', NULL, 'Zapopan', 45100, '33 3333 0808', '10.5.1.8', 0, 0, 5, 1, 14);
-- Budget items the maize concepts are charged to.
INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES (2025, 22100001, 'PRODUCTOS ALIMENTICIOS: MAIZ', 1, 22000000, 2210);
INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES (2026, 22100001, 'PRODUCTOS ALIMENTICIOS: MAIZ', 1, 22000000, 2210);
INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES (2026, 33900001, 'FLETES Y MANIOBRAS', 0, 33000000, 3390);
INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES (2027, 22100001, 'PRODUCTOS ALIMENTICIOS: MAIZ', 1, 22000000, 2210);
INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES (2027, 33900001, 'FLETES Y MANIOBRAS', 0, 33000000, 3390);
-- Maize concepts: enabled and disabled.
INSERT INTO ZEP.MCONCEPTOS (mid, mconceptos, mchecked, mpartida, manompar) VALUES (1, 'MAIZ BLANCO', 1, 22100001, ' ');
INSERT INTO ZEP.MCONCEPTOS (mid, mconceptos, mchecked, mpartida, manompar) VALUES (2, 'FLETES', 1, 33900001, ' ');
INSERT INTO ZEP.MCONCEPTOS (mid, mconceptos, mchecked, mpartida, manompar) VALUES (3, 'MANIOBRAS', NULL, 33900001, 'SOLO EN TEMPORADA DE COSECHA');
-- Maize contracts with valid, lapsed and bond sheets.
INSERT INTO ZEP.CONTRATOS (maidcontrato) VALUES ('CM-2025-001');
INSERT INTO ZEP.CONTRATOS (maidcontrato) VALUES ('CM-2026-001');
INSERT INTO ZEP.CONTRATOS (maidcontrato) VALUES ('CM-2026-002');
INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mafecontrato, mafeincontrato, mafeficontrato, mavolcontrato, mactocontrato, matasaiva, MaTasaIeps, maobservaciones) VALUES ('CM-2025-001', 'C-01', 1, 0, '2025-02-10 00:00:00', '2025-03-01 00:00:00', '2025-12-31 00:00:00', 800, 4.75, 0, 0, 'CONTRATO VENCIDO');
INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mafecontrato, mafeincontrato, mafeficontrato, mavolcontrato, mactocontrato, matasaiva, MaTasaIeps, maobservaciones) VALUES ('CM-2026-001', 'C-01', 1, 1, '2026-01-15 00:00:00', '2026-02-01 00:00:00', '2026-12-31 00:00:00', 1500, 5.20, 0, 0, 'CONTRATO DE COMPRA DE MAIZ');
INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mafecontrato, mafeincontrato, mafeficontrato, mavolcontrato, mactocontrato, matasaiva, MaTasaIeps, maobservaciones) VALUES ('CM-2026-001', 'CV-01', 2, 1, '2026-06-01 00:00:00', '2026-06-01 00:00:00', '2026-12-31 00:00:00', 250, 5.20, 0, 0, 'CONVENIO DE AMPLIACION');
INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mafecontrato, mafeincontrato, mafeficontrato, mavolcontrato, mactocontrato, matasaiva, MaTasaIeps, maobservaciones) VALUES ('CM-2026-001', 'F-01', 3, 1, '2026-01-15 00:00:00', '2026-01-15 00:00:00', '2027-01-15 00:00:00', 1, 7800, 0.16, 0, 'FIANZA DE CUMPLIMIENTO');
INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mahojas, mavigente, mafecontrato, mafeincontrato, mafeficontrato, mavolcontrato, mactocontrato, matasaiva, MaTasaIeps, maobservaciones) VALUES ('CM-2026-002', 'C-01', 1, 1, '2026-03-02 00:00:00', '2026-03-02 00:00:00', '2026-09-30 00:00:00', 600, 5.05, 0.16, 0.08, 'SERVICIOS DE ACOPIO');
-- A maize document of a contract and a warehouse: neither can be deleted.
INSERT INTO ZEP.MAIZ (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, maizprovrfc, mamontocontrato) VALUES ('CM-2026-001', 1, 1, 3, 101, 1, 'F-0001', ' ', 1300);
-- Holidays of 2026 (the weekends are generated from the panel).
INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-01-01 00:00:00');
INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-02-02 00:00:00');
INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-03-16 00:00:00');
INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-05-01 00:00:00');
INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-09-16 00:00:00');
INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-11-16 00:00:00');
INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-12-12 00:00:00');
INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2026-12-25 00:00:00');
