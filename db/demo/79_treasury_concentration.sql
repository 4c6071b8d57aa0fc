-- Funds concentration: the deposit concepts, the budget items the programmes
-- fix, and concentrations of head office and branch 7, sent and unsent, on
-- weekdays and a Saturday.
INSERT INTO ZEP.CATCONCEPTOS (conceptodeposito, conceptodescrip, cve) VALUES (1, 'VENTAS DE CONTADO', 1);
INSERT INTO ZEP.CATCONCEPTOS (conceptodeposito, conceptodescrip, cve) VALUES (2, 'COBRANZA', 1);
INSERT INTO ZEP.CATCONCEPTOS (conceptodeposito, conceptodescrip, cve) VALUES (11, 'DEVOLUCION DE OPORTUNIDADES', 1);
INSERT INTO ZEP.CATCONCEPTOS (conceptodeposito, conceptodescrip, cve) VALUES (70, 'LIMON', 1);
INSERT INTO ZEP.BKCONCEPTOSDEPOSITOS (cve, conceptodeposito, conceptodescrip) VALUES (1, 1, 'VENTAS DE CONTADO');
INSERT INTO ZEP.BKCONCEPTOSDEPOSITOS (cve, conceptodeposito, conceptodescrip) VALUES (1, 2, 'COBRANZA');
INSERT INTO ZEP.BKCONCEPTOSDEPOSITOS (cve, conceptodeposito, conceptodescrip) VALUES (1, 11, 'DEVOLUCION DE OPORTUNIDADES');
INSERT INTO ZEP.BKCONCEPTOSDEPOSITOS (cve, conceptodeposito, conceptodescrip) VALUES (1, 70, 'LIMON');

INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 7211053, 'I', 1, 'DEVOLUCION DE RECURSOS OPORTUNIDADES', 7200000, 7211000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 7211080, 'I', 1, 'RECURSOS DE CORRESPONSALIAS', 7200000, 7211000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 7212030, 'I', 1, 'COMISIONES DE CORRESPONSALIAS', 7200000, 7212000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 7212019, 'I', 1, 'VENTA DE LIMON', 7200000, 7212000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2026, 43701001, 'I', 1, 'FISCALES DE OPERACION FRONTERA', 43700000, 43701000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2027, 7211053, 'I', 1, 'DEVOLUCION DE RECURSOS OPORTUNIDADES', 7200000, 7211000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2027, 7211080, 'I', 1, 'RECURSOS DE CORRESPONSALIAS', 7200000, 7211000);
INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, CAPITCVE, CONCPTCVE) VALUES (2027, 7212030, 'I', 1, 'COMISIONES DE CORRESPONSALIAS', 7200000, 7212000);

INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, ctacondis) VALUES (72, 7, 3, 1, 1, '07200070003', 512, 1, 1);

-- Head office 1/1: folios 1 and 2 sent (Monday and Saturday), 3 and 4 waiting.
INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, fechadepo, SucCve, UopCve) VALUES (1, 2026, '2026-12-07 00:00:00', 15000.00, 1, 7211080, 'DEPOSITO SEMANAL', 2, '01234567890', 0, ' ', 15000.00, 1, 20, 0, ' ', '0001-01-01 00:00:00', 1, 1);
INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, fechadepo, SucCve, UopCve) VALUES (2, 2026, '2026-12-12 00:00:00', 2500.50, 11, 7211053, 'DEPOSITO DE SABADO', 12, '00445566778', 0, ' ', 2500.50, 1, 11, 0, ' ', '0001-01-01 00:00:00', 1, 1);
INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, fechadepo, SucCve, UopCve) VALUES (3, 2026, '2026-12-14 00:00:00', 8200.00, 70, 7212019, 'LIMON PLANTA NORTE', 2, '01234567890', 0, ' ', 8200.00, 0, 22, 0, ' ', '0001-01-01 00:00:00', 1, 1);
INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, fechadepo, SucCve, UopCve) VALUES (4, 2026, '2026-12-19 00:00:00', 1200.25, 2, 43701001, 'COBRANZA DEL SABADO', 12, '00445566778', 0, ' ', 1200.25, 0, 24, 0, ' ', '0001-01-01 00:00:00', 1, 1);
INSERT INTO ZEP.CONCENTRACIONTMP (SucCve, UopCve, folcontmp, ayocontmp, concepcontmp, obscontmp, bcoconortmp, ctaconortmp, fechacontmp, importecontmpx, ContpoProgTmp, importecontmp) VALUES (1, 1, 1, 2026, 1, 'DEPOSITO SEMANAL', 2, '01234567890', '2026-12-07 00:00:00', 15000.00, 20, 0);
INSERT INTO ZEP.CONCENTRACIONTMP (SucCve, UopCve, folcontmp, ayocontmp, concepcontmp, obscontmp, bcoconortmp, ctaconortmp, fechacontmp, importecontmpx, ContpoProgTmp, importecontmp) VALUES (1, 1, 2, 2026, 11, 'DEPOSITO DE SABADO', 12, '00445566778', '2026-12-12 00:00:00', 2500.50, 11, 0);

-- Branch 7, unit 3: one sent on a Wednesday, two waiting (Thursday, Saturday).
INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, fechadepo, SucCve, UopCve) VALUES (1, 2026, '2026-12-09 00:00:00', 4300.00, 1, 7211080, 'VENTAS SEMANA 49', 72, '07200070003', 0, ' ', 4300.00, 1, 20, 0, ' ', '0001-01-01 00:00:00', 7, 3);
INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, fechadepo, SucCve, UopCve) VALUES (2, 2026, '2026-12-17 00:00:00', 950.00, 11, 7211053, 'REINTEGRO OPORTUNIDADES', 72, '07200070003', 0, ' ', 950.00, 0, 11, 0, ' ', '0001-01-01 00:00:00', 7, 3);
INSERT INTO ZEP.CONCENTRACION (folcon, ayocon, fechacon, importeconx, concepcon, ppartida, obscon, bcoconor, ctaconor, bcoconde, ctaconde, importecon, enviadocon, ConTpoProg, cvebcoconc, numectaconc, fechadepo, SucCve, UopCve) VALUES (3, 2026, '2026-12-12 00:00:00', 610.40, 2, 7212030, 'COBRANZA SABATINA', 72, '07200070003', 0, ' ', 610.40, 0, 20, 0, ' ', '0001-01-01 00:00:00', 7, 3);
INSERT INTO ZEP.CONCENTRACIONTMP (SucCve, UopCve, folcontmp, ayocontmp, concepcontmp, obscontmp, bcoconortmp, ctaconortmp, fechacontmp, importecontmpx, ContpoProgTmp, importecontmp) VALUES (7, 3, 1, 2026, 1, 'VENTAS SEMANA 49', 72, '07200070003', '2026-12-09 00:00:00', 4300.00, 20, 0);
