/*
 * Maps a date to its weekday column and steps back by that column to the week's Monday.
 */
#include "treasury/reports/TreasuryWeek.h"

namespace treasury::reports {

int DayColumn(const qv::Date& date)
{
    if (date.isEmptyDay())
        return -1;
    const int weekday = date.weekday();  // 1 Sunday ... 7 Saturday
    return weekday >= 2 && weekday <= 6 ? weekday - 2 : -1;
}

bool WeekOf(const qv::Date& date, WeekDates& week)
{
    const int column = DayColumn(date);
    if (column < 0)
        return false;
    // A Thursday has column 3, so three days back is its Monday.
    const qv::Date monday = date.datePart().addDays(-column);
    for (int i = 0; i < 5; ++i)
        week[std::size_t(i)] = monday.addDays(i);
    return true;
}

} // namespace treasury::reports
