#pragma once
// "Reporte Diario de Ingresos": the receipts (document type 2) of the branch
// and unit whose folio lies in a range, each with its amount worked out from
// its lines, the grand total, and the sums by account for accounting ("RECIBIO
// CONTABILIDAD"). Asks the print date, the folio range and the output.

namespace RREPING_MOD {
void Execute(short branch, short unit);
}
