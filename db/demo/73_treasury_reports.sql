-- The budget chapters the treasury's reports name, for the demo's years.
INSERT INTO CATALOGOS.V_CAPITUL (ayopar, capitul, nomcapi) VALUES (2026, 21000000, 'Materiales y suministros');
INSERT INTO CATALOGOS.V_CAPITUL (ayopar, capitul, nomcapi) VALUES (2026, 26000000, 'Combustibles y lubricantes');
INSERT INTO CATALOGOS.V_CAPITUL (ayopar, capitul, nomcapi) VALUES (2027, 21000000, 'Materiales y suministros');
INSERT INTO CATALOGOS.V_CAPITUL (ayopar, capitul, nomcapi) VALUES (2027, 26000000, 'Combustibles y lubricantes');
