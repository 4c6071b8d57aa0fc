#pragma once
// "Estado de cuenta general" on the report viewer: for a branch range and a
// unit range, every contra-recibo still owed at the cut date (received on or
// before it, not paid by then), grouped by provider with one total line each.

#include "payables/statements/StatementArgs.h"

namespace RCPEDOCUENTA_MOD {

// The cut date is the end date of the arguments; the headings come from the
// texts. False when no document was opened.
bool Execute(const payables::statements::StatementArgs& args);

} // namespace RCPEDOCUENTA_MOD
