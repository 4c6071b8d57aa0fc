#pragma once
// Exact decimal view of numbers, used by rounding, truncation, formatting and
// Currency so that none of them depends on binary floating point or on the
// machine's locale.
//
// A Decimal is sign, digits and exponent: value = (neg ? -1 : 1) * digits * 10^exp,
// digits being a string of '0'..'9' without leading zeros ("" for zero).

#include <QString>
#include <string>

namespace qv {

struct Decimal {
    bool neg = false;
    std::string digits;  // no leading zeros; "" is zero
    int exp = 0;

    bool isZero() const { return digits.empty(); }

    // The double as 15 significant digits (the plain text of a number), trailing
    // zeros removed. Infinity and NaN give zero.
    static Decimal fromDouble(double v);
    // Parses "[-+]digits[.digits][E[-+]digits]" with the point convention;
    // thousands commas in the integer part are accepted. ok is false on anything
    // else (blanks around are allowed).
    static Decimal fromText(QStringView text, bool* ok = nullptr);
    static Decimal fromInt(long long v);

    // Rounds to d decimals (d may be negative: tens, hundreds...).
    enum class Mode { HalfUp, HalfAwayFromZero, HalfEven, Down /* toward zero */, Floor };
    Decimal rounded(int d, Mode mode) const;

    // Integer and fraction digits when written in fixed notation with at least
    // `decimals` fraction digits (no rounding: the caller rounds first).
    std::string integerDigits() const;              // "" for zero integer part
    std::string fractionDigits(int minDecimals) const;

    // Plain text: "-12.5", "0.25", "1200"; no exponent.
    QString toPlainText() const;
    double toDouble() const;
    // Number of fraction digits needed to write the value exactly.
    int scale() const { return exp < 0 ? -exp : 0; }

    void normalise();
};

} // namespace qv
