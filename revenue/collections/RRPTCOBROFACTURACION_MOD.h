#pragma once
// "Reporte de Control de Cobranza": the receivable documents of
// ZEP.VW_FACTURACION within the collections panel's bounds, grouped by branch,
// operative unit, warehouse and programme, each document a two-line card with
// its amounts and collection data. Printed through the printer form
// "PDFCREATOR": a PDF file the user names.

#include "revenue/collections/CollectionReports.h"

namespace RRPTCOBROFACTURACION_MOD {

// Page capacity for a page height of the output (report units).
int PageCapacity(int pageHeight);

void Execute(const revenue::collections::ReportBounds& bounds);

} // namespace RRPTCOBROFACTURACION_MOD
