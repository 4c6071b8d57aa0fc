#pragma once
// "Reporte de Recibos de Ingresos por Fechas": the income receipts report of
// the receipts dated from the start to the end date (both included); asks
// only the output. Opened by the panel WREPINGFECHAS.

#include "runtime/core/Date.h"

namespace RREPINGFECHAS_MOD {
void Execute(short branch, short unit, const qv::Date& start, const qv::Date& end);
}
