#pragma once
// "Facturas" + branch + unit + ".XLS": the issued documents of one type of a
// branch and unit dated from the start to the end date (of one client, or
// all with client 0) as a spreadsheet: every document of every date, each
// with the sums of all its lines (subtotal, IEPS, VAT, 4 % retention on
// freight, total), cancelled ones as "C A N C E L A D A" with zeros; then the
// total of the listed documents. Opened by WFACEMIDETA ("Excel"). False when
// the file was not written.

#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>

namespace RFACEMIEXCELDET_MOD {
bool Execute(short branch, short unit, std::int32_t client, short docType, const qv::Date& start,
             const qv::Date& end, const QString& path);
}
