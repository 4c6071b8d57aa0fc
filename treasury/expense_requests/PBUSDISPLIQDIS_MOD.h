#pragma once
// The week's liquid availability for a new request (read-only).

#include "runtime/core/Currency.h"

namespace PBUSDISPLIQDIS_MOD {
// The week's liquid availability for a new request: the organisation's
// figure for the week, else the available cash captured for it.
void Execute(short branch, short unit, short week, short year, qv::Currency& liquid);
} // namespace PBUSDISPLIQDIS_MOD
