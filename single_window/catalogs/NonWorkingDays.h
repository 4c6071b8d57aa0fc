#pragma once
// The calendar of non-working days (ZEP.DIASDESCANSO, one row per date): the
// procedures that add a date, delete a date and add every Saturday and Sunday
// of a year. Each commits every open connection before it returns and tells
// how many dates it really added or deleted, so that the screens say so only
// when something changed. A date another workstation added meanwhile is no
// error: it is there.

#include "runtime/core/Date.h"

namespace PAGREGAFECHADESCANSO_MOD {
// 1 when the date was added, 0 when it was already there.
int Execute(const qv::Date& FechaDescanso);
} // namespace PAGREGAFECHADESCANSO_MOD

namespace PELIMINADIADESCANSO_MOD {
// 1 when the date was deleted, 0 when it was not there.
int Execute(const qv::Date& FechaDescanso);
} // namespace PELIMINADIADESCANSO_MOD

namespace PDIASDESCANSOANUAL_MOD {
// Adds every Saturday and Sunday of the year that is not there yet (by the
// Spanish weekday names of the runtime's own table); dates already there,
// holidays included, are left as they are. Returns the dates added.
int Execute(short year);
} // namespace PDIASDESCANSOANUAL_MOD
