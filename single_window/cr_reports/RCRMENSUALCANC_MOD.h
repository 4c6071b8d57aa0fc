#pragma once
// "Reporte Mensual de Cancelados": the cancelled contra-recibos between two
// cancellation dates (both included), one line each, and "Suma :" with the
// total of their amounts; always to the screen viewer.

#include "runtime/core/Date.h"

namespace RCRMENSUALCANC_MOD {

void Execute(const qv::Date& from, const qv::Date& to);

} // namespace RCRMENSUALCANC_MOD
