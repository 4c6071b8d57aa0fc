/*
 * Does the money arithmetic on raw ten-thousandths. Products and sums are formed in 128 bits,
 * brought back to scale by divRound, and narrowed by checked, which raises error 6 when the result
 * leaves 64 bits. Text and doubles come in through Decimal and toRaw, and go out through
 * rawToDecimal. fromText and fromDecimal report a misfit through ok, while fromInt, fromDouble and
 * the operators raise.
 */
#include "runtime/core/Currency.h"

#include "runtime/core/Decimal.h"
#include "runtime/core/Error.h"

#include <cmath>
#include <limits>

namespace qv {
namespace {
using i128 = __int128;

[[noreturn]] void overflow() { RaiseError(6, QStringLiteral("Overflow")); }

std::int64_t checked(i128 v) {
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        overflow();
    return static_cast<std::int64_t>(v);
}

// num / den rounded to the nearest integer, halves away from zero.
i128 divRound(i128 num, i128 den) {
    if (den == 0) RaiseError(11, QStringLiteral("Division by zero"));
    // The sign is set aside so the remainder test works on magnitudes: -5 / 2 gives q 2, r 1, and
    // 1 * 2 >= 2 makes it 3, returned as -3.
    const bool negative = (num < 0) != (den < 0);
    i128 a = num < 0 ? -num : num;
    i128 b = den < 0 ? -den : den;
    i128 q = a / b;
    const i128 r = a % b;
    if (r * 2 >= b) ++q;
    return negative ? -q : q;
}

// The Decimal as ten-thousandths (rounded half away from zero); ok false when it does not fit.
bool toRaw(const Decimal& d, std::int64_t& out) {
    const Decimal r = d.rounded(4, Decimal::Mode::HalfAwayFromZero);
    if (r.isZero()) { out = 0; return true; }
    // 12.5 held as digits 125 with exp -1 gives shift 3, so 125 becomes 125000 ten-thousandths.
    const int shift = r.exp + 4;  // >= 0 after rounding to 4 decimals
    // The 64-bit maximum has 19 digits, so a longer number cannot fit. Stopping here also keeps
    // the loops below well inside 128 bits.
    if (int(r.digits.size()) + shift > 19) return false;
    i128 v = 0;
    for (char c : r.digits) v = v * 10 + (c - '0');
    for (int i = 0; i < shift; ++i) v *= 10;
    if (r.neg) v = -v;
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

Decimal rawToDecimal(std::int64_t raw) {
    Decimal d = Decimal::fromInt(raw);
    if (!d.isZero()) d.exp -= 4;
    d.normalise();
    return d;
}
} // namespace

Currency Currency::fromDecimal(const Decimal& value, bool* ok) {
    std::int64_t raw = 0;
    const bool good = toRaw(value, raw);
    if (ok) *ok = good;
    return good ? fromRaw(raw) : Currency();
}

Currency Currency::fromDecimal(const Decimal& value, int decimals, bool* ok) {
    const int d = decimals < 0 ? 0 : (decimals > 4 ? 4 : decimals);
    // Only this rounding changes the value; the one in toRaw finds at most four decimals. Rounding
    // to four first would turn 1.23445 into 1.2345 and then 1.235 instead of 1.234.
    return fromDecimal(value.rounded(d, Decimal::Mode::HalfAwayFromZero), ok);
}

Currency Currency::limit(int decimals, bool negative) {
    std::int64_t step = 1;
    for (int i = decimals < 0 ? 0 : decimals; i < 4; ++i) step *= 10;
    const std::int64_t edge = negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return fromRaw(edge / step * step);   // toward zero: inside the type
}

Currency Currency::rounded(int decimals) const {
    if (decimals >= 4) return *this;
    i128 step = 1;
    for (int i = decimals < 0 ? 0 : decimals; i < 4; ++i) step *= 10;
    // With two decimals step is 100: raw 12350 gives 123.5, then 124, then 12400, which is 1.24.
    // Rounding up can pass the 64-bit edge, hence the check.
    return fromRaw(checked(divRound(raw_, step) * step));
}

Decimal Currency::toDecimal() const { return rawToDecimal(raw_); }

Currency Currency::fromInt(std::int64_t units) { return fromRaw(checked(i128(units) * Scale)); }

Currency Currency::fromDouble(double v) {
    std::int64_t raw = 0;
    if (!std::isfinite(v) || !toRaw(Decimal::fromDouble(v), raw)) overflow();
    return fromRaw(raw);
}

Currency Currency::fromText(QStringView text, bool* ok) {
    bool good = false;
    const Decimal d = Decimal::fromText(text, &good);
    std::int64_t raw = 0;
    if (good && !toRaw(d, raw)) good = false;
    if (ok) *ok = good;
    return good ? fromRaw(raw) : Currency();
}

QString Currency::toString() const { return rawToDecimal(raw_).toPlainText(); }

QString Currency::toFixed(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    const Decimal d = rawToDecimal(raw_).rounded(decimals, Decimal::Mode::HalfAwayFromZero);
    std::string ip = d.integerDigits();
    QString s = d.neg ? QStringLiteral("-") : QString();
    s += ip.empty() ? QStringLiteral("0") : QString::fromLatin1(ip);
    if (decimals > 0) s += u'.' + QString::fromLatin1(d.fractionDigits(decimals));
    return s;
}

Currency Currency::abs() const { return raw_ < 0 ? -*this : *this; }

// Widened before negating, because the smallest 64-bit value has no positive counterpart; it
// raises error 6 here, and so does abs() on it.
Currency Currency::operator-() const { return fromRaw(checked(-i128(raw_))); }
Currency& Currency::operator+=(Currency o) { raw_ = checked(i128(raw_) + o.raw_); return *this; }
Currency& Currency::operator-=(Currency o) { raw_ = checked(i128(raw_) - o.raw_); return *this; }
Currency& Currency::operator*=(std::int64_t n) { raw_ = checked(i128(raw_) * n); return *this; }
Currency& Currency::operator/=(std::int64_t n) { raw_ = checked(divRound(raw_, n)); return *this; }

Currency operator*(Currency a, Currency b) {
    // The raw product carries the scale twice, so one is divided out: 2.5 * 1.5 is 25000 * 15000 /
    // 10000 = 37500, or 3.75.
    return Currency::fromRaw(checked(divRound(i128(a.raw_) * b.raw_, Currency::Scale)));
}

Currency operator/(Currency a, Currency b) {
    // Scaled up before dividing to keep four decimals: 1 / 3 is 10000 * 10000 / 30000 = 3333, or
    // 0.3333.
    return Currency::fromRaw(checked(divRound(i128(a.raw_) * Currency::Scale, b.raw_)));
}

Currency operator*(Currency a, double rate) {
    const Decimal r = Decimal::fromDouble(rate);
    if (r.isZero() || a.raw_ == 0) return Currency();
    // a.raw * digits * 10^exp, digits has at most 15 digits.
    i128 m = 0;
    for (char c : r.digits) m = m * 10 + (c - '0');
    if (r.neg) m = -m;
    i128 prod = i128(a.raw_) * m;
    int e = r.exp;
    while (e > 0) {
        prod *= 10;
        // Leaves early once the product is beyond saving, so that further factors of ten cannot
        // overflow 128 bits. The exact range test is the final checked().
        if (prod > i128(std::numeric_limits<std::int64_t>::max()) * 10 || -prod > i128(std::numeric_limits<std::int64_t>::max()) * 10)
            overflow();
        --e;
    }
    if (e < 0) {
        // 10^38 is the largest power of ten that 128 bits hold. The product stays below 10^34, so
        // dividing by more than that rounds to zero.
        if (e < -38) return Currency();
        i128 den = 1;
        for (int i = 0; i < -e; ++i) den *= 10;
        prod = divRound(prod, den);
    }
    return Currency::fromRaw(checked(prod));
}

Currency operator/(Currency a, double rate) {
    const Decimal r = Decimal::fromDouble(rate);
    if (r.isZero()) RaiseError(11, QStringLiteral("Division by zero"));
    // a.raw / (m * 10^e) = a.raw * 10^-e / m
    i128 m = 0;
    for (char c : r.digits) m = m * 10 + (c - '0');
    if (r.neg) m = -m;
    i128 num = a.raw_;
    int e = r.exp;
    const i128 limit = i128(1) << 120;
    for (; e < 0; ++e) {
        num *= 10;
        // Past 2^120 the quotient cannot fit 64 bits either, since m has at most 15 digits.
        if (num > limit || -num > limit) overflow();
    }
    for (; e > 0; --e) {
        m *= 10;
        // A divisor this large against a 64-bit numerator gives a quotient that rounds to zero.
        if (m > limit || -m > limit) return Currency();
    }
    return Currency::fromRaw(checked(divRound(num, m)));
}

Currency Currency::netAmount(Currency quantity, Currency price, Currency vat, Currency retention,
                             Currency specialTax) {
    return quantity * price + vat - retention + specialTax;
}

Currency Currency::taxedTotal(Currency quantity, Currency price, Currency vatRate, Currency specialTaxRate) {
    // 3 at 10.00 with rates 0.16 and 0.08 has base 30, taxes 4.80 and 2.40, and total 37.20.
    const Currency base = quantity * price;
    return netAmount(quantity, price, base * vatRate, Currency(), base * specialTaxRate);
}

} // namespace qv
