#pragma once
// The spreadsheet of chosen ZAVOD vouchers: an HTML page under an .XLS name
// headed "GERENCIA DE TESORERÍA" and "RELACION DE REGISTROS EN ZAVOD" with the
// period, one table row per budget-item line of the vouchers (their VAT, IEPS
// and 4 % retention worked out from the tax lines that travel with them) and a
// row of general totals. It reads the vouchers on `finan` and writes nothing
// to the database.

#include "revenue/payments/ZavodExcel.h"

#include "runtime/core/Date.h"

#include <QString>

namespace RCONSULTACEGAPEXCEL_MOD {

// Writes the file at `path` (replaced only once the new one is complete).
// False when it could not be written (the user has been told why).
bool Execute(const QString& path, short branch, short unit, const qv::net::QVSCollection& selection,
             const qv::Date& from, const qv::Date& to);

// "DEL 1 DE SEPTIEMBRE AL 31 DE OCTUBRE".
QString PeriodLine(const qv::Date& from, const qv::Date& to);

} // namespace RCONSULTACEGAPEXCEL_MOD
