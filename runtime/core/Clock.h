#pragma once
// The one clock of a run. Every reading of "now" in the programs goes through
// it: qv::Date::Now and Today, and the server's date and time that the
// programs read (qvdatadc_mod::ServerDateTime). Normally it is the
// workstation's (and the server's) own clock.
//
// Test seam: a test that runs a program on a given day fixes that day for the
// whole process; the time of day still runs with the real clock. Nothing in
// the programs fixes it.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qv::clock {

// The workstation's date and time, on the fixed day when one is fixed.
QDateTime Now();
// The day of the run: the fixed day, or the workstation's date.
QDate Today();
// A server's "YYYY-MM-DD HH:MM:SS" on the fixed day when one is fixed (the
// time of day kept); any other text as it came.
QString OnTheDay(const QString& serverDateTime);

// Test seam: the day every reading of the clock gives from now on; an
// invalid date puts the real clock back.
void FixTodayForTests(const QDate& day);

} // namespace qv::clock
