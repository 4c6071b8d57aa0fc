-- The older weekly allocations of branch 7 (units 1 and 3) that the
-- consolidated dispersion listing reads, with day amounts in cents, and the
-- older budget-item catalogue of 2026 that names their items; head office's
-- regional treasurer may read the consolidated concentration report.
INSERT INTO ZEP.PARTIDA2 (ayopar, ppartida, capitul, concep, pnombre) VALUES (2026, 21010001, 21000000, 21010000, 'Materiales y utiles de oficina');
INSERT INTO ZEP.PARTIDA2 (ayopar, ppartida, capitul, concep, pnombre) VALUES (2026, 26010001, 26000000, 26010000, 'Combustibles para vehiculos');
INSERT INTO ZEP.RADICACION (SucCve, UopCve, folrad, ayorad, fecrad, folrad2, anio, periodo) VALUES (7, 3, 1, 2026, '2026-12-08 00:00:00', 501, 2026, 49);
INSERT INTO ZEP.RADICACION (SucCve, UopCve, folrad, ayorad, fecrad, folrad2, anio, periodo) VALUES (7, 1, 2, 2026, '2026-12-15 00:00:00', 502, 2026, 50);
INSERT INTO ZEP.RADICACION (SucCve, UopCve, folrad, ayorad, fecrad, folrad2, anio, periodo) VALUES (7, 3, 3, 2026, '2026-12-16 00:00:00', 503, 2026, 50);
INSERT INTO ZEP.RADICACION1 (SucCve, UopCve, folrad, ayorad, arearegistro, ppartida, implunes, impmartes, impmiercoles, impjueves, impviernes) VALUES (7, 3, 1, 2026, 100, 21010001, 1000.40, 0.00, 500.00, 0.00, 0.00);
INSERT INTO ZEP.RADICACION1 (SucCve, UopCve, folrad, ayorad, arearegistro, ppartida, implunes, impmartes, impmiercoles, impjueves, impviernes) VALUES (7, 3, 1, 2026, 500, 26010001, 0.00, 250.30, 0.00, 250.30, 0.00);
INSERT INTO ZEP.RADICACION1 (SucCve, UopCve, folrad, ayorad, arearegistro, ppartida, implunes, impmartes, impmiercoles, impjueves, impviernes) VALUES (7, 1, 2, 2026, 100, 21010001, 3000.00, 0.00, 0.00, 0.00, 1200.00);
INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('TESORERO20', 'Rep_consolida');
