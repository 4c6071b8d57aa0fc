/*
 * Turns dates into text and text into dates, and does the calendar arithmetic around them. The
 * readers of fixed layouts (ISO and compact) pick fields by position and pass them to YmdToDate,
 * where bad parts end as the empty date. Typed text goes through TextToDateTime, which first fits
 * the picture to what was typed, and then TextToDate, which strips the separators from both, reads
 * the fields by position and reports bad input as invalid = -1. The empty date stands for "no
 * date" throughout, and several functions rewrite the picture they are given, so callers see the
 * one really used.
 */
#include "runtime/core/DateText.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"

#include <QDate>

#include <cmath>

namespace {

// The number formed by the leading digits of the text (0 when none).
int leadingDigits(QStringView s) {
    long long v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') break;
        // Stops growing at nine digits, so a long run of digits still fits an int.
        if (v < 100000000) v = v * 10 + (c.unicode() - '0');
    }
    return int(v);
}

QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

} // namespace

namespace qvdtfun_mod {

Date YmdToDate(int year, int month, int day) {
    if (day <= 0 || month <= 0 || day > 31 || month > 12) return Date();
    if (month == 2 && day > 29) return Date();
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30) return Date();
    // Two-digit years pivot at 40: 39 is 2039 and 40 is 1940. Year 0 counts as 2000.
    if (year >= 0 && year <= 39) year += 2000;
    else if (year >= 40 && year <= 99) year += 1900;
    if (year < 100 || year > 9999) return Date();
    // 29 February of a common year slides to 1 March (2023-02-29 gives 2023-03-01) instead of
    // becoming the empty date.
    if (month == 2 && day == 29 && !QDate::isLeapYear(year)) return Date::fromYmd(year, 3, 1);
    return Date::fromYmd(year, month, day);
}

Date YmdhmsToDateTime(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t t = std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
    // A bad calendar date yields the empty date, but the time is still put on it. The result then
    // satisfies isEmptyDay() and, unless the time is midnight, not isEmpty().
    return YmdToDate(year, month, day).plusTimeBySign(t);
}

namespace {
QString emptyIsoFix(const QString& text) {
    // Left alone, year 0001 would pass through the two-digit rule and become 2001. Year 0100 is
    // past that rule and gives the empty date, and the time after position 10 is kept.
    if (text.startsWith(QLatin1String("0001-01-01"))) return QStringLiteral("0100-01-01") + text.mid(10);
    return text;
}
} // namespace

// The characters between the fields are not checked, so 2024/03/05 reads like 2024-03-05. Text too
// short for a month or day gives 0 there, hence the empty date.
Date IsoToDate(const QString& text) {
    const QString t = emptyIsoFix(text.left(10));
    return YmdToDate(leadingDigits(QStringView(t).mid(0, 4)), leadingDigits(QStringView(t).mid(5, 2)),
                     leadingDigits(QStringView(t).mid(8, 2)));
}

Date IsoToDateTime(const QString& text) {
    const QString t = emptyIsoFix(text.left(19));
    const QStringView v(t);
    return YmdhmsToDateTime(leadingDigits(v.mid(0, 4)), leadingDigits(v.mid(5, 2)), leadingDigits(v.mid(8, 2)),
                            leadingDigits(v.mid(11, 2)), leadingDigits(v.mid(14, 2)), leadingDigits(v.mid(17, 2)));
}

Date CompactToDate(const QString& text) {
    const QStringView v(text);
    return YmdToDate(leadingDigits(v.mid(0, 4)), leadingDigits(v.mid(4, 2)), leadingDigits(v.mid(6, 2)));
}

// Fourteen digits in a row, as in 20240305093000. Time fields beyond the end of the text count as
// 0, so eight digits give midnight.
Date CompactToDateTime(const QString& text) {
    const QStringView v(text);
    return YmdhmsToDateTime(leadingDigits(v.mid(0, 4)), leadingDigits(v.mid(4, 2)), leadingDigits(v.mid(6, 2)),
                            leadingDigits(v.mid(8, 2)), leadingDigits(v.mid(10, 2)), leadingDigits(v.mid(12, 2)));
}

