#pragma once
// The report of cancelled contra-recibos, on the report viewer: one line per
// entry of the cancellation log within the branch range, the unit range and
// the cancellation dates, ordered by branch, unit, date, provider and number,
// and the count at the end.

#include "payables/statements/StatementArgs.h"

namespace PCPDLTCRS_MOD {

// Runs the report (branch and unit names, title, report number, report date
// and the start and end dates go into the heading). False when no document
// was opened.
bool Execute(const payables::statements::StatementArgs& args);

} // namespace PCPDLTCRS_MOD
