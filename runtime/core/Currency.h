#pragma once
// Money: a 64-bit count of ten-thousandths (four fixed decimals). Arithmetic
// is exact; products and quotients are rounded to four decimals, halves away
// from zero. Text uses the point convention ("." decimals, "," thousands)
// whatever the machine's settings. Overflow raises error 6 "Overflow",
// division by zero error 11 "Division by zero" (qv::QvError).

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <concepts>
#include <cstdint>

namespace qv {

struct Decimal;

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    // From the raw count of ten-thousandths.
    static constexpr Currency fromRaw(std::int64_t tenThousandths) {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    // A whole amount.
    static Currency fromInt(std::int64_t units);
    // A double (for example a value a database returned as double): its
    // 15-significant-digit decimal value rounded to four decimals, halves away
    // from zero, so 0.1 + 0.2 gives 0.3 exactly. Error 6 "Overflow" when it
    // does not fit, an infinity or a NaN included.
    static Currency fromDouble(double v);
    // Decimal text in the point convention: optional blanks, sign, digits with
    // optional thousands commas, point, decimals (more than four are rounded,
    // halves away from zero), optional exponent. ok false (and zero) otherwise.
    static Currency fromText(QStringView text, bool* ok = nullptr);

    // An exact decimal value rounded to four decimals (halves away from zero);
    // ok false (and zero) when it does not fit.
    static Currency fromDecimal(const Decimal& value, bool* ok = nullptr);
    // The same kept to `decimals` (0..4) decimals, halves away from zero, in
    // one rounding of the exact value; ok false (and zero) when the rounded
    // value does not fit.
    static Currency fromDecimal(const Decimal& value, int decimals, bool* ok);

    // The largest (or, negative, the smallest) amount the type holds with
    // `decimals` (0..4) decimals: 922337203685477.58 with two.
    static Currency limit(int decimals, bool negative = false);

    constexpr std::int64_t raw() const { return raw_; }
    Decimal toDecimal() const;
    double toDouble() const { return double(raw_) / double(Scale); }
    // Plain text, point convention, no thousands separators, without trailing
    // fraction zeros: "1234.5", "-0.25", "7".
    QString toString() const;
    // Fixed number of decimals (0..4): toFixed(2) of 1234.5 is "1234.50".
    // Decimals beyond those shown are rounded, halves away from zero.
    QString toFixed(int decimals = 4) const;

    bool isZero() const { return raw_ == 0; }
    int sign() const { return raw_ > 0 ? 1 : (raw_ < 0 ? -1 : 0); }
    Currency abs() const;
    // Kept to `decimals` (0..4) decimals, halves away from zero (the amount
    // as it is written with those decimals); error 6 "Overflow" when that is
    // beyond the type, as 922337203685477.5807 in whole units is.
    Currency rounded(int decimals) const;

    Currency operator-() const;
    Currency& operator+=(Currency o);
    Currency& operator-=(Currency o);
    Currency& operator*=(std::int64_t n);
    Currency& operator/=(std::int64_t n);  // rounded to four decimals

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    template <std::integral T>
    friend Currency operator*(Currency a, T n) { return a *= std::int64_t(n); }
    template <std::integral T>
    friend Currency operator*(T n, Currency a) { return a *= std::int64_t(n); }
    template <std::integral T>
    friend Currency operator/(Currency a, T n) { return a /= std::int64_t(n); }
    // Product of two amounts (or an amount and a rate), rounded to four decimals.
    friend Currency operator*(Currency a, Currency b);
    // Quotient rounded to four decimals.
    friend Currency operator/(Currency a, Currency b);
    // An amount times a rate given as double (e.g. a tax rate 0.16): the rate is
    // taken at its 15-digit decimal value; the product is exact, then rounded
    // to four decimals.
    friend Currency operator*(Currency a, double rate);
    friend Currency operator*(double rate, Currency a) { return a * rate; }
    // An amount divided by a rate given as double (e.g. 1.16 to take a tax
    // out), at the rate's 15-digit decimal value, rounded to four decimals.
    friend Currency operator/(Currency a, double rate);

    // A quantity at a unit price with its taxes: quantity × price rounded to
    // four decimals, plus VAT and the special tax (IEPS), less the retention
    // (amounts as stored on a line).
    static Currency netAmount(Currency quantity, Currency price, Currency vat, Currency retention,
                              Currency specialTax);
    // The same with the taxes given as rates of the base (each tax rounded to
    // four decimals on its own) and no retention: the total of a contract sheet.
    static Currency taxedTotal(Currency quantity, Currency price, Currency vatRate, Currency specialTaxRate);

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

private:
    std::int64_t raw_ = 0;
};

} // namespace qv

Q_DECLARE_METATYPE(qv::Currency)
