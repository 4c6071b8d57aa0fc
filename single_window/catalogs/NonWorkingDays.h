#pragma once
// The calendar of non-working days (ZEP.DIASDESCANSO, one row per date): the
// procedures that add a date, delete a date and add every Saturday and Sunday
// of a year. Each commits every open connection before it returns and tells
// how many dates it really added or deleted, so that the screens say so only
// when something changed. A date another workstation added meanwhile is no
// error: it is there. A write waits for a row (or, on the embedded engine, the
// database) another program holds; when the clerk gives that wait up, or a
// statement or the commit fails, nothing of the call is written and its
// status says why.

#include "runtime/core/Date.h"

#include <QString>

namespace single_window {

// What a write of the calendar came to.
struct CalendarChange {
    int dates = 0;    // the dates added or deleted
    int status = 0;   // 0 done; else the status that stopped it (103: another program holds what it needed)
    QString cause;    // why the database refused it (qv::data::RefusalCause), when it did
};

// What the clerk is told when a change of the calendar could not be made:
// `what` names it ("la fecha 24/12/2026", "los días del año 2027"), `notDone`
// says what was not done ("no se agregó").
QString CalendarRefusal(const CalendarChange& change, const QString& what, const QString& notDone);

} // namespace single_window

namespace PAGREGAFECHADESCANSO_MOD {
// 1 date when the date was added, 0 when it was already there.
[[nodiscard]] single_window::CalendarChange Execute(const qv::Date& FechaDescanso);
} // namespace PAGREGAFECHADESCANSO_MOD

namespace PELIMINADIADESCANSO_MOD {
// 1 date when the date was deleted, 0 when it was not there.
[[nodiscard]] single_window::CalendarChange Execute(const qv::Date& FechaDescanso);
} // namespace PELIMINADIADESCANSO_MOD

namespace PDIASDESCANSOANUAL_MOD {
// Adds every Saturday and Sunday of the year that is not there yet (by the
// Spanish weekday names of the runtime's own table); dates already there,
// holidays included, are left as they are. The dates added, all of them or
// none.
[[nodiscard]] single_window::CalendarChange Execute(short year);
} // namespace PDIASDESCANSOANUAL_MOD
