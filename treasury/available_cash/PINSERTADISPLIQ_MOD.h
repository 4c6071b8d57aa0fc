#pragma once
// Stores one unit's liquid availability as its available cash for a period
// number and year (ZEP.CAPDISPONIBLE): a new row with a blank authorising
// user, or, when the key is stored already, its period and both amounts
// replaced (the authorising user kept). A row another program is writing is
// waited for in the program's wait window. Then commits: inside the
// generation's unit of work that commit is the unit's to give.
//
// Answers 0 when stored, or the status that stopped it (103: another program
// holds the row, and the clerk gave up waiting); nothing of it is written
// then.

#include "runtime/core/Currency.h"

namespace PINSERTADISPLIQ_MOD {
[[nodiscard]] int Execute(short branch, short unit, short period, short year, const qv::Currency& amount);
}
