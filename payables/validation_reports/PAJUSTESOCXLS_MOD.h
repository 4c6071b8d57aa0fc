#pragma once
// The adjustments applied at central office as a spreadsheet file: the date
// range, the headings and a table per adjustment line with the supplier of
// the contra-recibo that carries it.

#include "payables/validation_reports/CentralAdjustments.h"

#include <QString>

namespace PAJUSTESOCXLS_MOD {

// Writes the file at `path`; false when it was not written (the report
// engine has told the user why).
[[nodiscard]] bool Execute(const payables::payments::AdjustmentsRequest& request, const QString& path);

} // namespace PAJUSTESOCXLS_MOD
