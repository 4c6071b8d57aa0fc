#pragma once
// Stores one unit's liquid availability as its available cash for a period
// number and year (ZEP.CAPDISPONIBLE): a new row with a blank authorising
// user, or, when the key is stored already, its period and both amounts
// replaced (the authorising user kept). Then commits: inside the
// generation's unit of work that commit is the unit's to give.

#include "runtime/core/Currency.h"

namespace PINSERTADISPLIQ_MOD {
void Execute(short branch, short unit, short period, short year, const qv::Currency& amount);
}
