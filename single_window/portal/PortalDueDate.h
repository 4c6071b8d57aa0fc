#pragma once
// The due date of a portal contra-recibo: the presentation date plus a term
// in calendar days, or the term-th working day after it (a day is
// non-working when ZEP.DIASDESCANSO lists it), optionally moved to the
// Friday of its week (Saturday and Sunday go to the next one). A Friday that
// is listed moves one week further, once, and `movedOffHoliday` tells so the
// panel can say it.

#include "runtime/core/Date.h"

namespace single_window {

struct PortalDueDate {
    qv::Date due;
    bool movedOffHoliday = false;
};

// True when ZEP.DIASDESCANSO lists the day.
[[nodiscard]] bool IsNonWorkingDay(const qv::Date& day);

PortalDueDate ComputePortalDueDate(const qv::Date& presented, int term, bool workingDays, bool nextFriday);

} // namespace single_window
