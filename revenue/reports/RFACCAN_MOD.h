#pragma once
// "Facturas Canceladas": the cancelled documents of one type of the branch
// and unit, month by month from the start date's month to the end date's
// within the start date's year, each with its folio, series, date, client and
// the reason (the credit note that cancelled it, when there is one). Asks the
// document type, both dates and the output in the report-parameter dialog.

namespace RFACCAN_MOD {
void Execute(short branch, short unit);
}
