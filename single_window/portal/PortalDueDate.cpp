/*
 * Computes the due date in steps that build on one another: the calendar term, its replacement by
 * a count of working days, and the move to a Friday. Days off are looked up in the database one
 * date at a time.
 */
#include "single_window/portal/PortalDueDate.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QDate>

namespace single_window {

bool IsNonWorkingDay(const qv::Date& day)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("PW0103"), QStringLiteral("WVUSELECCIONCFDI2"),
        QStringLiteral("SELECT FechaDescanso FROM ZEP.DIASDESCANSO WHERE FechaDescanso = ? ORDER BY FechaDescanso"));
    c.SetDate(1, day);
    const bool listed = c.FetchFirst() == 0;
    c.SetClosable();
    return listed;
}

PortalDueDate ComputePortalDueDate(const qv::Date& presented, int term, bool workingDays, bool nextFriday)
{
    PortalDueDate r{.due = presented.addDays(term)};
    if (workingDays && term >= 1) {
        qv::Date day = presented;
        // Only listed days are skipped, so an unlisted weekend counts: from a Thursday with term 3
        // and the Friday listed, Saturday, Sunday and Monday are counted and Monday is due.
        for (int counted = 0; counted < term;) {
            day = day.addDays(1);
            if (!IsNonWorkingDay(day))
                ++counted;
        }
        r.due = day;
    }
    if (nextFriday) {
        // Monday 1 .. Sunday 7: the Friday of the week, or the next one from a weekend.
        static constexpr int kToFriday[8] = {0, 4, 3, 2, 1, 0, 6, 5};
        r.due = r.due.addDays(kToFriday[r.due.toQDate().dayOfWeek()]);
        if (IsNonWorkingDay(r.due)) {
            r.due = r.due.addDays(7);
            r.movedOffHoliday = true;
        }
    }
    return r;
}

} // namespace single_window
