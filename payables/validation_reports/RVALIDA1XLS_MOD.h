#pragma once
// The contra-recibo validation of report types 1, 3, 5, 6 and 7 as a
// spreadsheet: HTML tables under the request's .XLS name in the output
// folder, a heading table, one table per contra-recibo (supplier, unit,
// amounts, dates, ZAVOD folios, NAFIN identifier), a total table per
// supplier and the grand total. Every cell text is escaped. Answers the
// file's path when it was written, "" when it was not (the user kept an
// existing file, or the engine could not write it and has said so).
//
//     const QString path = RVALIDA1XLS_MOD::Execute(request);   // request.ArchivoXls "Pago_CRS_050327.XLS"

#include "payables/validation_reports/ValidationRequest.h"

#include <QString>

namespace RVALIDA1XLS_MOD {
QString Execute(const payables::validation::ValidationRequest& request);
}
