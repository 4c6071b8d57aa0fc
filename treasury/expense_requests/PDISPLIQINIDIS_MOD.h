#pragma once
// The week's liquid availability of a branch and unit as the organisation
// works it out (read-only).

#include "runtime/core/Currency.h"

namespace PDISPLIQINIDIS_MOD {
// The organisation's figure for the week into liquid; false: none (liquid
// left as passed).
bool Find(short branch, short unit, short week, short year, qv::Currency& liquid);
// The liquid availability of a stored request: the organisation's figure
// for the week only.
void Execute(short branch, short unit, short week, short year, qv::Currency& liquid);
} // namespace PDISPLIQINIDIS_MOD
