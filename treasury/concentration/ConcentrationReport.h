#pragma once
// What the concentration reports share: the two dates asked in their prompt
// and the page-header stamp.

#include "runtime/core/Date.h"

#include <QString>

namespace qv::report {
class ReportRun;
}

namespace treasury::concentration {

// Asks the first and last date under the caption, with the labels given;
// false when the user cancels. Blank or impossible text gives the empty date.
bool AskDates(const QString& caption, const QString& firstLabel, const QString& lastLabel, qv::Date& first,
              qv::Date& last);
// A date as "dd/mm/yyyy" ("" for the empty date).
QString DayText(const qv::Date& d);

} // namespace treasury::concentration
