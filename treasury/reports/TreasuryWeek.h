#pragma once
// The working week of a date, as the weekly treasury reports lay their day
// columns out: weekdays count from Sunday = 1 to Saturday = 7; only Monday to
// Friday have a column, and the Monday of a date's week is the date less
// (weekday - 2) days.

#include "runtime/core/Date.h"

#include <array>

namespace treasury::reports {

// The five dates Monday to Friday shown under the day headings.
using WeekDates = std::array<qv::Date, 5>;

// The day column of a date: 0 Monday ... 4 Friday; -1 for a Saturday, a
// Sunday or the empty date (no column).
int DayColumn(const qv::Date& date);

// Sets `week` to Monday .. Friday of the date's week (dates without time) and
// answers true; a Saturday, a Sunday or the empty date leaves `week` as it
// was and answers false.
bool WeekOf(const qv::Date& date, WeekDates& week);

} // namespace treasury::reports
