#pragma once
// "Concentracion de fondos" by day: per branch and operative unit of the
// office's range, its concentrations of the period spread over Monday to
// Friday, with its total (weekend days count in the totals only).

#include "runtime/core/Date.h"

namespace RCONSOLIDADO_X_DIA_MOD {
void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& first,
             const qv::Date& last);
}