// The empty date gives an empty string, by the rule in FormatDate.
QString DateToCompact(const Date& value) { return FormatDate(value, QStringLiteral("yyyymmdd")); }

QString ToIsoDate(const Date& value) {
    // The counterpart of emptyIsoFix: the text written here for the empty date is read back as the
    // empty date.
    if (value.isEmptyDay()) return QStringLiteral("0001-01-01");
    const QDate d = value.toQDate();
    return pad(d.year(), 4) + u'-' + pad(d.month(), 2) + u'-' + pad(d.day(), 2);
}

QString ToIsoDateTime(const Date& value) {
    const QString time = pad(value.hour(), 2) + u':' + pad(value.minute(), 2) + u':' + pad(value.second(), 2);
    // A time on the empty date keeps its time; any other date travels as itself.
    if (value.isEmptyDay()) return QStringLiteral("0001-01-01 ") + time;
    return ToIsoDate(value) + u' ' + time;
}

Date DateOnly(const Date& value) {
    if (value.isEmptyDay()) return Date();
    return value.datePart();
}

short Month(const Date& value) { return value.isEmpty() ? short(0) : short(value.month()); }

// The last second of the month, usable as an inclusive upper bound: 2024-02-10 gives 2024-02-29
// 23:59:59. The empty date stays empty.
Date EndOfMonth(const Date& value) {
    if (value.isEmpty()) return Date();
    const QDate d = value.toQDate();
    return Date::fromYmd(d.year(), d.month(), d.daysInMonth(), 23, 59, 59);
}

Date DateAdd(const QString& interval, double number, const Date& value) {
    if (value.isEmpty()) return Date();
    // Under the default rounding mode halves go to the even number: 2.5 adds 2 and 3.5 adds 4.
    const std::int64_t n = static_cast<std::int64_t>(std::nearbyint(number));
    const QString iv = interval.trimmed().toLower();
    auto addMonths = [&](std::int64_t months) {
        // QDate::addMonths falls back to the last day of a shorter month, so 2024-01-31 plus one
        // month is 2024-02-29. The time of day is put back afterwards, as QDate does not carry it.
        const QDate d = value.toQDate().addMonths(int(months));
        if (!d.isValid()) return value;
        return Date::fromQDate(d).withTime(value.secondsOfDay());
    };
    if (iv == u"yyyy") return addMonths(n * 12);
    if (iv == u"q") return addMonths(n * 3);
    if (iv == u"m") return addMonths(n);
    // The three day codes do the same thing here. Note that "m" is months and "n" minutes; an
    // unknown code returns the value unchanged.
    if (iv == u"y" || iv == u"d" || iv == u"w") return value.addDays(n);
    if (iv == u"ww") return value.addDays(n * 7);
    if (iv == u"h") return value.addSeconds(n * 3600);
    if (iv == u"n") return value.addSeconds(n * 60);
    if (iv == u"s") return value.addSeconds(n);
    return value;
}

Date DateTimeAdd(const QString& interval, double number, const Date& value) {
    return DateAdd(interval, number, value);
}

bool DateCompare(const Date& a, const QString& op, const Date& b) {
    std::int64_t x = a.toDayCountSeconds(), y = b.toDayCountSeconds();
    // Before 1899-12-30 a later time has a smaller count, so within one such day the two are
    // swapped to compare by the clock. On day -2, 18:00 is -237600 and 06:00 is -194400; after the
    // swap 18:00 is the greater. The ordering operators of Date do not do this. An unknown
    // operator gives false.
    if (a.dayNumber() == b.dayNumber() && x < 0) std::swap(x, y);
    const QString o = op.trimmed();
    if (o == u">") return x > y;
    if (o == u"<") return x < y;
    if (o == u"=") return x == y;
    if (o == u">=") return x >= y;
    if (o == u"<=") return x <= y;
    if (o == u"<>") return x != y;
    return false;
}

