-- Signatories: head office's treasury (branches 1 and 20), the requests of
-- branch 7 unit 3 (two requesting areas) and the authorising areas.
INSERT INTO ZEP.FIRMASTESORERIA (SucCve, UopCve, constes, numtesorero, tesorero, numdispersor, dispersor, numpagador, pagador, titulo1, titulo2, titulo3) VALUES (1, 1, 1, 10234, 'MARIA ELENA ROBLES TAPIA', 20456, 'JORGE LUIS PEREZ ORTIZ', 30871, 'ANA SOFIA GUZMAN LARA', 'TESORERA GENERAL', 'COORDINADOR DE CUENTAS POR PAGAR', 'COORDINADORA DE BANCOS E INVERSIONES');
INSERT INTO ZEP.FIRMASTESORERIA (SucCve, UopCve, constes, numtesorero, tesorero, numdispersor, dispersor, numpagador, pagador, titulo1, titulo2, titulo3) VALUES (20, 1, 1, 11002, 'RAUL MENDEZ SALAS', 21003, 'LETICIA ARANDA RUIZ', 31004, 'OSCAR IBARRA SOTO', 'TESORERO REGIONAL', 'COORDINADORA DE CUENTAS POR PAGAR', 'COORDINADOR DE BANCOS E INVERSIONES');
INSERT INTO ZEP.FIRMSOL (SucCve, UopCve, consfirma, gtesuc, cargogtesuc, nombretesoreria, cargotesoreria) VALUES (7, 3, 1, 'ROBERTO GARZA VILLARREAL', 'GERENTE DE SUCURSAL', 'PATRICIA LOZANO CANTU', 'RESPONSABLE DE TESORERIA');
INSERT INTO ZEP.FIRMSOL1 (SucCve, UopCve, consfirma, areasolicitante, nombreareasol, cargoareasol) VALUES (7, 3, 1, 500, 'HECTOR TREVINO SADA', 'JEFE DE ADMINISTRACION');
INSERT INTO ZEP.FIRMSOL1 (SucCve, UopCve, consfirma, areasolicitante, nombreareasol, cargoareasol) VALUES (7, 3, 1, 610, 'LAURA ELIZONDO PENA', 'JEFA DE OPERACION');
INSERT INTO ZEP.FIRMSOL (SucCve, UopCve, consfirma, gtesuc, cargogtesuc, nombretesoreria, cargotesoreria) VALUES (45, 1, 1, 'FERNANDO ACOSTA BORBON', 'GERENTE DE SUCURSAL', 'DIANA RUIZ MORENO', 'RESPONSABLE DE TESORERIA');
INSERT INTO ZEP.FIRMASAREAS (SucCve, UopCve, areaauto, director, gerente, subgerente) VALUES (1, 1, 500, 'CARLOS NAVARRO DIAZ', 'SILVIA CORTES MEJIA', 'ARTURO PINEDA LEON');
INSERT INTO ZEP.FIRMASAREAS (SucCve, UopCve, areaauto, director, gerente, subgerente) VALUES (1, 1, 610, 'GABRIELA SOTO ROMERO', 'MIGUEL ANGEL CRUZ', 'TERESA FLORES GIL');
INSERT INTO ZEP.FIRMASAREAS (SucCve, UopCve, areaauto, director, gerente, subgerente) VALUES (20, 1, 500, 'JAVIER MORALES REYES', 'CLAUDIA VEGA NUNEZ', 'PEDRO SALINAS OROZCO');
