#pragma once
// "Pago de contra recibos por cheque y transferencia" on the report viewer:
// the contra-recibos of report type 2 or 9 grouped by supplier and unit, a
// total per supplier and a grand total; for users of head office (branch 1)
// a summary by resource and unit on pages of its own.

#include "payables/validation_reports/PaymentsRequest.h"

namespace RCPPAGOSCRS_MOD {

// False when no document was opened.
bool Execute(const payables::payments::PaymentsRequest& request);

} // namespace RCPPAGOSCRS_MOD
