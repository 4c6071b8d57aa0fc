#pragma once
// Issued documents of one type dated from the start to the end date, on the
// viewer, with the total of the active documents and their counts (for branch
// 20 also the cancelled and all documents). Opened by WFACEMIFECHAS ("Pantalla").

#include "runtime/core/Date.h"

#include <cstdint>

namespace RFACEMIFECHAS_MOD {
void Execute(short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
             std::int32_t client);
}
