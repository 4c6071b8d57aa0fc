-- The available cash's demo: a unit of branch 5 and the 2025 weeks around
-- week 12 for hand capture; the budget items the cash flow is read by; the
-- 2026 cash-flow movements, virtual lines and factoring payments of branches
-- 1 and 7 from which the liquid availability is worked out; the right to
-- generate it, for head office's treasurer.
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo, UopTel, UopHost) VALUES (5, 2, 'Unidad Zapopan', 'ZEP850101AB1', 45100, 14, '3335550502', '10.0.5.2');
INSERT INTO ZEP.PERIODO (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2025, 11, '2025-03-17 00:00:00', '2025-03-18 00:00:00', '2025-03-19 00:00:00', '2025-03-20 00:00:00', '2025-03-21 00:00:00', '2025-03-22 00:00:00', '2025-03-23 00:00:00');
INSERT INTO ZEP.PERIODO (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2025, 12, '2025-03-24 00:00:00', '2025-03-25 00:00:00', '2025-03-26 00:00:00', '2025-03-27 00:00:00', '2025-03-28 00:00:00', '2025-03-29 00:00:00', '2025-03-30 00:00:00');
INSERT INTO ZEP.PERIODO (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) VALUES (2025, 13, '2025-03-31 00:00:00', '2025-04-01 00:00:00', '2025-04-02 00:00:00', '2025-04-03 00:00:00', '2025-04-04 00:00:00', '2025-04-05 00:00:00', '2025-04-06 00:00:00');
-- Budget items by spending type ("I" income, "E" expense).
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 76213, 'I', 1, 'INGRESOS POR COBRANZA', 70000, 76000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 430202, 'I', 1, 'RECURSOS FISCALES', 400000, 430000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 95110, 'I', 1, 'COBRANZA CENTRALIZADA', 90000, 95000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 76226, 'I', 1, 'SERVICIOS GERENCIALES', 70000, 76000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 76300, 'I', 1, 'OTROS INGRESOS', 70000, 76000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 760213, 'E', 1, 'GASTOS Y PROVEEDORES LOCALES', 700000, 760000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 290101, 'E', 1, 'ADQUISICION DE MAIZ', 200000, 290000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 290102, 'E', 1, 'PROVEEDORES CENTRALIZADOS', 200000, 290000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 760226, 'E', 1, 'SERVICIOS GERENCIALES', 700000, 760000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 211001, 'E', 1, 'OTROS GASTOS', 200000, 210000);
-- Branch 7, unit 3: collections, central collections, local expenses, a
-- central supplier (paid, status "O": other expenses), a flow of type "L"
-- (never counted) and a movement of the year before (outside the range).
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (1, 7, 3, '2026-01-02 00:00:00', 250000.5000, 76213, 0, 'A', 'N');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (2, 7, 3, '2026-03-10 00:00:00', 80000.0000, 95110, 0, 'A', 'N');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (3, 7, 3, '2026-04-15 00:00:00', 45000.2500, 760213, 1, 'A', 'N');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (4, 7, 3, '2026-05-20 00:00:00', 30000.0000, 290102, 1, 'O', 'N');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (5, 7, 3, '2026-06-01 00:00:00', 99999.0000, 76213, 0, 'A', 'L');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (6, 7, 3, '2025-12-31 00:00:00', 50000.0000, 76213, 0, 'A', 'N');
-- Branch 7, unit 1: maize and management services.
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (7, 7, 1, '2026-02-03 00:00:00', 120000.0000, 76213, 0, 'A', 'N');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (8, 7, 1, '2026-02-10 00:00:00', 70000.0000, 290101, 2, 'A', 'N');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (9, 7, 1, '2026-02-11 00:00:00', 5000.0000, 760226, 1, 'A', 'N');
-- Branch 1, unit 1: fiscal resources and other income and expenses.
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (10, 1, 1, '2026-01-15 00:00:00', 500000.0000, 430202, 0, 'A', 'N');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (11, 1, 1, '2026-01-20 00:00:00', 12000.0000, 76300, 0, 'A', 'N');
INSERT INTO ZEP.FEFLUJO1 (Consec, SucCve, UopCve, effecha, efimporte, ppartida, provcls, efstatus, eftipoflujo) VALUES (12, 1, 1, '2026-03-02 00:00:00', 64000.0000, 211001, 2, 'A', 'N');
-- Virtual lines: external financing and reserves.
INSERT INTO ZEP.FEFLUJOVIRT1 (ConsecV, SucCve, UopCve, effechav, efimportev, ppartidav) VALUES (1, 7, 3, '2026-03-01 00:00:00', 40000.0000, 10);
INSERT INTO ZEP.FEFLUJOVIRT1 (ConsecV, SucCve, UopCve, effechav, efimportev, ppartidav) VALUES (2, 7, 3, '2026-03-05 00:00:00', 15000.0000, 101);
INSERT INTO ZEP.FEFLUJOVIRT1 (ConsecV, SucCve, UopCve, effechav, efimportev, ppartidav) VALUES (3, 1, 1, '2026-04-01 00:00:00', 20000.0000, 103);
-- Factoring payments of branch 7, unit 3.
INSERT INTO ZEP.FACBAN1 (emprempr, emprsuc, fabfepago, facbimp) VALUES (7, 3, '2026-06-30 00:00:00', 18000.0000);
-- The right is kept as the rights check spells an option: its first letter
-- in upper case and the next twenty in lower case.
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Generadisponibilidadl');
