#pragma once
// Issued documents of one type, month by month within the start date's year,
// written as a spreadsheet (HTML tables) to `path`, with month and period
// totals of the active documents. Opened by WFACEMI ("Excel"). False when the
// file was not written.

#include "runtime/core/Date.h"

#include <QString>

namespace RFACEMIEXCEL_MOD {
bool Execute(short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
             const QString& path);
}
