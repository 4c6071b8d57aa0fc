-- The counters the demo's own rows have used, each at the highest number its
-- rows carry, so that the first number a clerk is handed is a free one: the
-- payables' contra-recibos (series 1, 1) of every branch and unit with
-- delivery notes or cancelled contra-recibos, the single window's
-- contra-recibos (series 3, 3) of branch 5 and of branch 9 unit 4, the
-- payables' fee invoices (series 6, 6), the national ZAVOD folios of
-- head office (the vouchers and the payment vouchers the portal was told), and
-- the consecutives of the documents in capture.
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 1, 1, 88603, 'Folios de mercancía general');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 2, 1, 1, 9403, 'Folios de mercancía general');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (3, 1, 1, 1, 8697, 'Folios de mercancía general');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (5, 1, 1, 1, 3202, 'Folios de mercancía general');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (8, 1, 1, 1, 88103, 'Folios de mercancía general');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (41, 1, 1, 1, 9502, 'Folios de mercancía general');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (44, 2, 1, 1, 9503, 'Folios de mercancía general');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (44, 5, 1, 1, 9504, 'Folios de mercancía general');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (5, 1, 3, 3, 9603, 'Folios de ventanilla única');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (9, 4, 3, 3, 9113, 'Folios de ventanilla única');
INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) VALUES (1, 1, 6, 6, 8007, 'Folios de facturas');
INSERT INTO ZOZIDIZER3.FOLIOSCEGAPNACIONAL (SucCve, UniCve, CnAyo, CnFolio) VALUES (1, 1, 2026, 9623);
INSERT INTO ZEP.FACTTMPCONSEC (emfctmp, scfctmp, alfctmp, numsertmp, tipdoctmp, consecfactmp) VALUES (1, 1, 0, 'FC', 1, 9002);
