#pragma once
// "Consolidado_x_ Concep": per branch, operative unit and deposit concept of
// the office's range, its concentrations of the period spread over Monday to
// Friday, with concept, branch and general totals. A concentration of a
// Saturday or Sunday is in no day column but counts in every total, so each
// total is the sum of the lines under it.

#include "runtime/core/Date.h"

namespace RCONSOLIDADO_X_CONCEP_MOD {
void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& first,
             const qv::Date& last);
}
