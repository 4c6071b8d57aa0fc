#pragma once
// The invoices (document type 1) of a range of branches and of operative
// units for the tax authority, month by month from the start date's month to
// the end date's within the start date's year: branch, unit, folio, series,
// date, RFC, client, concept, retention, subtotal, VAT, amount and VAT rate;
// a total per month and a grand total. Cancelled invoices are listed as
// "C A N C E L A D A" with zeros and reach no total.
//
// Execute writes it as a spreadsheet (HTML tables) to `path` (false when not
// written); Show draws the same list on the viewer.

#include "runtime/core/Date.h"

#include <QString>

namespace RFACEMIEXCELSHCP_MOD {
bool Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& start,
             const qv::Date& end, const QString& path);
void Show(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& start,
          const qv::Date& end);
} // namespace RFACEMIEXCELSHCP_MOD
