#pragma once
// Dates as the system keeps them: a day count since 1899-12-30 with the time
// of day as a fraction. For days before 1899-12-30 the count is negative and
// the time of day is subtracted (a later time gives a more negative value).
//
// Held exactly as a whole day number and the seconds of the day, so date and
// date-time round trips are exact to the second; toDayCount()/fromDayCount()
// give and take the double form.
//
// The empty date (absence of a date) is 0100-01-01, day count -657434; it is
// what a default-constructed Date holds.

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>

class QDate;
class QDateTime;

namespace qv {

class Date {
public:
    static constexpr std::int32_t EmptyDay = -657434;  // 0100-01-01
    static constexpr std::int32_t SecondsPerDay = 86400;

    // The empty date.
    constexpr Date() = default;

    static constexpr Date empty() { return Date(); }
    // From a whole day number and seconds of the day (0..86399).
    static constexpr Date fromDaySeconds(std::int32_t day, std::int32_t seconds) {
        Date d;
        d.day_ = day;
        d.secs_ = seconds;
        return d;
    }
    // From the double day count; the time is rounded to the nearest second.
    static Date fromDayCount(double value);
    // Calendar date (proleptic Gregorian, years 100..9999) with an optional
    // time (which may run past the day); no two-digit-year rule here (see
    // qvdtfun_mod::YmdToDate). An invalid calendar date gives the empty date.
    static Date fromYmd(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Date fromQDate(const QDate& d);
    static Date fromQDateTime(const QDateTime& dt);  // local wall-clock time
    // The current local date and time, and today at midnight (the run's clock,
    // see runtime/core/Clock.h).
    static Date Now();
    static Date Today();

    // The empty date exactly (0100-01-01 00:00:00).
    constexpr bool isEmpty() const { return day_ == EmptyDay && secs_ == 0; }
    // On the day of the empty date, with or without a time.
    constexpr bool isEmptyDay() const { return day_ == EmptyDay; }

    constexpr std::int32_t dayNumber() const { return day_; }
    constexpr std::int32_t secondsOfDay() const { return secs_; }
    double toDayCount() const;
    // The day count in seconds (day count x 86400, exact), and back. Adding a
    // time to a date by the sign rule is fromDayCountSeconds(d.toDayCountSeconds()
    // + (d.dayNumber() >= 0 ? t : -t)).
    std::int64_t toDayCountSeconds() const;
    static Date fromDayCountSeconds(std::int64_t value);
    // The date plus a time of day (seconds, may exceed a day) by the sign rule:
    // added for a day on or after 1899-12-30, subtracted before it.
    Date plusTimeBySign(std::int64_t seconds) const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return secs_ / 3600; }
    int minute() const { return (secs_ / 60) % 60; }
    int second() const { return secs_ % 60; }
    // 1 = Sunday ... 7 = Saturday.
    int weekday() const;
    int dayOfYear() const;

    QDate toQDate() const;
    QDateTime toQDateTime() const;

    // The date without its time.
    constexpr Date datePart() const { return fromDaySeconds(day_, 0); }
    // The same day at another time (seconds of the day).
    constexpr Date withTime(std::int32_t seconds) const { return fromDaySeconds(day_, seconds); }
    // Moves by whole days, keeping the time of day.
    Date addDays(std::int64_t days) const;
    // Moves along the time line by seconds (carrying over days).
    Date addSeconds(std::int64_t seconds) const;
    // Whole days from this date to the other (date parts only).
    std::int64_t daysTo(const Date& other) const { return std::int64_t(other.day_) - day_; }

    friend constexpr bool operator==(const Date& a, const Date& b) {
        return a.day_ == b.day_ && a.secs_ == b.secs_;
    }
    // Ordered as the day-count values.
    friend std::strong_ordering operator<=>(const Date& a, const Date& b);

private:
    // Signed position on the time line in seconds, for arithmetic.
    std::int64_t timeline() const;
    static Date fromTimeline(std::int64_t t);

    std::int32_t day_ = EmptyDay;
    std::int32_t secs_ = 0;
};

} // namespace qv

Q_DECLARE_METATYPE(qv::Date)
