#pragma once
// "REPORTE FECHA DE INGRESO A REVISION": one framed block per receivable
// document of ZEP.VW_FACTURACION within the follow-up panel's ranges (no
// condition on status, review or collection date). Printed through the
// printer form "PDFCREATOR": a PDF file the user names.

#include "revenue/collections/CollectionReports.h"

namespace PREPORTEPDF_MOD {

void Execute(const revenue::collections::ReportBounds& bounds);

} // namespace PREPORTEPDF_MOD
