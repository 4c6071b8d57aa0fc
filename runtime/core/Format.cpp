/*
 * Writes numbers, texts and dates under picture strings such as "#,##0.00", and converts between
 * numbers and text. FormatValue picks the formatter by the type held in the QVariant. Number paths
 * turn the value into a Decimal and meet in FormatDecimal, which splits and parses the picture,
 * picks a section by sign and has formatSection lay out the digits. The functions in qv_stdfu_mod
 * wrap this for fixed-width output and add rounding, truncation and the reading of leading
 * numbers. The only state kept between calls is a per-thread cache of parsed pictures.
 */
#include "runtime/core/Format.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Error.h"
#include "runtime/core/StdFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <cmath>
#include <vector>

namespace qv {
namespace {

// Splits a picture into its ";" sections; quotes and "\x" protect a ";".
QStringList splitSections(const QString& picture) {
    // Quotes and backslashes stay in the sections, because parseNumber reads them again. The
    // picture 0;"a;b" gives the two sections 0 and "a;b".
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'"') quoted = !quoted;
        if (c == u'\\' && !quoted && i + 1 < picture.size()) {
            cur += c;
            cur += picture[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last section is added even when empty, so FormatDecimal can rely on sections[0].
    out << cur;
    return out;
}

// ---- numbers ----------------------------------------------------------------

struct NumToken {
    // Zero forces a digit to appear, Hash shows one only when the value has it.
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString text;  // for literals
};

struct NumPicture {
    std::vector<NumToken> intPart;   // before the point (literals included)
    std::vector<NumToken> fracPart;  // after the point
    bool hasPoint = false;
    bool grouping = false;
    // Trailing commas and percent signs are counted rather than flagged, since each one scales
    // again: "0,," divides by a million.
    int scaleThousands = 0;
    int percent = 0;
    int intPlaceholders = 0;
    int fracPlaceholders = 0;
    bool any = false;  // any digit placeholder
};

// Works in two passes, since the role of a comma depends on what follows it. In "#,##0," the first
// comma has digits on both sides and turns grouping on; the second has none after it and divides
// by 1000, so 1234567 shows as 1,235.
NumPicture parseNumber(const QString& pic) {
    NumPicture p;
    // First pass: tokens with pending commas.
    struct Raw { NumToken tok; bool comma = false; };
    std::vector<Raw> raw;
    for (qsizetype i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        if (c == u'"') {
            qsizetype j = pic.indexOf(u'"', i + 1);
            // An unclosed quote takes the rest of the picture as literal text.
            if (j < 0) j = pic.size();
            raw.push_back({{NumToken::Literal, pic.mid(i + 1, j - i - 1)}});
            i = j;
        } else if (c == u'\\') {
            if (i + 1 < pic.size()) raw.push_back({{NumToken::Literal, QString(pic[++i])}});
        } else if (c == u'0') {
            raw.push_back({{NumToken::Zero, {}}});
        } else if (c == u'#') {
            raw.push_back({{NumToken::Hash, {}}});
        } else if (c == u'.' && !p.hasPoint) {
            raw.push_back({{NumToken::Point, {}}});
            // Once this is set, a further point or comma falls to the last branch and becomes
            // literal text.
            p.hasPoint = true;
        } else if (c == u',' && !p.hasPoint) {
            Raw r{{NumToken::Literal, {}}};
            r.comma = true;
            raw.push_back(r);
        } else {
            // The sign both scales the value and stays in the output; a quoted or escaped % is
            // handled above and only prints.
            if (c == u'%') ++p.percent;
            raw.push_back({{NumToken::Literal, QString(c)}});
        }
    }
    // Commas: between digit placeholders of the integer part they group;
    // after the last one (directly before the point or at the end) they scale
    // by 1000 each; before any digit they are dropped.
    auto isDigit = [&](size_t k) { return raw[k].tok.kind == NumToken::Zero || raw[k].tok.kind == NumToken::Hash; };
    for (size_t i = 0; i < raw.size(); ++i) {
        if (!raw[i].comma) continue;
        bool digitBefore = false, digitAfter = false;
        for (size_t k = 0; k < i; ++k) digitBefore = digitBefore || isDigit(k);
        // The search stops at the point, so the comma in "0,.00" counts as trailing even though
        // digits follow the point.
        for (size_t k = i + 1; k < raw.size() && raw[k].tok.kind != NumToken::Point; ++k)
            digitAfter = digitAfter || isDigit(k);
        if (digitBefore && digitAfter) p.grouping = true;
        else if (digitBefore) ++p.scaleThousands;
    }
    bool inFrac = false;
    for (const Raw& r : raw) {
        if (r.comma) continue;
        if (r.tok.kind == NumToken::Point) { inFrac = true; continue; }
        if (r.tok.kind == NumToken::Zero || r.tok.kind == NumToken::Hash) {
            p.any = true;
            (inFrac ? p.fracPlaceholders : p.intPlaceholders)++;
        }
        (inFrac ? p.fracPart : p.intPart).push_back(r.tok);
    }
    return p;
}

QString groupThousands(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: with seven digits that is
        // before positions 1 and 4, giving 1,234,567. The test i > 0 keeps a comma from leading a
        // six-digit number.
        if (i > 0 && (n - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

// Formats the absolute value under one section.
QString formatSection(Decimal v, const NumPicture& p) {
    // The sign is dropped on this copy; FormatDecimal adds the minus, or the negative section
    // writes its own.
    v.neg = false;
    // Scaling moves the decimal exponent and must come before the rounding: 0.125 under "0.0%"
    // becomes 12.5 and shows as 12.5%, whereas rounding first would leave 0.1 and show 10.0%.
    if (p.percent > 0 && !v.isZero()) v.exp += 2 * p.percent;
    if (p.scaleThousands > 0 && !v.isZero()) v.exp -= 3 * p.scaleThousands;
    v = v.rounded(p.fracPlaceholders, Decimal::Mode::HalfAwayFromZero);

    // Integer digits, padded with zeros up to the placeholders from the first "0".
    QString intDigits = QString::fromLatin1(v.integerDigits());
    // Every placeholder from the first Zero on demands a digit, a Hash included: "0##" shows 7 as
    // 007, while "##0" shows it as 7.
    int minDigits = 0;
    {
        bool seenZero = false;
        for (const NumToken& t : p.intPart) {
            if (t.kind == NumToken::Zero) seenZero = true;
            if (seenZero && (t.kind == NumToken::Zero || t.kind == NumToken::Hash)) ++minDigits;
        }
    }
    if (intDigits.size() < minDigits) intDigits = QString(minDigits - intDigits.size(), u'0') + intDigits;

    QString intText;
    if (p.grouping) {
        // Literals before the first placeholder, the grouped digits, literals after the last.
        const QString grouped = groupThousands(intDigits);
        bool placed = false;
        for (const NumToken& t : p.intPart) {
            if (t.kind == NumToken::Literal) intText += t.text;
            else if (!placed) { intText += grouped; placed = true; }
        }
    } else {
        // Right to left; the leftmost placeholder takes every remaining digit.
        int leftmost = -1;
        for (int i = 0; i < int(p.intPart.size()); ++i)
            if (p.intPart[i].kind != NumToken::Literal) { leftmost = i; break; }
        qsizetype pos = intDigits.size();
        QString acc;
        // For 12345 under "00-00" the two right placeholders take 5 and 4, the dash follows, the
        // next takes 3 and the leftmost takes the remaining 12, giving 123-45.
        for (int i = int(p.intPart.size()) - 1; i >= 0; --i) {
            const NumToken& t = p.intPart[i];
            if (t.kind == NumToken::Literal) {
                acc.prepend(t.text);
            } else if (i == leftmost) {
                acc.prepend(intDigits.left(pos));
                pos = 0;
            } else if (pos > 0) {
                acc.prepend(intDigits[--pos]);
            }
        }
        intText = acc;
    }

    QString fracText;
    if (p.hasPoint) {
        std::string f = v.fractionDigits(p.fracPlaceholders);
        // Trailing "#" positions drop their zeros (down to the last "0").
        int lastZero = -1, idx = 0;
        // lastZero is the index of the last Zero among the fraction placeholders. For 1.5 under
        // "0.0#" the digits are "50" and lastZero is 0, so keep falls from 2 to 1 and the result
        // is 1.5.
        for (const NumToken& t : p.fracPart) {
            if (t.kind == NumToken::Zero) lastZero = idx;
            if (t.kind != NumToken::Literal) ++idx;
        }
        int keep = int(f.size());
        while (keep > lastZero + 1 && f[size_t(keep - 1)] == '0') --keep;
        idx = 0;
        // The point prints even when all fraction digits are dropped: 3 under "0.##" gives "3.".
        fracText = QStringLiteral(".");
        for (const NumToken& t : p.fracPart) {
            if (t.kind == NumToken::Literal) fracText += t.text;
            else {
                if (idx < keep) fracText += QChar(f[size_t(idx)]);
                ++idx;
            }
        }
    }
    return intText + fracText;
}

QString plainNumber(const Decimal& v) { return v.toPlainText(); }

// Matches the name without regard to case or outer blanks; any other picture comes back untouched.
// The second section of "currency" writes its own minus sign, so FormatDecimal adds none.
QString namedPicture(const QString& picture) {
    const QString p = picture.trimmed().toLower();
    if (p == u"fixed") return QStringLiteral("0.00");
    if (p == u"standard") return QStringLiteral("#,##0.00");
    if (p == u"percent") return QStringLiteral("0.00%");
    if (p == u"currency") return QStringLiteral("#,##0.00;-#,##0.00");
    return picture;
}

// ---- dates --------------------------------------------------------------

const char* const kMonths[12] = {"January", "February", "March", "April", "May", "June",
                                 "July", "August", "September", "October", "November", "December"};
const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString two(int v) { return QString::number(v).rightJustified(2, u'0'); }

} // namespace

// The section is picked from the value before any rounding, so 0.001 under a picture with three
// sections still uses the positive one.
QString FormatDecimal(const Decimal& value, const QString& picture) {
    const QString pic = namedPicture(picture);
    if (pic.isEmpty() || pic.compare(u"General Number", Qt::CaseInsensitive) == 0) return plainNumber(value);
    // A grid formats every cell of a column under the same picture: its
    // sections are read once (the few pictures of the program are kept).
    struct Sections {
        NumPicture positive, negative, zero;
        bool ownNegative = false, ownZero = false;
    };
    // One cache per thread needs no lock. The key is the picture after namedPicture, so "Fixed"
    // and "0.00" share an entry.
    thread_local QHash<QString, Sections> read;
    auto it = read.constFind(pic);
    if (it == read.constEnd()) {
        // At 512 pictures the whole cache is emptied. That has to happen before the insert below,
        // because clearing the hash destroys the entries that its iterators point to.
        if (read.size() >= 512) read.clear();
        const QStringList sections = splitSections(pic);
        Sections s;
        s.positive = parseNumber(sections[0]);
        // An empty second or third section falls back to the positive one, so "0;;" shows -5 as
        // -5.
        s.ownNegative = sections.size() > 1 && !sections[1].isEmpty();
        s.negative = s.ownNegative ? parseNumber(sections[1]) : s.positive;
        s.ownZero = sections.size() > 2 && !sections[2].isEmpty();
        s.zero = s.ownZero ? parseNumber(sections[2]) : s.positive;
        it = read.insert(pic, s);
    }
    bool useOwnSign = false;
    // Points into the cached entry, so nothing may insert into or clear the cache until the text
    // is built.
    const NumPicture* chosen = &it->positive;
    if (value.isZero()) {
        chosen = &it->zero;
    } else if (value.neg && it->ownNegative) {
        chosen = &it->negative;
        // The section's own text carries the sign: "0;(0)" shows -5 as (5), with no minus in
        // front.
        useOwnSign = true;
    }
    const NumPicture& p = *chosen;
    if (!p.any) {
        // A section without digit placeholders is shown as written.
        QString lit;
        for (const NumToken& t : p.intPart) lit += t.text;
        if (p.hasPoint) lit += u'.';
        for (const NumToken& t : p.fracPart) lit += t.text;
        return (value.neg && !useOwnSign ? QStringLiteral("-") : QString()) + lit;
    }
    QString body = formatSection(value, p);
    if (value.neg && !useOwnSign) {
        // No minus sign in front of a value that rounds to zero.
        Decimal scaled = value;
        // Repeats the scaling of formatSection, because the value is judged as shown: -0.001 gives
        // 0.00 under "0.00" but -0.10% under "0.00%".
        if (p.percent > 0) scaled.exp += 2 * p.percent;
        if (p.scaleThousands > 0) scaled.exp -= 3 * p.scaleThousands;
        if (!scaled.rounded(p.fracPlaceholders, Decimal::Mode::HalfAwayFromZero).isZero())
            body.prepend(u'-');
    }
    return body;
}

// Reads the picture twice: first for the case and fill marks and the number of placeholders, since
// a ! may stand anywhere, then to write the text. "(@@) @@@" turns 12345 into (12) 345.
QString FormatText(const QString& text, const QString& picture) {
    int caseMode = 0;  // 1 upper, -1 lower
    bool leftToRight = false;
    int placeholders = 0;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\\') { ++i; continue; }
        if (c == u'>') caseMode = 1;
        else if (c == u'<') caseMode = -1;
        else if (c == u'!') leftToRight = true;
        else if (c == u'@' || c == u'&') ++placeholders;
    }
    // The case change comes before the counting because it can alter the length: "ß" becomes "SS".
    QString t = caseMode > 0 ? text.toUpper() : caseMode < 0 ? text.toLower() : text;
    // Without placeholders only the case change applies, and literals in the picture are not
    // shown.
    if (placeholders == 0) return t;

    // Characters assigned to placeholders; the excess goes in front (right to
    // left filling) or at the end (left to right).
    QString excess;
    if (t.size() > placeholders) {
        // Under "(@@) @@@" the text 123456 gives 1(23) 456; with a ! in the picture it gives (12)
        // 3456.
        if (leftToRight) { excess = t.mid(placeholders); t.truncate(placeholders); }
        else { excess = t.left(t.size() - placeholders); t = t.right(placeholders); }
    }
    // With right-to-left filling the text occupies the last placeholders.
    const qsizetype skip = leftToRight ? 0 : placeholders - t.size();
    QString out = leftToRight ? QString() : excess;
    qsizetype ph = 0, used = 0;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\\') {
            if (i + 1 < picture.size()) out += picture[++i];
            continue;
        }
        if (c == u'>' || c == u'<' || c == u'!') continue;
        if (c == u'@' || c == u'&') {
            const bool filled = leftToRight ? used < t.size() : ph >= skip;
            if (filled) out += t[used++];
            else if (c == u'@') out += u' ';
            ++ph;
            continue;
        }
        out += c;
    }
    if (leftToRight) out += excess;
    return out;
}

// Walks the picture once, taking a run of the same letter, in either case, as one field whose
// length selects the form. The time and weekday come from value, the calendar parts from d.
QString FormatDateTime(const Date& value, const QString& picture) {
    const QString pic = picture;
    // The marker is looked for ahead of the loop, because an hour written before it must already
    // know whether to count to twelve.
    const bool ampm = pic.contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive) ||
                      pic.contains(QStringLiteral("A/P"), Qt::CaseInsensitive);
    int hour = value.hour();
    const QDate d = value.toQDate();
    QString out;
    bool lastWasHour = false;  // "m" right after an hour means minutes
    auto run = [&](qsizetype i, QChar lower) {
        qsizetype j = i;
        while (j < pic.size() && pic[j].toLower() == lower) ++j;
        return j - i;
    };
    for (qsizetype i = 0; i < pic.size();) {
        const QChar c = pic[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            qsizetype j = pic.indexOf(u'"', i + 1);
            if (j < 0) j = pic.size();
            out += pic.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < pic.size()) out += pic[i + 1];
            i += 2;
            continue;
        }
        // Has to be tested before the letter runs, or the M would be read as a month or as
        // minutes. The case of the first letter sets the case of the output.
        if (pic.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            const bool upper = pic[i].isUpper();
            out += hour < 12 ? (upper ? u"AM" : u"am") : (upper ? u"PM" : u"pm");
            i += 5;
            continue;
        }
        if (pic.mid(i, 3).compare(u"A/P", Qt::CaseInsensitive) == 0) {
            const bool upper = pic[i].isUpper();
            out += hour < 12 ? (upper ? u"A" : u"a") : (upper ? u"P" : u"p");
            i += 3;
            continue;
        }
        const qsizetype n = (lc == u'd' || lc == u'm' || lc == u'y' || lc == u'h' || lc == u'n' ||
                             lc == u's' || lc == u'w' || lc == u'q')
                                ? run(i, lc) : 0;
        if (n == 0) {
            out += c;
            // A colon or blank keeps the hour in force, so "hh:mm" and "hh mm" show minutes;
            // another plain character ends it, and "hh-mm" shows the month. Quoted and escaped
            // text leaves the flag alone.
            if (c != u':' && c != u' ') lastWasHour = false;
            i += 1;
            continue;
        }
        if (lc == u'd') {
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += two(d.day());
            else if (n == 3) out += QString::fromLatin1(kDays[value.weekday() - 1]).left(3);
            else if (n == 4) out += QString::fromLatin1(kDays[value.weekday() - 1]);
            else out += two(d.day()) + u'/' + two(d.month()) + u'/' + QString::number(d.year());
            lastWasHour = false;
        } else if (lc == u'm') {
            // Only one or two letters can mean minutes; "mmm" after an hour is still the month
            // name.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(value.minute()) : two(value.minute());
            } else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += two(d.month());
            else if (n == 3) out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
            else out += QString::fromLatin1(kMonths[d.month() - 1]);
            lastWasHour = false;
        } else if (lc == u'y') {
            // A lone y is the day of the year, and yyy is the two-digit year followed by that day.
            if (n == 1) out += QString::number(d.dayOfYear());
            else if (n == 2) out += two(d.year() % 100);
            else if (n == 3) out += two(d.year() % 100) + QString::number(d.dayOfYear());
            else out += QString::number(d.year());
            lastWasHour = false;
        } else if (lc == u'h') {
            int h = hour;
            // Hours 0 and 12 both become 12, and 13 becomes 1.
            if (ampm) { h %= 12; if (h == 0) h = 12; }
            out += n == 1 ? QString::number(h) : two(h);
            lastWasHour = true;
        } else if (lc == u'n') {
            out += n == 1 ? QString::number(value.minute()) : two(value.minute());
            lastWasHour = false;
        } else if (lc == u's') {
            out += n == 1 ? QString::number(value.second()) : two(value.second());
            lastWasHour = false;
        } else if (lc == u'w') {
            // ww counts weeks that start on Sunday, week 1 being the one with 1 January. When that
            // day is a Monday, % 7 gives 1, so 6 January is (6 + 1 - 1) / 7 + 1 = 1 and 7 January,
            // a Sunday, is 2.
            if (n == 1) out += QString::number(value.weekday());
            else out += QString::number((d.dayOfYear() + QDate(d.year(), 1, 1).dayOfWeek() % 7 - 1) / 7 + 1);
            lastWasHour = false;
        } else if (lc == u'q') {
            out += QString::number((d.month() - 1) / 3 + 1);
            lastWasHour = false;
        }
        i += n;
    }
    return out;
}

