#pragma once
// The system's date conventions: the empty date, the ISO texts that travel to
// and from the database, dates from parts with the two-digit-year rule
// (00-39 -> 2000-2039, 40-99 -> 1940-1999), date arithmetic and comparison
// that respect the empty date, pictures, text typed by the user read under a
// picture, and names of days and months.

#include "runtime/core/Date.h"

#include <QString>

#include <optional>

namespace qvdtfun_mod {
using qv::Date;

// The empty date when day or month is 0 or less, day above 31, month above
// 12, day above 29 in February or above 30 in April, June, September or
// November; otherwise the two-digit-year rule and the calendar date
// (29 February of a common year gives 1 March).
Date YmdToDate(int year, int month, int day);
// YmdToDate plus the time (hours, minutes, seconds beyond their range carry
// over), added or subtracted by the sign of the day.
Date YmdhmsToDateTime(int year, int month, int day, int hour, int minute, int second);
// "yyyy-mm-dd..." (first 10 characters); "0001-01-01" is the empty date.
Date IsoToDate(const QString& text);
// "yyyy-mm-dd hh:nn:ss" (first 19 characters); a "0001-01-01" date part is the empty date.
Date IsoToDateTime(const QString& text);
// "yyyymmdd" and "yyyymmddhhnnss".
Date CompactToDate(const QString& text);
Date CompactToDateTime(const QString& text);
QString DateToCompact(const Date& value);

// The texts a date travels as to the database: "yyyy-mm-dd" ("0001-01-01" for
// the empty date) and the 19-character "yyyy-mm-dd hh:nn:ss" ("0001-01-01
// 00:00:00" for the empty date; a time on the empty date as "0001-01-01 "
// followed by its time; any other date, also one before 1899-12-30, as itself).
QString ToIsoDate(const Date& value);
QString ToIsoDateTime(const Date& value);

Date DateOnly(const Date& value);
// 0 for the empty date, else the month.
short Month(const Date& value);
// The last day of the date's month at 23:59:59; the empty date stays empty.
Date EndOfMonth(const Date& value);
// The date moved by `number` intervals: "yyyy" years, "q" quarters, "m"
// months, "y"/"d"/"w" days, "ww" weeks, "h" hours, "n" minutes, "s" seconds.
// The empty date stays empty; an unknown interval leaves the date unchanged.
Date DateAdd(const QString& interval, double number, const Date& value);
Date DateTimeAdd(const QString& interval, double number, const Date& value);
// a <op> b on the day-count values; on the same calendar day with a negative
// day count the operands are swapped, so a time after midnight is greater
// than its date. Operators ">", "<", "=", ">=", "<=", "<>" (trimmed); any
// other gives false.
bool DateCompare(const Date& a, const QString& op, const Date& b);

// "" for the empty date unless the picture begins with "hh"; otherwise the
// value formatted with the picture.
QString FormatDate(const Date& value, const QString& picture);
// "" for the empty date whatever the picture.
QString FormatDateValue(const Date& value, const QString& picture);
// Every y, m and d of the picture replaced by a blank.
QString BlankPicture(const QString& picture);
// FormatDateValue, or BlankPicture for the empty date (keeps the width).
QString FormatDateOrPicture(const Date& value, const QString& picture);
// Splits a date-time picture into its date and time pictures by the lengths
// (date length -1 or 8 keeps the date picture, 0 drops it, other values widen
// a two-letter year; time length 0, 2, 5, 8 give "", "hh", "hh:nn",
// "hh:nn:ss"; -1 keeps none; both 0 means 10 and 8).
void SplitPicture(const Date& value, int dateLength, int timeLength, QString& picture,
                  QString& datePicture, QString& timePicture);
QString FormatDateTimePicture(const Date& value, int dateLength, int timeLength, QString& picture);
QString FormatDateTimeOrBlank(const Date& value, int dateLength, int timeLength, QString& picture);

} // namespace qvdtfun_mod

namespace qv_stdfu_mod {
using qv::Date;

// Text typed by the user read under a picture ("dd/mm/yy", "dd/mm/yyyy hh:nn",
// "hh:nn"...). invalid is set to -1 for a text that is not a valid date or time
// (the result is then the empty date) and 0 otherwise. A blank text, or one of
// separators only, is the empty date and valid. A two-digit year follows the
// two-digit-year rule unless `reference` has the same day, month and last two
// digits of the year, whose century is then kept.
Date TextToDate(const QString& text, const QString& picture, short& invalid);
Date TextToDate(const QString& text, const QString& picture, const Date& reference, short& invalid);
// As TextToDate, but first adapts the picture to what was typed: one-digit
// day and month, a four-digit year under a two-digit picture (the picture
// variable is widened to "YYYY"), a time alone.
Date TextToDateTime(const QString& text, QString& picture, short& invalid);
// The same when the caller does not need the adapted picture.
Date TextToDateTime(const QString& text, const QString& picture, short& invalid);
bool IsValidDate(const QString& text, const QString& picture);
bool IsValidDateTime(const QString& text, const QString& picture);
// "hh:nn:ss", "hh:nn", "hh" or "" by the shape of the trimmed text.
QString TimePicture(const QString& text);
// Whole years from the first date to the second.
short Age(const Date& first, const Date& second);
// The current local date and time as "yyyy-MM-dd hh:nn:ss".
QString NowText();
// Weekday name (mode 1) or month name (other modes) in the language "SPA",
// "ITA", "POR", "CHS"/"CHT" or English for any other code; the language is
// upper-cased in place. "" for the empty date.
QString DateName(short mode, const Date& value, QString& language);
QString DateName(short mode, const Date& value, const QString& language);

} // namespace qv_stdfu_mod

namespace qv {

// A typed year as the bounds of a statement over a date column, in the
// 19-character form dates travel in: `first` its first second, `last` its last
// (for statements that compare with <=), `end` the moment after it (for those
// that compare with <): the next year's first second, and for 9999 the end of
// its last day, "9999-12-31 24:00:00", which both engines place after every
// moment of that year. A year the calendar does not hold (0, a negative year,
// one above 9999) has no bounds: a panel lists nothing for it, and no date the
// server would refuse is ever sent.
struct YearBounds {
    QString first;
    QString last;
    QString end;
};
std::optional<YearBounds> BoundsOfYear(int year);

} // namespace qv
