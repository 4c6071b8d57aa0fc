#pragma once
#include "runtime/core/Date.h"

// "Concentración y Dispersión de Fondos": for a date range the resources head
// office dispersed to a unit (request lines by budget chapter) against the
// deposits the unit concentrated (by deposit concept), and the difference.
//
// A branch's unit: the two dates asked, the names in the page header.
namespace RCONDIS_MOD {
void Execute(short& branch, short& unit);
}

// Head office: every unit of the branch and unit ranges, one block each with
// its own names, totals and difference.
namespace RCONDISOF_MOD {
void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& from, const qv::Date& to);
}