namespace {
// A picture of date letters (dd, mm, yy, hh, nn, ss outside quotes).
bool isDatePicture(const QString& picture) {
    QString p;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'"') { quoted = !quoted; continue; }
        if (c == u'\\') { ++i; continue; }
        if (!quoted) p += c.toLower();
    }
    if (p.contains(u'@') || p.contains(u'&') || p.contains(u'#') || p.contains(u'0')) return false;
    // A doubled letter is required: "d/m" alone does not count as a date picture.
    for (const char* k : {"dd", "mm", "yy", "hh", "nn", "ss"})
        if (p.contains(QLatin1String(k))) return true;
    return false;
}

// "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" as the database returns dates.
bool isIsoDateText(const QString& t) {
    // Checks only the shape, by length, digits and separator positions; a month of 99 would pass.
    if (t.size() != 10 && t.size() != 19) return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool digit = c >= u'0' && c <= u'9';
        if (i == 4 || i == 7) { if (c != u'-') return false; }
        else if (i == 10) { if (c != u' ') return false; }
        else if (i == 13 || i == 16) { if (c != u':') return false; }
        else if (!digit) return false;
    }
    return true;
}
} // namespace

QString FormatValue(const QVariant& value, const QString& picture) {
    if (!value.isValid() || value.isNull()) return {};
    const QMetaType t = value.metaType();
    // Currency and Date are compared here because types outside Qt's built-in set get their ids at
    // run time and cannot be case labels.
    if (t == QMetaType::fromType<Currency>()) return qv_stdfu_mod::FormatNumber(value.value<Currency>(), picture);
    if (t == QMetaType::fromType<Date>()) return qvdtfun_mod::FormatDate(value.value<Date>(), picture);
    switch (t.id()) {
    case QMetaType::QDate: return qvdtfun_mod::FormatDate(Date::fromQDate(value.toDate()), picture);
    case QMetaType::QDateTime: return qvdtfun_mod::FormatDate(Date::fromQDateTime(value.toDateTime()), picture);
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int: case QMetaType::Short: case QMetaType::Long: case QMetaType::LongLong:
    case QMetaType::SChar: case QMetaType::Char:
        return FormatDecimal(Decimal::fromInt(value.toLongLong()), picture);
    case QMetaType::UInt: case QMetaType::UShort: case QMetaType::UChar:
        return FormatDecimal(Decimal::fromInt(value.toLongLong()), picture);
    case QMetaType::Double: case QMetaType::Float:
        return FormatDecimal(Decimal::fromDouble(value.toDouble()), picture);
    default: break;
    }
    // Types not listed, unsigned 64-bit among them, go on as text; a number picture still parses
    // them below.
    const QString text = value.toString();
    if (isIsoDateText(text) && isDatePicture(picture))
        return qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDateTime(text), picture);
    const bool numberPicture = picture.contains(u'0') || picture.contains(u'#');
    if (numberPicture) {
        bool ok = false;
        const Decimal d = Decimal::fromText(text, &ok);
        // A text that is no number falls through: "n/a" under "0.00" has no @ to fill and comes
        // out unchanged.
        if (ok) return FormatDecimal(d, picture);
    }
    return FormatText(text, picture);
}

} // namespace qv

