-- Penalty invoices queued by the payables program: two delivery penalties of
-- provider 250 (MOLINOS DEL BAJIO SA) in branch 1, unit 1, as invoice drafts of
-- the invoice series of the unit, each pointing (folcore) at the penalised
-- delivery note, whose penalty line (tiporne 20) waits for the series, folio
-- and UUID of the invoice.
INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, ctrlinttmp, ctrlint2tmp, fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, domicilio2tmp, ciudadfacttmp, folcore, c_CveRegimenFiscal, c_CveUsoCFDI, c_CveMetodoPago, c_CveFormaPago, TipoCoreNE, consecfactmp, cvecantmp, factretentmp, retbantmp, DesctoTmp, comentfacttmp, c_CodigoPostalTMP)
VALUES (1, 1, 0, 'FC', '00000901', 3, 1, 99, 99, '2026-11-20 00:00:00', 250, 250, 'MOLINOS DEL BAJIO SA', 'MBA850505BB2', 'CARR. LEON KM 4', 'Industrial', 'LEON', 4101, 601, 'P01', 'PPD', 99, 20, 0, 0, 0, 0, 0, 'PENALIZACION SUCURSAL 1 UNIDAD 1 ALMACEN 0 NOTA DE ENTRADA 4101', '37000');
INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp, cantidadtmp, descriptmp, punitmp, suctmp, uoptmp, ppartida, ivalintmp, TasaIepsTmp, IvaIepsTmp, impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP, CveArtTmp, UnidadMedTmp, AreaZavodTmp)
VALUES (1, 1, 0, 'FC', '00000901', 3, 1, 99, 1, 'PENALIZACION POR INCUMPLIMIENTO.', 1250.00, 1, 1, 7232041, 0.16, 0, 0, 0, '80141623', 'ZZ', 9999999, 'NA', 0);
INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, ctrlinttmp, ctrlint2tmp, fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, domicilio2tmp, ciudadfacttmp, folcore, c_CveRegimenFiscal, c_CveUsoCFDI, c_CveMetodoPago, c_CveFormaPago, TipoCoreNE, consecfactmp, cvecantmp, factretentmp, retbantmp, DesctoTmp, comentfacttmp, c_CodigoPostalTMP)
VALUES (1, 1, 0, 'FC', '00000902', 3, 1, 99, 99, '2026-11-27 00:00:00', 250, 250, 'MOLINOS DEL BAJIO SA', 'MBA850505BB2', 'CARR. LEON KM 4', 'Industrial', 'LEON', 4102, 601, 'P01', 'PPD', 99, 20, 0, 0, 0, 0, 0, 'PENALIZACION SUCURSAL 1 UNIDAD 1 ALMACEN 0 NOTA DE ENTRADA 4102', '37000');
INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp, cantidadtmp, descriptmp, punitmp, suctmp, uoptmp, ppartida, ivalintmp, TasaIepsTmp, IvaIepsTmp, impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP, CveArtTmp, UnidadMedTmp, AreaZavodTmp)
VALUES (1, 1, 0, 'FC', '00000902', 3, 1, 99, 1, 'PENALIZACION POR INCUMPLIMIENTO.', 480.50, 1, 1, 7232041, 0.16, 0, 0, 0, '80141623', 'ZZ', 9999999, 'NA', 0);
-- The penalty lines of the penalised delivery notes.
INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, impfac, ivafac, imprne, ivarne, factur, crecib, FacturUUID, emprempr, emprsuc, empralma)
VALUES (2026, 1, 250, 20, 4101, 1, 1250.00, 200.00, 1250.00, 200.00, ' ', 0, ' ', 1, 1, '0');
INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, impfac, ivafac, imprne, ivarne, factur, crecib, FacturUUID, emprempr, emprsuc, empralma)
VALUES (2026, 1, 250, 20, 4102, 1, 480.50, 76.88, 480.50, 76.88, ' ', 0, ' ', 1, 1, '0');
