#pragma once
// "Reporte Consolidado": per branch and operative unit of the office's range,
// the total of its concentrations dated in the period, and the general total.

#include "runtime/core/Date.h"

namespace RREPORTECONSOLIDADO_MOD {
void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& first,
             const qv::Date& last);
}
