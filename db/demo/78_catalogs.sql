-- External banks and diverse clients (validated, disabled, without CFDI keys,
-- with a bank the catalog does not hold) and a print mask.
INSERT INTO ZEP.CATBANEXT (cvebnc, desbnc) VALUES (2, 'BANAMEX');
INSERT INTO ZEP.CATBANEXT (cvebnc, desbnc) VALUES (12, 'BBVA BANCOMER');
INSERT INTO ZEP.CATBANEXT (cvebnc, desbnc) VALUES (14, 'SANTANDER');
INSERT INTO ZEP.CATBANEXT (cvebnc, desbnc) VALUES (21, 'HSBC');
INSERT INTO ZEP.CATBANEXT (cvebnc, desbnc) VALUES (72, 'BANORTE');
INSERT INTO ZEP.CATEMP (nemp, CliUsuIP, CliFecValida, descemp, domici, domici2, ciudad, rfcempr, ctaprov, NombreBancoProv, NumeroCtaCliente, metodoCobro, CliHabili, CliVerifi, CliUsuCta, CliCtaCLABE, D_CODIGO_Cte, SaldoInicialCxc, SucCve, UopCve, cvebnc, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI) VALUES (1, 'CAJA01', '2024-03-15 00:00:00', 'TRANSPORTES DEL NORTE SA DE CV', 'CALZ. DE GUADALUPE 801', 'COL. INDUSTRIAL', 'CIUDAD DE MEXICO', 'TNO900101AB3', '0123456789', 'BANAMEX', '00112233445566778899', 1, 1, 1, ' ', '002180012345678901', '07800', 15300.50, 1, 1, 2, 3, 'PUE', 'G03');
INSERT INTO ZEP.CATEMP (nemp, CliUsuIP, CliFecValida, descemp, domici, domici2, ciudad, rfcempr, ctaprov, NombreBancoProv, NumeroCtaCliente, metodoCobro, CliHabili, CliVerifi, CliUsuCta, CliCtaCLABE, D_CODIGO_Cte, SaldoInicialCxc, SucCve, UopCve, cvebnc, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI) VALUES (2, 'CAJA01', '0001-01-01 00:00:00', 'PAPELERIA LA ESTRELLA', 'AV. 5 DE MAYO 12', ' ', 'CIUDAD DE MEXICO', 'PES850505KL1', ' ', ' ', ' ', 4, 0, 2, ' ', ' ', '06000', 0, 1, 1, 12, 1, 'PUE', 'G01');
INSERT INTO ZEP.CATEMP (nemp, CliUsuIP, CliFecValida, descemp, domici, domici2, ciudad, rfcempr, ctaprov, NombreBancoProv, NumeroCtaCliente, metodoCobro, CliHabili, CliVerifi, CliUsuCta, CliCtaCLABE, D_CODIGO_Cte, SaldoInicialCxc, SucCve, UopCve, cvebnc, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI) VALUES (3, 'CAJA02', '0001-01-01 00:00:00', 'JUAN PEREZ LOPEZ', 'PRIV. LAS FLORES 3', ' ', 'TLALNEPANTLA', 'PELJ7001011X2', ' ', ' ', ' ', 0, 1, 0, ' ', ' ', ' ', -250.75, 1, 1, 0, 0, ' ', ' ');
INSERT INTO ZEP.CATEMP (nemp, CliUsuIP, CliFecValida, descemp, domici, domici2, ciudad, rfcempr, ctaprov, NombreBancoProv, NumeroCtaCliente, metodoCobro, CliHabili, CliVerifi, CliUsuCta, CliCtaCLABE, D_CODIGO_Cte, SaldoInicialCxc, SucCve, UopCve, cvebnc, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI) VALUES (5, 'CAJA02', '2023-11-02 00:00:00', 'MANTENIMIENTO INDUSTRIAL GUZMAN', 'CARR. FEDERAL 57 KM 4', ' ', 'QUERETARO', 'MIG100315QW4', ' ', 'BANCO DESCONOCIDO', '998877', 3, 1, 1, ' ', ' ', '76000', 1200, 1, 1, 99, 3, 'PPD', 'G03');
INSERT INTO ZEP.CLIENTEDIVERMASK (CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara, ConsecutivoMascaraReng) VALUES (1, 1, 1, 1, 2);
-- Income concepts (key 0 too), payment concepts, programmes, subprogrammes
-- and a channel of the programme without subprogramme.
INSERT INTO ZEP.CONCEPFAC (cvecon, desconce) VALUES (0, 'SIN CONCEPTO');
INSERT INTO ZEP.CONCEPFAC (cvecon, desconce) VALUES (1, 'VENTA DE LECHE');
INSERT INTO ZEP.CONCEPFAC (cvecon, desconce) VALUES (2, 'VENTA DE DESAYUNOS ESCOLARES');
INSERT INTO ZEP.CONCEPFAC (cvecon, desconce) VALUES (15, 'ARRENDAMIENTO DE BODEGAS');
INSERT INTO ZEP.CONCEPFAC (cvecon, desconce) VALUES (40, 'SERVICIOS DE MAQUILA');
INSERT INTO ZEP.CONCEPTO (concveconc, connomb1, connomb2, connomb3) VALUES (1, 'PAGO A PROVEEDORES', 'DE BIENES', ' ');
INSERT INTO ZEP.CONCEPTO (concveconc, connomb1, connomb2, connomb3) VALUES (12, 'PAGO DE SERVICIOS', ' ', ' ');
INSERT INTO ZEP.CONCEPTO (concveconc, connomb1, connomb2, connomb3) VALUES (250, 'REEMBOLSO DE GASTOS', 'DE VIAJE', 'NACIONALES');
INSERT INTO CATALOGOS.PROGRAMA (ProgCve, ProgDes) VALUES (0, 'SIN PROGRAMA');
INSERT INTO CATALOGOS.PROGRAMA (ProgCve, ProgDes) VALUES (1, 'ABASTO SOCIAL');
INSERT INTO CATALOGOS.PROGRAMA (ProgCve, ProgDes) VALUES (2, 'DESAYUNOS ESCOLARES');
INSERT INTO CATALOGOS.SUBPROGRAMA (SubProgCve, SubProgDes, ProgCve) VALUES (0, ' ', 0);
INSERT INTO CATALOGOS.SUBPROGRAMA (SubProgCve, SubProgDes, ProgCve) VALUES (1, 'LECHERIAS', 1);
INSERT INTO CATALOGOS.SUBPROGRAMA (SubProgCve, SubProgDes, ProgCve) VALUES (2, 'CONVENIOS', 1);
INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes, TpoInvCve, CanalStatus, CanalFchAlta, CanalFchBaja, CanDiasCredito, CanProgCve, CanSubProgCve) VALUES (513, 'TIENDAS COMUNITARIAS', 2, 1, '2019-01-02 00:00:00', '0001-01-01 00:00:00', 30, 0, 0);
INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes, TpoInvCve, CanalStatus, CanalFchAlta, CanalFchBaja, CanDiasCredito, CanProgCve, CanSubProgCve) VALUES (520, 'LECHERIAS URBANAS', 1, 1, '2020-06-01 00:00:00', '0001-01-01 00:00:00', 15, 1, 1);
INSERT INTO ZEP.CLIENTEDIVERMASK1 (CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara, IdMascara, ConcMas, CantidadMas, PuniMas, TasaIepsMas, TasaIvaMas, AjusteIvaMas, AjusteIepsMas) VALUES (1, 1, 1, 1, 1, 'FLETE LOCAL', 2, 150.00, 0, 0.16, 0, 0);
INSERT INTO ZEP.CLIENTEDIVERMASK1 (CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara, IdMascara, ConcMas, CantidadMas, PuniMas, TasaIepsMas, TasaIvaMas, AjusteIvaMas, AjusteIepsMas) VALUES (1, 1, 1, 1, 2, 'BEBIDA SABORIZADA', 3, 12.55, 0.08, 0.16, 0, 0);
INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes, TpoInvCve, CanalStatus, CanalFchAlta, CanalFchBaja, CanDiasCredito, CanProgCve, CanSubProgCve) VALUES (1, 'VENTA DIRECTA', 1, 1, '2015-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0);
INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes, TpoInvCve, CanalStatus, CanalFchAlta, CanalFchBaja, CanDiasCredito, CanProgCve, CanSubProgCve) VALUES (10, 'DIF ESTATAL', 1, 1, '2015-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0);
INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes, TpoInvCve, CanalStatus, CanalFchAlta, CanalFchBaja, CanDiasCredito, CanProgCve, CanSubProgCve) VALUES (20, 'DIF MUNICIPAL', 1, 1, '2015-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0);
INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes, TpoInvCve, CanalStatus, CanalFchAlta, CanalFchBaja, CanDiasCredito, CanProgCve, CanSubProgCve) VALUES (30, 'ABASTO RURAL', 1, 1, '2015-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0);
INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes, TpoInvCve, CanalStatus, CanalFchAlta, CanalFchBaja, CanDiasCredito, CanProgCve, CanSubProgCve) VALUES (40, 'GOBIERNO FEDERAL', 1, 1, '2015-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0);
INSERT INTO CATALOGOS.CANAL (CanalCve, CanalDes, TpoInvCve, CanalStatus, CanalFchAlta, CanalFchBaja, CanDiasCredito, CanProgCve, CanSubProgCve) VALUES (57, 'BONIFICACIONES Y DEVOLUCIONES', 1, 1, '2015-01-01 00:00:00', '0001-01-01 00:00:00', 0, 0, 0);
-- The clerk keeps the diverse clients, their print masks and the income
-- concepts of the unit.
INSERT INTO ZEP.PERFILES1 (PerCve, OpcID) VALUES (2, 'Provserv');
INSERT INTO ZEP.PERFILES1 (PerCve, OpcID) VALUES (2, 'Concepfactu');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Provserv');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Concepfactu');
-- Personnel of the human-resources database, read by the employee refresh:
-- RFCs with separators, blanks or none, areas with blanks and letters.
INSERT INTO REC_HUM.PERSONALLABORAL (PLexp, PLn_completo, PLrfc, PLpto, PLn_pto, PLarea, PLn_area, PLCta) VALUES (1501, 'MARIA LOPEZ HERNANDEZ', 'LOHM-800101-AB1', 'AUX01', 'AUXILIAR ADMINISTRATIVO', ' 12ab', 'INGRESOS', '0123456789');
INSERT INTO REC_HUM.PERSONALLABORAL (PLexp, PLn_completo, PLrfc, PLpto, PLn_pto, PLarea, PLn_area, PLCta) VALUES (1502, 'JOSE RAMIREZ SOTO', 'RASJ750505XY2', 'JEF02', 'JEFE DE DEPARTAMENTO', '7', 'TESORERIA', '9876543210');
INSERT INTO REC_HUM.PERSONALLABORAL (PLexp, PLn_completo, PLrfc, PLpto, PLn_pto, PLarea, PLn_area, PLCta) VALUES (1503, 'ABASTOS DEL SUR SC', 'ASU 900101-QW3', 'EXT01', 'PRESTADOR EXTERNO', 'SIN AREA', ' ', ' ');