QString FormatDate(const Date& value, const QString& picture) {
    // A picture that starts with the hour is formatted even for the empty date, whose midnight is
    // a real time; with a date picture the result is empty.
    if (value.isEmpty() && !picture.startsWith(QLatin1String("hh"), Qt::CaseInsensitive)) return {};
    return qv::FormatDateTime(value, picture);
}

QString FormatDateValue(const Date& value, const QString& picture) {
    if (value.isEmpty()) return {};
    return qv::FormatDateTime(value, picture);
}

// Blanks the date letters and keeps the length, so dd/mm/yyyy becomes two slashes among blanks.
// Hour, n and second letters stay.
QString BlankPicture(const QString& picture) {
    QString out = picture;
    for (QChar& c : out) {
        const QChar l = c.toLower();
        if (l == u'y' || l == u'm' || l == u'd') c = u' ';
    }
    return out;
}

QString FormatDateOrPicture(const Date& value, const QString& picture) {
    const QString s = FormatDateValue(value, picture);
    return s.isEmpty() ? BlankPicture(picture) : s;
}

// Cuts the picture at "hh" into a date and a time part, then adapts them to the requested lengths.
// On return picture holds only the date part as it was, before any widening of the year. The
// search for "hh" is case-sensitive.
void SplitPicture(const Date&, int dateLength, int timeLength, QString& picture, QString& datePicture,
                  QString& timePicture) {
    const qsizetype h = picture.indexOf(QLatin1String("hh"));
    if (h >= 0) {
        timePicture = qv::RTrim(picture.mid(h));
        picture = qv::RTrim(picture.left(h));
    } else {
        timePicture.clear();
    }
    int L = dateLength, M = timeLength;
    // No lengths at all means the full form: four-digit year and time with seconds.
    if (L == 0 && M == 0) { L = 10; M = 8; }
    if (L == -1 || L == 8) {
        datePicture = picture;
    } else if (L == 0) {
        datePicture.clear();
    } else {
        // Widen a two-letter year to four letters (a picture that already has
        // four is kept).
        datePicture = picture;
        if (!datePicture.contains(QLatin1String("yyyy"))) {
            // The year grows where it stands: yy-mm-dd becomes yyyy-mm-dd, and dd/mm/yy becomes
            // dd/mm/yyyy.
            if (datePicture.startsWith(QLatin1String("yy"))) datePicture.prepend(QStringLiteral("yy"));
            else {
                const qsizetype y = datePicture.indexOf(QLatin1String("yy"));
                if (y >= 0) datePicture.insert(y + 2, QStringLiteral("yy"));
            }
        }
    }
    // A time already in the picture wins over timeLength. Only a picture without one gets a time
    // from the length, and -1 leaves it without.
    if (timePicture.isEmpty() && M != -1) {
        switch (M) {
        case 0: timePicture.clear(); break;
        case 2: timePicture = QStringLiteral("hh"); break;
        case 5: timePicture = QStringLiteral("hh:nn"); break;
        default: timePicture = QStringLiteral("hh:nn:ss"); break;
        }
    }
}

QString FormatDateTimePicture(const Date& value, int dateLength, int timeLength, QString& picture) {
    // Tested before SplitPicture, which rewrites picture. The date part of this layout ends in a
    // dash that already separates it from the time, so no blank is put between them.
    const bool compact = picture == u"yy-mm-dd-hh.nn.ss";
    QString datePic, timePic;
    SplitPicture(value, dateLength, timeLength, picture, datePic, timePic);
    picture = (compact ? datePic + timePic : datePic + u' ' + timePic).trimmed();
    // The picture has been updated by now, so the caller gets it even when the date is empty.
    if (value.isEmpty()) return {};
    return qv::FormatDateTime(value, picture);
}

