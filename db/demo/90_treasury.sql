-- The treasury's demo: the operative units of branches 1, 5, 7, 20, 25 and 45
-- (the branches' own rows are the revenue demo's: 1, 5 and 7), the
-- treasury's options and its users.
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) VALUES (1, 1, 'Unidad Central', 'ZEP850101AB1', 6700, 9);
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) VALUES (1, 2, 'Unidad Norte', 'ZEP850101AB1', 7300, 9);
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) VALUES (5, 1, 'Unidad Guadalajara', 'ZEP850101AB1', 44100, 14);
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) VALUES (7, 1, 'Unidad Monterrey', 'ZEP850101AB1', 64000, 19);
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) VALUES (7, 3, 'Unidad Apodaca', 'ZEP850101AB1', 66600, 19);
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) VALUES (20, 1, 'Unidad Regional Centro', 'ZEP850101AB1', 6700, 9);
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) VALUES (25, 1, 'Unidad Puebla', 'ZEP850101AB1', 72000, 21);
INSERT INTO ZEP.VW_UO_VOSK (SucCve, UopCve, UopRazon, UopRfc, UopCp, UopEdo) VALUES (45, 1, 'Unidad Hermosillo', 'ZEP850101AB1', 83000, 26);
INSERT INTO ZEP.PERFILES (PerCve, PerDesc, PerAdmin) VALUES (4, 'TESORERIA', 'N');
-- Head office's treasurers (branches 1 and 20, unit 1), the authoriser of
-- area 500 (branch 1, unit 1) and a branch's clerk (branch 7, unit 3).
INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, UsuExped, UsuFecAlta, UsuArea, UsuPassw) VALUES ('TESORERO', 'TESORERO DE OFICINAS CENTRALES', ' ', 4, 1, 1, 0, 0, '0001-01-01 00:00:00', 0, ' ');
INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, UsuExped, UsuFecAlta, UsuArea, UsuPassw) VALUES ('TESORERO20', 'TESORERO REGIONAL', ' ', 4, 20, 1, 0, 0, '0001-01-01 00:00:00', 0, ' ');
INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, UsuExped, UsuFecAlta, UsuArea, UsuPassw) VALUES ('AUTORIZA500', 'AUTORIZADOR DEL AREA 500', ' ', 4, 1, 1, 500, 0, '0001-01-01 00:00:00', 500, ' ');
INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, UsuExped, UsuFecAlta, UsuArea, UsuPassw) VALUES ('SUCURSAL7', 'CAPTURISTA DE LA SUCURSAL 7', ' ', 4, 7, 3, 0, 0, '0001-01-01 00:00:00', 0, ' ');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Teso');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Areasauto');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Firmsol');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Vtabco');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Capdis');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Gastosemanal');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Concentra');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Reptra');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO', 'Rep_consolida');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO20', 'Teso');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO20', 'Areasauto');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO20', 'Firmsol');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO20', 'Gastosemanal');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO20', 'Reptra');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('AUTORIZA500', 'Autoriza');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('AUTORIZA500', 'Reptra');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('SUCURSAL7', 'Firmsol');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('SUCURSAL7', 'Gastosemanal');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('SUCURSAL7', 'Concentra');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('SUCURSAL7', 'Reptra');
