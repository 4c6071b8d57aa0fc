/*
 * Turns doubles, integers and typed numbers into sign, digit string and power of ten, then rounds
 * and prints them by working on the characters. The three from... functions and rounded all finish
 * in normalise, and the later steps depend on that: isZero only tests for an empty string, and
 * rounded counts on a last digit that is not zero. Rounding returns a new value, and the text
 * functions cut the digit string at the decimal point without rounding.
 */
#include "runtime/core/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qv {

void Decimal::normalise() {
    size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    // Leading zeros go without touching exp, while each trailing zero removed must raise it:
    // "00120" with exp 0 becomes "12" with exp 1.
    digits.erase(0, lead);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exp;
    }
    // Zero has a single form, so a value such as -0.4 rounded to 0 decimals does not keep its
    // minus sign.
    if (digits.empty()) {
        neg = false;
        exp = 0;
    }
}

Decimal Decimal::fromDouble(double v) {
    Decimal d;
    if (!std::isfinite(v) || v == 0.0) return d;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string s(buf, r.ptr);
    size_t i = 0;
    if (s[i] == '-') { d.neg = true; ++i; }
    std::string mant;
    for (; i < s.size() && s[i] != 'e'; ++i)
        if (s[i] != '.') mant.push_back(s[i]);
    int e = std::atoi(s.c_str() + i + 1);
    d.digits = mant;
    // The mantissa has one digit before its point, so the others lower the exponent: 12.5 prints
    // with e = 1 and 15 digits, giving exp -13, which normalise turns into "125" with exp -1.
    d.exp = e - int(mant.size() - 1);
    d.normalise();
    return d;
}

Decimal Decimal::fromInt(long long v) {
    Decimal d;
    if (v == 0) return d;
    d.neg = v < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long u = d.neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    d.digits = std::to_string(u);
    d.normalise();
    return d;
}

Decimal Decimal::fromText(QStringView text, bool* ok) {
    Decimal d;
    if (ok) *ok = false;
    QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) { d.neg = t[i] == u'-'; ++i; }
    std::string mant;
    int fracDigits = 0;
    bool any = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts, which the cast to char could not hold.
        if (c.isDigit() && c.unicode() < 128) {
            mant.push_back(char(c.unicode()));
            if (point) ++fracDigits;
            any = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c == u',' && !point && any) {
            // thousands separator
        } else {
            break;
        }
    }
    if (!any) return Decimal{};
    int e = 0;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        bool eneg = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) { eneg = t[i] == u'-'; ++i; }
        bool edig = false;
        for (; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i) {
            // The cap stops e from overflowing on a long run of digits, which are still consumed.
            if (e < 100000) e = e * 10 + (t[i].unicode() - '0');
            edig = true;
        }
        if (!edig) return Decimal{};
        if (eneg) e = -e;
    }
    // Leftover characters reject the whole text, so "12x" and "1.2.3" give zero with ok false.
    if (i != t.size()) return Decimal{};
    d.digits = mant;
    d.exp = e - fracDigits;
    d.normalise();
    if (ok) *ok = true;
    return d;
}

namespace {
// Adds one unit in the last place of a digit string.
void increment(std::string& s) {
    int i = int(s.size()) - 1;
    // Carries through the nines: "199" becomes "200", and "999" becomes "000" and then "1000".
    while (i >= 0 && s[i] == '9') { s[i] = '0'; --i; }
    if (i < 0) s.insert(s.begin(), '1');
    else ++s[i];
}
} // namespace

Decimal Decimal::rounded(int d, Mode mode) const {
    if (isZero() || exp >= -d) return *this;
    const long long drop = static_cast<long long>(-d) - exp;  // digits to remove (> 0)
    const long long len = static_cast<long long>(digits.size());
    std::string kept;
    int cmpHalf;        // -1 below half, 0 exactly half, 1 above half
    bool nonZeroDrop = true;  // digits are normalised, so something non-zero is dropped
    // The number lies wholly below the first dropped place, so it is under half a unit: 0.04 to 0
    // decimals has drop 2 and len 1.
    if (drop > len) {
        cmpHalf = -1;
    } else {
        kept = digits.substr(0, size_t(len - drop));
        const std::string dropped = digits.substr(size_t(len - drop));
        if (dropped[0] > '5') cmpHalf = 1;
        else if (dropped[0] < '5') cmpHalf = -1;
        else cmpHalf = dropped.find_first_not_of('0', 1) == std::string::npos ? 0 : 1;
    }
    bool inc = false;
    switch (mode) {
    case Mode::Down: break;
    // inc enlarges the magnitude, so Floor needs it only for negatives: -1.2 becomes -2.
    case Mode::Floor: inc = neg && nonZeroDrop; break;
    case Mode::HalfAwayFromZero: inc = cmpHalf >= 0; break;
    // Exact halves go toward positive infinity: 2.5 gives 3 and -2.5 gives -2, where
    // HalfAwayFromZero gives -3.
    case Mode::HalfUp: inc = neg ? cmpHalf > 0 : cmpHalf >= 0; break;
    case Mode::HalfEven: {
        const bool odd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
        inc = cmpHalf > 0 || (cmpHalf == 0 && odd);
        break;
    }
    }
    Decimal r;
    r.neg = neg;
    // With nothing kept, "0" gives increment a digit to raise: 0.5 under HalfUp becomes "1".
    r.digits = kept.empty() ? std::string("0") : kept;
    if (inc) increment(r.digits);
    r.exp = -d;
    r.normalise();
    return r;
}

std::string Decimal::integerDigits() const {
    if (isZero()) return {};
    if (exp >= 0) return digits + std::string(size_t(exp), '0');
    const long long intLen = static_cast<long long>(digits.size()) + exp;
    if (intLen <= 0) return {};
    return digits.substr(0, size_t(intLen));
}

std::string Decimal::fractionDigits(int minDecimals) const {
    std::string f;
    if (!isZero() && exp < 0) {
        const long long intLen = static_cast<long long>(digits.size()) + exp;
        // A negative intLen counts the zeros between the point and the first digit: 0.05 is "5"
        // with exp -2, so intLen is -1 and the result "05".
        if (intLen >= 0) f = digits.substr(size_t(intLen));
        else f = std::string(size_t(-intLen), '0') + digits;
    }
    if (int(f.size()) < minDecimals) f.append(size_t(minDecimals) - f.size(), '0');
    return f;
}

QString Decimal::toPlainText() const {
    if (isZero()) return QStringLiteral("0");
    std::string s;
    if (neg) s.push_back('-');
    const std::string ip = integerDigits();
    s += ip.empty() ? std::string("0") : ip;
    const std::string fp = fractionDigits(0);
    if (!fp.empty()) { s.push_back('.'); s += fp; }
    return QString::fromLatin1(s);
}

double Decimal::toDouble() const {
    if (isZero()) return 0.0;
    std::string s = (neg ? "-" : "") + digits + "e" + std::to_string(exp);
    double v = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

} // namespace qv
