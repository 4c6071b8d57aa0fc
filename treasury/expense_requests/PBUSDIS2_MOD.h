#pragma once
// The budget a request line's item still has in a month (read-only).

#include "runtime/core/Currency.h"

namespace PBUSDIS2_MOD {
// The item's modified minus exercised budget of the month (1 to 12) for the
// branch, unit, area and year; a missing row counts as 0, and a month outside
// 1 to 12 gives 0.
void Execute(short branch, short unit, short year, short month, int area, int item, qv::Currency& available);
} // namespace PBUSDIS2_MOD
