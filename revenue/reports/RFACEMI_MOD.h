#pragma once
// Issued documents of one type, month by month within the start date's year,
// on the viewer, with month totals and the period total of the active
// documents. Opened by the panel WFACEMI ("Pantalla").

#include "runtime/core/Date.h"

#include <cstdint>

namespace RFACEMI_MOD {
void Execute(short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
             std::int32_t client);
}
