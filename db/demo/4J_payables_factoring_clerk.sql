-- The head office's analyst of the productive chains, FACTORAJE (password
-- Factoraje1 at the demo's login service), at branch 1 unit 1 with the right
-- of the factoring files, the bank discount voucher, the fiscal budget and the
-- payment table; he also selects documents to pay and sends them.
INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, UsuExped, UsuFecAlta, UsuArea, UsuPassw) VALUES ('FACTORAJE', 'ANALISTA DE CADENAS PRODUCTIVAS', ' ', 2, 1, 1, 0, 0, '0001-01-01 00:00:00', 0, ' ');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('FACTORAJE', 'Prgennafinsa');
-- He also selects the documents to pay and sends them to payment.
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('FACTORAJE', 'Seleccpago');
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('FACTORAJE', 'Enviopago');