namespace qv_stdfu_mod {
using qv::Decimal;

QString FormatNumber(double value, const QString& picture) {
    return qv::FormatDecimal(Decimal::fromDouble(value), picture);
}
QString FormatNumber(const qv::Currency& value, const QString& picture) {
    Decimal d = value.toDecimal();
    return qv::FormatDecimal(d, picture);
}
// The integer overloads go through fromInt, since a double cannot hold every 64-bit integer
// exactly.
QString FormatNumber(int value, const QString& picture) { return qv::FormatDecimal(Decimal::fromInt(value), picture); }
QString FormatNumber(long value, const QString& picture) { return qv::FormatDecimal(Decimal::fromInt(value), picture); }
QString FormatNumber(long long value, const QString& picture) { return qv::FormatDecimal(Decimal::fromInt(value), picture); }

// The width is the length of the picture as written, so a named picture such as "Standard" counts
// its eight letters.
QString FormatNumberPadded(double value, const QString& picture) {
    return qv_strf_mod::PadL(FormatNumber(value, picture), int(picture.size()));
}
QString FormatNumberPadded(const qv::Currency& value, const QString& picture) {
    return qv_strf_mod::PadL(FormatNumber(value, picture), int(picture.size()));
}

// A length of 6 with 2 decimals gives "#####0.00": the integer part alone allows for the full
// width, and the callers here cut or pad the result.
QString NumberPicture(short length, short decimals) {
    QString p(qMax(0, length - 1), u'#');
    if (decimals <= 0) p += u'0';
    else p += QStringLiteral("0.") + QString(decimals, u'0');
    return p;
}

namespace {
// Gives up decimals when the width is short. For 123.456 with two decimals a is 7, b is 3 and f is
// 3, so 7 + 2 - 3 = 6 characters are needed. Width 5 leaves room for one decimal, 123.5, and width
// 4 for none, " 123".
QString strNumber(const Decimal& v, short length, short decimals) {
    // Lengths of the plain texts of the value and of its integer part.
    const int a = int(v.toPlainText().size());
    const Decimal ip = v.rounded(0, Decimal::Mode::Floor);
    const int b = int(ip.toPlainText().size());
    const int f = a > b ? a - b - 1 : 0;
    int d = decimals;
    if (length < a + d - f) {
        // With fewer places than integer digits d turns negative: 123.456 in width 2 gives d = -1,
        // rounds to 120 and is cut to 12.
        if (length >= b + 2) d = length - b - 1;
        else if (length < b) d = length - b;
        else d = 0;
    }
    const Decimal w = v.rounded(d, Decimal::Mode::HalfUp);
    QString s = qv::FormatDecimal(w, NumberPicture(length, short(qMax(0, d))));
    if (s.size() > length) return s.left(length);
    return s.rightJustified(length, u' ');
}
} // namespace

// Follows the same width steps as strNumber; change both together, or Currency and double columns
// will no longer line up.
QString StrNumber(double value, short length, short decimals) {
    // The system's Round decides the digits; formatting adds no rounding of its own.
    Decimal v = Decimal::fromDouble(value);
    // Round on the double as the system does, so binary-inexact halves go up.
    const int a = int(v.toPlainText().size());
    const int b = int(v.rounded(0, Decimal::Mode::Floor).toPlainText().size());
    const int f = a > b ? a - b - 1 : 0;
    int d = decimals;
    if (length < a + d - f) {
        if (length >= b + 2) d = length - b - 1;
        else if (length < b) d = length - b;
        else d = 0;
    }
    const double w = Round(value, d);
    QString s = FormatNumber(w, NumberPicture(length, short(qMax(0, d))));
    if (s.size() > length) return s.left(length);
    return s.rightJustified(length, u' ');
}

QString StrNumber(const qv::Currency& value, short length, short decimals) {
    Decimal d = value.toDecimal();
    return strNumber(d, length, decimals);
}

QString StrNumber(const QString& value, short, short) { return value; }
QString StrNumberLocal(double value, short length, short decimals) { return StrNumber(value, length, decimals); }

QString DecimalSeparator() { return QStringLiteral("."); }

void ConvertDecimal(const QString& source, const QString& target, QString& text) {
    const QString s = source == u"W" ? DecimalSeparator() : source;
    const QString t = target == u"W" ? DecimalSeparator() : target;
    if (s == t) return;
    // Any decimal mark other than a point implies a point for thousands.
    const QString sThousands = s == u"." ? QStringLiteral(",") : QStringLiteral(".");
    const QString tThousands = t == u"." ? QStringLiteral(",") : QStringLiteral(".");
    // Thousands separators first, remembering where the last one was.
    qsizetype after = 0;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.mid(i, sThousands.size()) == sThousands) {
            out += tThousands;
            i += sThousands.size() - 1;
            after = out.size();
        } else {
            out += text[i];
        }
    }
    // From "," to ".", the text 1.234,56 is 1,234,56 after the loop and after is 2. Searching from
    // there skips the new thousands comma and finds the decimal one, giving 1,234.56.
    const qsizetype p = out.indexOf(s, after);
    if (p >= 0) out.replace(p, s.size(), t);
    text = out;
}

