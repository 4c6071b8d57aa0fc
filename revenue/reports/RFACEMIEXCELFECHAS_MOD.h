#pragma once
// Issued documents of one type dated from the start to the end date, written
// as a spreadsheet (HTML tables) to `path` with the total of the active
// documents. Opened by WFACEMIFECHAS ("Excel"). False when not written.

#include "runtime/core/Date.h"

#include <QString>

namespace RFACEMIEXCELFECHAS_MOD {
bool Execute(short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
             const QString& path);
}
