#pragma once
// The payments to financial institutions (report type 4 of the validation
// panel) as a spreadsheet file: the contra-recibos paid at the bank within
// the dates, a row each with the order numbers of its delivery-note lines, a
// total per supplier, a grand total and, for head office (branch 1), a
// summary by resource and unit.

#include "payables/validation_reports/PaymentsRequest.h"

#include <QString>

namespace RCPINSTITUCIONESXLS_MOD {

// Writes `ArchivoXls` of the request in the output folder. Answers the path
// written, "" when nothing was (the user kept an existing file, or the
// engine has said why).
QString Execute(const payables::payments::PaymentsRequest& request);

// Writes the file at `path`; false when it was not written.
bool WriteTo(const payables::payments::PaymentsRequest& request, const QString& path);

} // namespace RCPINSTITUCIONESXLS_MOD
