#pragma once
#include "runtime/core/Date.h"

// Head office's weekly summary of the resources sent: for a treasury week
// (year and period) the request lines of every operative unit in the ranges,
// by budget chapter and weekday of their payment-request date, a total box
// per unit, then the lines of the branch range consolidated and the closing
// total of the unit blocks. Shown in the viewer.

namespace RRESUMENRECENVDISOF_MOD {
void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, short year, short period);
}

// The same summary for one branch's unit: the year and period asked first.
namespace RRESUMENRECENVDIS_MOD {
void Execute(short& branch, short& unit);
}

// The head office's summary of the sent request lines between two
// payment-request dates: per unit of the ranges its items with their sums,
// then the items of the branch range consolidated and the closing total of
// the unit blocks.
namespace RRESUMENRECENVDISOFDETA_MOD {
void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& from, const qv::Date& to);
}
