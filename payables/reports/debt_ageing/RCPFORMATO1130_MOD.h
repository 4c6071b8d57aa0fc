#pragma once
// The "Formato 1130": the supplier debts overdue and unpaid at a cut-off date
// for one branch and unit (unit 0: units 1 to 9), as one HTML page under an
// .XLS name: a row per contra-recibo debt, the ageing summary in four buckets,
// the total overdue and the signatory.

#include "runtime/core/Date.h"

#include <QString>

namespace RCPFORMATO1130_MOD {

// "31/12/" and the last two digits of the cut-off date's year.
QString EndDateText(const qv::Date& cutoff);
// Writes the page at `path`; false when it was not written.
bool Execute(short branch, short unit, const qv::Date& cutoff, const QString& path, const QString& signatory);

} // namespace RCPFORMATO1130_MOD