namespace {
// The leading number of a point-convention text (blanks skipped first).
bool leadingNumber(const QString& text, Decimal& out) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') { ++i; digits = true; }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') { ++i; digits = true; }
    }
    if (!digits) return false;
    qsizetype end = i;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) ++j;
        qsizetype k = j;
        while (k < text.size() && text[k] >= u'0' && text[k] <= u'9') ++k;
        // The exponent counts only when digits follow it, so 12E+ reads as 12.
        if (k > j) end = k;
    }
    bool ok = false;
    out = Decimal::fromText(QStringView(text).mid(start, end - start), &ok);
    return ok;
}
} // namespace

double ToNumber(QString& text, const QString& sourceConvention) {
    ConvertDecimal(sourceConvention, QStringLiteral("."), text);
    Decimal d;
    if (!leadingNumber(text, d)) return 0.0;
    return d.toDouble();
}

short ToInt(const QString& text) {
    Decimal d;
    if (!leadingNumber(text, d)) return 0;
    const Decimal r = d.rounded(0, Decimal::Mode::HalfEven);
    const double v = r.toDouble();
    // Tested on the double before the cast, because converting a value outside the range of short
    // is undefined; such a text gives 0.
    if (v < -32768.0 || v > 32767.0) return 0;
    return short(v);
}

