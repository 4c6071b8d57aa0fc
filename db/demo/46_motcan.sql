-- Cancellation reasons of fiscal documents.
INSERT INTO ZEP.MOTCAN (cvemovcan, descmovcan) VALUES (0, 'SIN CANCELACION');
INSERT INTO ZEP.MOTCAN (cvemovcan, descmovcan) VALUES (1, 'ERROR EN DATOS DEL CLIENTE');
INSERT INTO ZEP.MOTCAN (cvemovcan, descmovcan) VALUES (2, 'ERROR EN IMPORTES');
INSERT INTO ZEP.MOTCAN (cvemovcan, descmovcan) VALUES (3, 'OPERACION NO REALIZADA');
INSERT INTO ZEP.MOTCAN (cvemovcan, descmovcan) VALUES (5, 'CANCELADO EN EL SERVICIO CFDI');
INSERT INTO ZEP.MOTCAN (cvemovcan, descmovcan) VALUES (8, 'SUSTITUIDO POR OTRO CFDI');
