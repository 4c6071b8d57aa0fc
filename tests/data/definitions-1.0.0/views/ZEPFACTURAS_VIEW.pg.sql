CREATE VIEW KELD2009.ZEPFACTURAS_VIEW AS
SELECT totalfactura, totaliva, cliente, canal, razonsocial, rfc, fecha, folio, serie,
       almacenkeld, almacenzep, unidad, sucursal
  FROM KELD2009.FACTURAS
