-- The date is given as an expression (+fecha, the same value), so that a
-- period is checked in FACTURAS_ALMACEN_FECHA as the rows come in the
-- collections connection's order, and never read through FACTURAS_FECHA: on
-- SQLite that index gives a year's invoices out of order, all of them read
-- and sorted before the first page.
CREATE VIEW KELD2009.ZEPFACTURAS_VIEW AS
SELECT totalfactura, totaliva, cliente, canal, razonsocial, rfc, +fecha AS fecha, folio, serie,
       almacenkeld, almacenzep, unidad, sucursal
  FROM FACTURAS