int ToLong(const QString& text) {
    Decimal d;
    if (!leadingNumber(text, d)) return 0;
    const Decimal r = d.rounded(0, Decimal::Mode::HalfEven);
    const double v = r.toDouble();
    if (v < -2147483648.0 || v > 2147483647.0) return 0;
    return int(v);
}

// Adds one half and takes the floor, so ties move up: with one decimal 1.25 becomes 13 and then
// 1.3, while -1.25 becomes -12 and then -1.2. Negative decimals round to tens and beyond: 1250
// with -2 gives 1300.
double Round(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double p = std::pow(10.0, std::abs(decimals));
    const double s = (decimals >= 0 ? value * p : value / p) + 0.5;
    Decimal d = Decimal::fromDouble(s).rounded(0, Decimal::Mode::Floor);
    if (!d.isZero()) d.exp -= decimals;
    return d.toDouble();
}

qv::Currency Round(const qv::Currency& value, int decimals) {
    if (decimals >= 4) return value;
    Decimal d = value.toDecimal();
    bool fits = false;
    const qv::Currency r = qv::Currency::fromDecimal(d.rounded(decimals, Decimal::Mode::HalfUp), &fits);
    // Rounding can carry a value near the limit past it, hence the check. The Trunc for Currency
    // has none, since cutting toward zero cannot enlarge a value.
    if (!fits) qv::RaiseError(6, QStringLiteral("Overflow"));
    return r;
}

