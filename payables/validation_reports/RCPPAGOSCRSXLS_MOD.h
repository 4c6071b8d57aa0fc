#pragma once
// The contra-recibo payments of report type 2 or 9 as a spreadsheet file:
// HTML tables of one row under an .XLS name in the output folder, one row
// per contra-recibo with the order numbers of its delivery-note lines, a
// total per supplier, a grand total and, for head office (branch 1), a
// summary by resource and unit.

#include "payables/validation_reports/PaymentsRequest.h"

#include <QString>

namespace RCPPAGOSCRSXLS_MOD {

// Writes `ArchivoXls` of the request in the output folder. Answers the path
// written, "" when nothing was (the user kept an existing file, or the
// engine has said why).
QString Execute(const payables::payments::PaymentsRequest& request);

// Writes the file at `path`; false when it was not written.
bool WriteTo(const payables::payments::PaymentsRequest& request, const QString& path);

} // namespace RCPPAGOSCRSXLS_MOD
