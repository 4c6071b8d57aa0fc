#pragma once
// Picture formatting and the number functions of the standard module: one
// implementation for numbers, money, texts and dates, independent of the
// machine's locale. Numbers always come out in the point convention ("."
// decimals, "," thousands); the program's regional convention is the point
// convention too, so the "regional" variants give the same texts.
//
// Number pictures: sections "positive;negative;zero" separated by ";"; "0" a
// digit or zero, "#" a digit or nothing, "." the decimal point, "," between
// digit placeholders groups thousands (directly before the point or at the
// end it divides by 1000), "%" multiplies by 100; "\x" and "text" are copied;
// other characters are copied. Halves round away from zero. Named pictures:
// "General Number", "Fixed", "Standard", "Percent".
// Text pictures: ">" upper case, "<" lower case, "@" a character or a blank,
// "&" a character or nothing, "!" fills placeholders left to right.
// Date pictures: d dd ddd dddd, m mm mmm mmmm (minutes after h), yy yyyy, y
// (day of year), h hh, n nn, s ss, AM/PM am/pm A/P a/p, w, ww, q; letters in
// either case.

#include <QString>
#include <QVariant>

namespace qv {
class Currency;
class Date;
struct Decimal;

QString FormatDecimal(const Decimal& value, const QString& picture);
QString FormatText(const QString& text, const QString& picture);
QString FormatDateTime(const Date& value, const QString& picture);
// Dispatches on the value: text, integral, floating, qv::Currency, qv::Date,
// QDate/QDateTime. Dates follow qvdtfun_mod::FormatDate (the empty date gives
// "" unless the picture begins with "hh"). A text that reads as a number under
// a number picture is formatted as the number; a database date text
// ("yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss") under a date picture as the date.
// A null or invalid QVariant gives "".
QString FormatValue(const QVariant& value, const QString& picture);
} // namespace qv

namespace qv_stdfu_mod {

// The value formatted with the picture, in the point convention.
QString FormatNumber(double value, const QString& picture);
QString FormatNumber(const qv::Currency& value, const QString& picture);
QString FormatNumber(int value, const QString& picture);
QString FormatNumber(long value, const QString& picture);
QString FormatNumber(long long value, const QString& picture);
// FormatNumber padded on the left with blanks to the picture's length; a
// longer result keeps its rightmost characters.
QString FormatNumberPadded(double value, const QString& picture);
QString FormatNumberPadded(const qv::Currency& value, const QString& picture);

// Exactly `length` characters: the value rounded to `decimals` (fewer when it
// does not fit), right-aligned; a number too long for the length is cut to
// its first `length` characters. StrNumber(3.14159, 8, 2) is "    3.14".
QString StrNumber(double value, short length, short decimals);
QString StrNumber(const qv::Currency& value, short length, short decimals);
// A text value is returned unchanged.
QString StrNumber(const QString& value, short length, short decimals);
QString StrNumberLocal(double value, short length, short decimals);

// length-1 times "#", then "0", then "." and `decimals` zeros when decimals > 0.
QString NumberPicture(short length, short decimals);

// Rewrites a number text from one convention to another: "." (point decimals,
// comma thousands), "," (comma decimals, point thousands) or "W" (regional).
void ConvertDecimal(const QString& source, const QString& target, QString& text);
// The regional decimal separator.
QString DecimalSeparator();
// Rewrites the text to the point convention and reads its leading number
// (stops at the first character that cannot continue it); 0 when none.
double ToNumber(QString& text, const QString& sourceConvention);
// The leading number of the text converted to 16/32 bits, halves to even;
// 0 when there is none or it does not fit.
short ToInt(const QString& text);
int ToLong(const QString& text);

// The system's rounding: value x 10^d + 0.5, taken at 15 significant digits,
// rounded down, divided by 10^d. Halves go up: 2.5 -> 3, -2.5 -> -2; and
// 2.675 -> 2.68, 1.005 -> 1.01 although neither is exact in binary.
double Round(double value, int decimals);
// The same rule on money, exactly; error 6 "Overflow" when the rounded
// amount is beyond the type (the largest amount to whole units).
qv::Currency Round(const qv::Currency& value, int decimals);
// Cut after d decimals (not rounded): 2.789 -> 2.78, -2.789 -> -2.78.
double Trunc(double value, double decimals);
qv::Currency Trunc(const qv::Currency& value, int decimals);
// sign x (|value| x 10^a rounded half to even) / 10^a, on the decimal value.
double RoundHalfEven(double value, int decimals);

// The text formatted with a text picture in pieces of 240 characters.
QString FormatLongText(const QString& text, const QString& picture);

} // namespace qv_stdfu_mod
