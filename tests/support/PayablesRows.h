#pragma once
// Rows of the payables demo's suppliers that more than one test starts from.

#include <QString>

namespace zeptest {

// A marked delivery-note line of supplier 830 at branch 1, unit 9, waiting
// for its contra-recibo number.
inline const QString kMarkedLine = QStringLiteral(
    "INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, status1, "
    "selecc, crecib, rubro, fchrne, FechaPedido, imprne, ivarne, impcen, fchint, presef, conpag, dplazo) VALUES "
    "(2026, 1, 9, 1, 830, 'H01', 1, 7050, 1, 'C', 'S', 0, 10, '2026-03-02 00:00:00', '2026-02-20 00:00:00', 100, 0, "
    "0, '0001-01-01 00:00:00', '0001-01-01 00:00:00', ' ', 0)");

// A line of supplier 820 on contra-recibo 7310 with a 2 % bonus: its draft
// books the bonus under a fee invoice folio.
inline const QString kBonusLine = QStringLiteral(
    "INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, rubro, "
    "fchrne, imprne, ivarne, factur, impfac, ivafac, impcen, fchint, crecib, fechcr, pedido, FechaPedido, dplazo, "
    "selecc, status1, conpag, presef, tipago, observ, facturnum, cpimprneorig, cpordensuministro, facfec, facven, "
    "parpre, RneTasa, impieps, Tasaieps, Tasaisr, impisr, FacturUUID, FacturUUID2, FacturUUID3) VALUES "
    "(2026, 1, 1, 1, 820, 'A01', 1, 7310, 1, 200, '2026-11-30 00:00:00', 1000.00, 160.00, 'F-7310', 1000.00, 160.00, "
    "0, '2026-12-18 00:00:00', 7310, '0001-01-01 00:00:00', 'P-7310', '2009-01-05 00:00:00', 21, ' ', 'C', 'RM', "
    "'2026-11-30 00:00:00', 'C', 'LINEA 7310', 0, 1000.00, 0, '2026-11-30 00:00:00', '2026-12-18 00:00:00', 21101, "
    "2, 0, 0, 0, 0, ' ', ' ', ' ')");

} // namespace zeptest
