#pragma once
// The day of a whole test run. A run may be fixed to one day for every test
// program (ZEP_TEST_TODAY=yyyy-mm-dd, as scripts/test-dates --fixed does):
// every reading of the run's clock (runtime/core/Clock.h) then gives that day
// from the start of the program, while the machine's own clock runs on, so a
// test that reads the machine's date instead of the run's fails.

#include <QDate>

namespace zeptest {

// The day the run is fixed to, or an invalid date when it runs on the
// machine's clock.
QDate RunDay();

} // namespace zeptest