QString FormatDateTimeOrBlank(const Date& value, int dateLength, int timeLength, QString& picture) {
    QString datePic, timePic;
    SplitPicture(value, dateLength, timeLength, picture, datePic, timePic);
    picture = (datePic + u' ' + timePic).trimmed();
    if (!value.isEmpty()) return qv::FormatDateTime(value, picture);
    // The empty date leaves blanks where the date would be, with its separators, but the time is
    // still formatted.
    if (!datePic.isEmpty()) return BlankPicture(datePic) + u' ' + qv::FormatDateTime(value, timePic);
    return qv::FormatDateTime(value, timePic);
}

} // namespace qvdtfun_mod

namespace qv_stdfu_mod {
namespace {

// Used for the picture and the text alike: what is removed from one must be removed from the
// other, or the field positions stop matching.
bool isDateSeparator(QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u':' || c == u' '; }

// Removes the separators and blanks from an upper-case picture.
QString normalisePicture(const QString& picture) {
    QString out;
    for (QChar c : picture)
        if (!isDateSeparator(c)) out += c;
    return out;
}

// Puts "0" before every one-character field and removes the separators. A
// blank separates fields too, so "5/3/2024 9:30" reads as 09:30.
QString normaliseText(const QString& text) {
    QString out, field;
    auto flush = [&] {
        // Padding lines the text up with the picture: 5/3/2024 becomes 05032024, which matches
        // DDMMYYYY. Empty fields add nothing, so repeated separators do no harm to the positions.
        if (field.size() == 1) out += u'0';
        out += field;
        field.clear();
    };
    for (QChar c : text) {
        if (isDateSeparator(c)) flush();
        else field += c;
    }
    flush();
    return out;
}

// The number in the text where the key starts in the picture, as many
// characters as the key (fewer at the end of the text). found: the key is in
// the picture. A date field must be all digits (ok); a time field is read by
// its leading digits, an absent or non-numeric one counting as 0, so a date
// typed without its time reads as midnight.
struct Field { bool found = false; bool ok = false; int value = 0; };
Field pictureField(const QString& text, const QString& picture, const char* key, bool timeField = false) {
    Field f;
    const QLatin1String k(key);
    const qsizetype p = picture.indexOf(k);
    if (p < 0) return f;
    f.found = true;
    // The position found in the picture is applied to the text as it is. That works only because
    // both have been through their normalise function.
    const QString s = text.mid(p, k.size());
    if (timeField) {
        f.ok = true;
        f.value = leadingDigits(s);
        return f;
    }
    if (s.isEmpty()) return f;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return f;
    f.ok = true;
    f.value = s.toInt();
    return f;
}

// A tiny pattern matcher: "#" a digit, "*" any run, "[..]" one of, others literal.
bool like(QStringView s, QStringView p) {
    // The whole text must match; a pattern that ends early fails. The star tries the empty run
    // first and then longer ones, and brackets list single characters without ranges.
    if (p.isEmpty()) return s.isEmpty();
    const QChar c = p[0];
    if (c == u'*') {
        for (qsizetype i = 0; i <= s.size(); ++i)
            if (like(s.mid(i), p.mid(1))) return true;
        return false;
    }
    if (s.isEmpty()) return false;
    if (c == u'#') return s[0].isDigit() && like(s.mid(1), p.mid(1));
    if (c == u'[') {
        const qsizetype close = p.indexOf(u']');
        if (close > 0 && p.mid(1, close - 1).contains(s[0])) return like(s.mid(1), p.mid(close + 1));
        return false;
    }
    return s[0] == c && like(s.mid(1), p.mid(1));
}

} // namespace

Date TextToDate(const QString& text, const QString& picture, short& invalid) {
    // With the empty date as reference, a two-digit year keeps the century given by the pivot.
    return TextToDate(text, picture, Date(), invalid);
}

Date TextToDate(const QString& text, const QString& picture, const Date& reference, short& invalid) {
    invalid = 0;
    const QString trimmed = text.trimmed();
    bool onlySeparators = true;
    for (QChar c : trimmed)
        if (!isDateSeparator(c)) { onlySeparators = false; break; }
    // Blank text, or a date field left with only its separators, is the empty date and not an
    // error: invalid stays 0.
    if (onlySeparators) return Date();

    const QString pic = normalisePicture(picture.trimmed().toUpper());
    const QString t = normaliseText(trimmed.toUpper());

    // A four-digit year typed under a two-digit picture (AM/PM letters aside).
    QString digitsOnly = t;
    digitsOnly.remove(u'A').remove(u'P').remove(u'M');
    // 05/03/2024 under DD/MM/YY leaves eight digits against six letters. Without this test the
    // year field would read "20" and give a wrong date without notice.
    if (digitsOnly.size() == pic.size() + 2 && pic.contains(QLatin1String("YY")) &&
        !pic.contains(QLatin1String("YYYY"))) {
        invalid = -1;
        return Date();
    }

    Date result;
    const Field day = pictureField(t, pic, "DD");
    const Field month = pictureField(t, pic, "MM");
    // YYYY is looked for first, because YY is also found inside it and would take just the first
    // two digits.
    const Field year = pic.contains(QLatin1String("YYYY")) ? pictureField(t, pic, "YYYY") : pictureField(t, pic, "YY");
    // The date is read only when the picture has all three fields. Otherwise the result stays the
    // empty date, and a time picture puts its time on that.
    if (day.found && month.found && year.found) {
        if (!day.ok || !month.ok || !year.ok) {
            invalid = -1;
            return Date();
        }
        int y = year.value;
        bool widened = false;
        if (y >= 0 && y <= 99) {
            y = y < 40 ? 2000 + y : 1900 + y;
            widened = true;
        }
        // Stricter than YmdToDate: 29 February of a common year is refused here, not moved to
        // March.
        if (day.value >= 32 || month.value > 12 || !QDate::isValid(y, month.value, day.value) || y < 100) {
            invalid = -1;
            return Date();
        }
        // Text that shows the reference date with two year digits gets its century back: 05/03/24
        // with reference 1924-03-05 gives 1924, not 2024. The day, month and last two digits must
        // all agree.
        if (widened && !reference.isEmpty() && reference.day() == day.value && reference.month() == month.value &&
            reference.year() % 100 == year.value % 100)
            y = reference.year();
        result = Date::fromYmd(y, month.value, day.value);
    }

    const Field hours = pictureField(t, pic, "HH", true);
    if (hours.found) {
        const Field minutes = pictureField(t, pic, "NN", true);
        const Field seconds = pictureField(t, pic, "SS", true);
        int h = hours.value;
        const int n = minutes.found ? minutes.value : 0;
        const int s = seconds.found ? seconds.value : 0;
        const bool ok = hours.ok && (!minutes.found || minutes.ok) && (!seconds.found || seconds.ok);
        if (ok && h < 24 && n < 60 && s < 60) {
            // A P adds twelve hours before noon, so 9:30 PM is 21:30 and 12:30 PM stays; an A
            // turns 12 into 0, so 12:30 AM is 00:30. The text is already upper case.
            if (h < 12 && t.contains(u'P')) h += 12;
            if (h == 12 && t.contains(u'A')) h = 0;
            result = result.plusTimeBySign(std::int64_t(h) * 3600 + n * 60 + s);
        } else {
            invalid = -1;
        }
    }
    // A bad time discards a good date as well.
    if (invalid == -1) return Date();
    return result;
}

QString TimePicture(const QString& text) {
    const QString t = text.trimmed();
    // The order matters: the star also runs over colons, so 9:30:15 would match the two-part
    // pattern too. Trailing text such as "pm" is accepted. A single digit alone is not taken as a
    // time.
    if (like(t, u"#*:#*:#*")) return QStringLiteral("hh:nn:ss");
    if (like(t, u"#*:#*")) return QStringLiteral("hh:nn");
    if (like(t, u"##") || like(t, u"## [AaPp]*") || like(t, u"##[AaPp]*")) return QStringLiteral("hh");
    return {};
}

// Fits the picture to the typed text before TextToDate reads it: a time alone, a missing time,
// one-digit days and months, or a four-digit year under a two-letter one. The caller's picture is
// changed to match.
Date TextToDateTime(const QString& text, QString& picture, short& invalid) {
    QString t = text;
    // More than ten characters is taken as a date followed by something. Shorter text is first
    // tried as a time alone, which ends up on the empty date.
    if (t.size() > 10) {
        t = t.trimmed();
        const qsizetype blank = t.indexOf(u' ');
        // What follows the blank is not a time, so the picture is cut at the same position and no
        // hour field is looked for.
        if (blank >= 0 && TimePicture(t.mid(blank + 1)).isEmpty()) picture = picture.left(blank + 1);
    } else {
        const QString tp = TimePicture(t.trimmed());
        if (!tp.isEmpty()) {
            picture = tp;
            return TextToDate(t, picture, Date(), invalid);
        }
    }
    QChar sep;
    if (t.contains(u'/')) sep = u'/';
    else if (t.contains(u'-')) sep = u'-';
    else if (t.contains(u'.')) sep = u'.';
    picture = picture.toUpper();
    const qsizetype dPos = picture.indexOf(QLatin1String("DD"));
    const qsizetype mPos = picture.indexOf(QLatin1String("MM"));
    const qsizetype yPos = picture.indexOf(QLatin1String("YY"));
    auto widenYear = [&](qsizetype at, int maxChars) {
        if (yPos < 0 || at < 0 || picture.contains(QLatin1String("YYYY"))) return;
        // A number of 100 or more at the year's place means more than two digits were typed, so YY
        // becomes YYYY. Otherwise TextToDate would refuse the text as too long.
        if (leadingDigits(QStringView(t).mid(at, maxChars)) >= 100) picture.insert(yPos, QStringLiteral("YY"));
    };
    if (!sep.isNull()) {
        // Under DD/MM/YY, 5/3/2024 becomes 05/3/2024 and then 05/03/2024. The padding comes before
        // widenYear, which expects the year at its place in the picture.
        if (dPos >= 0 && dPos + 1 < t.size() && t[dPos + 1] == sep) t.insert(dPos, u'0');
        if (mPos >= 0 && mPos + 1 < t.size() && t[mPos + 1] == sep) t.insert(mPos, u'0');
        widenYear(yPos, 5);
    } else {
        // Text without separators is two characters shorter before the year: in 05032024 the year
        // starts at 4, though YY stands at 6 in DD/MM/YY.
        widenYear(yPos == 6 ? 4 : yPos, 4);
    }
    return TextToDate(t, picture, Date(), invalid);
}

Date TextToDateTime(const QString& text, const QString& picture, short& invalid) {
    QString pic = picture;
    // Works on a copy, so the picture adjustments stay out of the caller's sight.
    return TextToDateTime(text, pic, invalid);
}

bool IsValidDate(const QString& text, const QString& picture) {
    QString pic = picture;
    short invalid = 0;
    TextToDateTime(text, pic, invalid);
    // Empty text counts as valid, since TextToDate reads it as the empty date without setting
    // invalid.
    return invalid == 0;
}

bool IsValidDateTime(const QString& text, const QString& picture) { return IsValidDate(text, picture); }

short Age(const Date& first, const Date& second) {
    int years = second.year() - first.year();
    // Takes a year off while the anniversary is still ahead: from 2000-06-15 to 2024-06-14 is 24
    // by the years, then 23. For 29 February the anniversary in a common year is the 28th.
    if (qvdtfun_mod::DateAdd(QStringLiteral("yyyy"), years, first) > second) --years;
    return short(years);
}

QString NowText() { return qv::FormatDateTime(Date::Now(), QStringLiteral("yyyy-MM-dd hh:nn:ss")); }

namespace {
// The month tables are indexed by month - 1 and the day tables by weekday() - 1, so the day tables
// must begin with Sunday.
const char16_t* const kSpaMonths[12] = {u"Enero", u"Febrero", u"Marzo", u"Abril", u"Mayo", u"Junio", u"Julio",
                                        u"Agosto", u"Setiembre", u"Octubre", u"Noviembre", u"Diciembre"};
const char16_t* const kSpaDays[7] = {u"Domingo", u"Lunes", u"Martes", u"Miércoles", u"Jueves", u"Viernes", u"Sábado"};
const char16_t* const kItaMonths[12] = {u"Gennaio", u"Febbraio", u"Marzo", u"Aprile", u"Maggio", u"Giugno",
                                        u"Luglio", u"Agosto", u"Settembre", u"Ottobre", u"Novembre", u"Dicembre"};
const char16_t* const kItaDays[7] = {u"Domenica", u"Lunedí", u"Martedí", u"Mercoledí", u"Giovedí", u"Venerdí", u"Sabato"};
const char16_t* const kPorMonths[12] = {u"Janeiro", u"Fevereiro", u"Março", u"Abril", u"Maio", u"Junho",
                                        u"Julho", u"Agosto", u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
const char16_t* const kPorDays[7] = {u"Domingo", u"Segunda feira", u"Terça feira", u"Quarta feira",
                                     u"Quinta feira", u"Sexta feira", u"Sabado"};
const char16_t* const kChiMonths[12] = {u"一月", u"二月", u"三月", u"四月", u"五月", u"六月",
                                        u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};
const char16_t* const kChiDays[7] = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
const char16_t* const kEngMonths[12] = {u"January", u"February", u"March", u"April", u"May", u"June",
                                        u"July", u"August", u"September", u"October", u"November", u"December"};
const char16_t* const kEngDays[7] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
} // namespace

QString DateName(short mode, const Date& value, QString& language) {
    // The caller's language code is put in upper case, even when the date is empty and no name
    // comes back.
    language = language.toUpper();
    if (value.isEmpty()) return {};
    // Mode 1 gives the weekday and any other mode the month. Both Chinese codes share one table,
    // and an unknown language falls back to English.
    const bool day = mode == 1;
    const int i = day ? value.weekday() - 1 : value.month() - 1;
    const char16_t* const* table;
    if (language == u"SPA") table = day ? kSpaDays : kSpaMonths;
    else if (language == u"ITA") table = day ? kItaDays : kItaMonths;
    else if (language == u"POR") table = day ? kPorDays : kPorMonths;
    else if (language == u"CHS" || language == u"CHT") table = day ? kChiDays : kChiMonths;
    else table = day ? kEngDays : kEngMonths;
    return QString::fromUtf16(table[i]);
}

QString DateName(short mode, const Date& value, const QString& language) {
    QString lang = language;
    return DateName(mode, value, lang);
}

} // namespace qv_stdfu_mod

namespace qv {

std::optional<YearBounds> BoundsOfYear(int year) {
    if (year < 1 || year > 9999)
        return std::nullopt;
    const QString y = QString::asprintf("%04d", year);
    return YearBounds{.first = y + QStringLiteral("-01-01 00:00:00"),
                      .last = y + QStringLiteral("-12-31 23:59:59"),
                      .end = year < 9999 ? QString::asprintf("%04d-01-01 00:00:00", year + 1)
                                         : QStringLiteral("9999-12-31 24:00:00")};
}

} // namespace qv
