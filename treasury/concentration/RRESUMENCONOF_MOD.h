#pragma once
// Head office's "Resúmen de Concentración de Fondos": for every branch and
// operative unit in the ranges, its concentrations dated in the period
// totalled per deposit concept with the unit's total; then the consolidated
// totals per concept over all of them and the grand total, on the viewer.

#include "runtime/core/Date.h"

namespace RRESUMENCONOF_MOD {
void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& first,
             const qv::Date& last);
}