double Trunc(double value, double decimals) {
    if (!std::isfinite(value)) return value;
    // The number of decimals is itself cut to a whole number, so 1.9 counts as 1.
    const int d = int(std::trunc(decimals));
    return Decimal::fromDouble(value).rounded(d, Decimal::Mode::Down).toDouble();
}

qv::Currency Trunc(const qv::Currency& value, int decimals) {
    if (decimals >= 4) return value;
    Decimal d = value.toDecimal();
    return qv::Currency::fromDecimal(d.rounded(decimals, Decimal::Mode::Down));
}

// Works on the absolute value and restores the sign at the end, ties going to the even neighbour:
// 0.125 with two decimals is 12.5, then 12, then 0.12.
double RoundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double p = std::pow(10.0, std::abs(decimals));
    const double s = decimals >= 0 ? std::fabs(value) * p : std::fabs(value) / p;
    Decimal d = Decimal::fromDouble(s).rounded(0, Decimal::Mode::HalfEven);
    if (!d.isZero()) d.exp -= decimals;
    // A result of zero stays unsigned, so -0.4 with no decimals gives 0 and not -0.
    d.neg = value < 0 && !d.isZero();
    return d.toDouble();
}

QString FormatLongText(const QString& text, const QString& picture) {
    QString rest = text;
    QString out;
    // Each slice of 240 characters gets the full picture: 500 characters make slices of 240, 240
    // and 20. The loop ends once only trailing blanks remain, so a slice made up of those alone is
    // not written.
    while (!qv::RTrim(rest).isEmpty()) {
        out += qv::FormatText(rest.left(240), picture);
        rest = rest.mid(240);
    }
    return out;
}

} // namespace qv_stdfu_mod
