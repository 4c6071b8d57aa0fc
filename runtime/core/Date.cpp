/*
 * Converts between calendar dates, double day counts and the stored pair of day number and
 * seconds. Two scales in seconds are used and must not be mixed. The day-count scale (orderKey)
 * subtracts the time before day 0 and serves ordering and the sign rule. The time line (timeline,
 * fromTimeline) adds the time on any day and serves addSeconds.
 */
#include "runtime/core/Date.h"

#include "runtime/core/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace qv {
namespace {
constexpr qint64 kJulianBase = 2415019;  // Julian day of 1899-12-30

std::int64_t orderKey(const Date& d) {
    const std::int64_t base = std::int64_t(d.dayNumber()) * Date::SecondsPerDay;
    // Day -2 at 06:00 gives -172800 - 21600 = -194400, which is -2.25 days.
    return d.dayNumber() >= 0 ? base + d.secondsOfDay() : base - d.secondsOfDay();
}
} // namespace

Date Date::fromDayCount(double value) {
    // Outside the years 100..9999 there is no date.
    if (!std::isfinite(value) || value < -657500.0 || value > 2958500.0) return Date();
    double whole = std::trunc(value);
    // The fraction is the time of day whatever the sign: -1.75 is day -1 at 18:00.
    double frac = std::fabs(value - whole);
    std::int64_t day = static_cast<std::int64_t>(whole);
    std::int64_t secs = std::llround(frac * SecondsPerDay);
    // Rounding can reach a full day: 0.999999 gives 86400 seconds, so it becomes day 1 at
    // midnight. Below zero the carry goes away from zero, to the more negative day.
    if (secs >= SecondsPerDay) {
        secs -= SecondsPerDay;
        day += value >= 0 ? 1 : -1;
    }
    return fromDaySeconds(std::int32_t(day), std::int32_t(secs));
}

Date Date::fromYmd(int year, int month, int day, int hour, int minute, int second) {
    const QDate qd(year, month, day);
    if (!qd.isValid()) return Date();
    const std::int64_t t = std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
    // The time is added on the time line, so hour 25 gives 01:00 of the next day.
    return fromDaySeconds(std::int32_t(qd.toJulianDay() - kJulianBase), 0).addSeconds(t);
}

Date Date::fromQDate(const QDate& d) {
    if (!d.isValid()) return Date();
    return fromDaySeconds(std::int32_t(d.toJulianDay() - kJulianBase), 0);
}

Date Date::fromQDateTime(const QDateTime& dt) {
    if (!dt.isValid()) return Date();
    const QTime t = dt.time();
    return fromQDate(dt.date()).withTime(t.hour() * 3600 + t.minute() * 60 + t.second());
}

Date Date::Now() { return fromQDateTime(clock::Now()); }
Date Date::Today() { return Now().datePart(); }

std::int64_t Date::toDayCountSeconds() const { return orderKey(*this); }

Date Date::fromDayCountSeconds(std::int64_t value) {
    const std::int64_t day = value / SecondsPerDay;  // toward zero
    std::int64_t secs = value - day * SecondsPerDay;
    if (secs < 0) secs = -secs;
    return fromDaySeconds(std::int32_t(day), std::int32_t(secs));
}

Date Date::plusTimeBySign(std::int64_t seconds) const {
    // Before day 0 a carry goes to the earlier day: day -2 at 23:00 plus 7200 seconds is day -3 at
    // 01:00.
    return fromDayCountSeconds(toDayCountSeconds() + (day_ >= 0 ? seconds : -seconds));
}

double Date::toDayCount() const {
    const double f = double(secs_) / SecondsPerDay;
    return day_ >= 0 ? day_ + f : day_ - f;
}

QDate Date::toQDate() const { return QDate::fromJulianDay(day_ + kJulianBase); }
QDateTime Date::toQDateTime() const {
    return QDateTime(toQDate(), QTime(hour(), minute(), second()));
}

int Date::year() const { return toQDate().year(); }
int Date::month() const { return toQDate().month(); }
int Date::day() const { return toQDate().day(); }
// Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 7.
int Date::weekday() const { return toQDate().dayOfWeek() % 7 + 1; }
int Date::dayOfYear() const { return toQDate().dayOfYear(); }

Date Date::addDays(std::int64_t days) const { return fromDaySeconds(std::int32_t(day_ + days), secs_); }

std::int64_t Date::timeline() const { return std::int64_t(day_) * SecondsPerDay + secs_; }

Date Date::fromTimeline(std::int64_t t) {
    std::int64_t day = t / SecondsPerDay;
    std::int64_t s = t % SecondsPerDay;
    // Division truncates toward zero, so a negative remainder borrows a day: -1 becomes day -1 at
    // 23:59:59.
    if (s < 0) { s += SecondsPerDay; --day; }
    return fromDaySeconds(std::int32_t(day), std::int32_t(s));
}

Date Date::addSeconds(std::int64_t seconds) const { return fromTimeline(timeline() + seconds); }

std::strong_ordering operator<=>(const Date& a, const Date& b) { return orderKey(a) <=> orderKey(b); }

} // namespace qv
