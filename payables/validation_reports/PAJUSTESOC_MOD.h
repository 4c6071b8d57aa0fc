#pragma once
// "Ajustes aplicados en oficina central" on the report viewer: a line for
// every adjustment line of the request, under a line for each supplier whose
// contra-recibo carries it.

#include "payables/validation_reports/CentralAdjustments.h"

namespace PAJUSTESOC_MOD {

// False when no document was opened.
bool Execute(const payables::payments::AdjustmentsRequest& request);

} // namespace PAJUSTESOC_MOD
