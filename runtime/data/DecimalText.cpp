// Exact decimal text, as the engines give and take numbers: to money, and
// rounded to a column's numeric(p,s) as PostgreSQL stores it.
#include "runtime/data/Driver.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace qv::data {

int MoneyText(std::int64_t raw, char* out) {
    const bool neg = raw < 0;
    std::uint64_t a = neg ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    char buf[24];
    char* e = buf + sizeof buf;
    char* p = e;
    unsigned frac = unsigned(a % 10000);
    a /= 10000;
    if (frac) {
        int digits = 4;
        while (frac % 10 == 0) { frac /= 10; --digits; }
        for (int i = 0; i < digits; ++i) { *--p = char('0' + frac % 10); frac /= 10; }
        *--p = '.';
    }
    do { *--p = char('0' + a % 10); a /= 10; } while (a);
    if (neg) *--p = '-';
    const int n = int(e - p);
    std::memcpy(out, p, size_t(n));
    return n;
}

bool DecimalTextToRaw(const char* text, size_t len, std::int64_t* raw) {
    {
        // The form the engines give a number in ([-]digits[.digits], fewer
        // than 15 whole digits), read as it goes; any other takes the general
        // way below, to the same value.
        const char* q = text;
        const char* end = q + len;
        const bool neg = q < end && *q == '-';
        if (neg) ++q;
        std::int64_t v = 0;
        int whole = 0;
        for (; q < end && unsigned(*q - '0') < 10 && whole < 15; ++q, ++whole) v = v * 10 + (*q - '0');
        if (whole > 0 && whole < 15) {
            int decimals = 0;
            bool up = false;   // the fifth decimal rounds half away from zero
            if (q < end && *q == '.')
                for (++q; q < end && unsigned(*q - '0') < 10; ++q, ++decimals) {
                    if (decimals < 4) v = v * 10 + (*q - '0');
                    else if (decimals == 4) up = *q >= '5';
                }
            if (q == end) {
                for (; decimals < 4; ++decimals) v *= 10;
                if (up) ++v;
                *raw = neg ? -v : v;
                return true;
            }
        }
    }
    // value = 0.d1d2d3... * 10^point, d1 the first significant digit
    const char* p = text;
    const char* end = p + len;
    while (p < end && *p == ' ') ++p;
    bool neg = false;
    if (p < end && (*p == '-' || *p == '+')) neg = *p++ == '-';
    if (p < end && (*p == 'N' || *p == 'n' || *p == 'I' || *p == 'i')) return false;   // NaN, Infinity
    constexpr int kKeep = 24;   // more than the 19 integer digits and the rounding digit of any amount
    char digits[kKeep];
    int nd = 0;
    long long point = 0;
    bool fraction = false;
    for (; p < end; ++p) {
        if (*p == '.' && !fraction) { fraction = true; continue; }
        if (*p < '0' || *p > '9') break;
        if (nd == 0 && *p == '0') {   // a leading zero
            if (fraction) --point;
            continue;
        }
        if (nd < kKeep) digits[nd++] = *p;
        if (!fraction) ++point;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool eneg = false;
        if (p < end && (*p == '-' || *p == '+')) eneg = *p++ == '-';
        long long e = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            if (e < 1000000) e = e * 10 + (*p - '0');   // far beyond any amount either way
        point += eneg ? -e : e;
    }
    if (nd == 0) { *raw = 0; return true; }
    // round(value * 10^4): the first `whole` digits, then the rounding digit
    const long long whole = point + 4;
    if (whole > 19) return false;   // at least 10^19 ten-thousandths
    if (whole < 0) { *raw = 0; return true; }
    __int128 v = 0;
    for (long long i = 0; i < whole; ++i) v = v * 10 + (i < nd ? digits[i] - '0' : 0);
    if (whole < nd && digits[whole] >= '5') v += 1;
    if (neg) v = -v;
    if (v > INT64_MAX || v < INT64_MIN) return false;
    *raw = std::int64_t(v);
    return true;
}

ScaleFit FitToColumn(const char* text, size_t len, int precision, int scale, QByteArray* out) {
    const char* p = text;
    const char* end = p + len;
    while (p < end && *p == ' ') ++p;
    while (end > p && end[-1] == ' ') --end;
    bool neg = false;
    if (p < end && (*p == '-' || *p == '+')) neg = *p++ == '-';
    // value = digits * 10^exp, digits without leading zeros
    std::string digits;
    long long exp = 0;
    bool fraction = false, any = false, plain = true;
    for (; p < end; ++p) {
        if (*p == '.' && !fraction) { fraction = true; continue; }
        if (*p < '0' || *p > '9') break;
        any = true;
        if (!(digits.empty() && *p == '0')) digits += *p;
        if (fraction) --exp;
    }
    if (!any) return ScaleFit::NotNumber;
    if (p < end && (*p == 'e' || *p == 'E')) {
        plain = false;
        ++p;
        bool eneg = false;
        if (p < end && (*p == '-' || *p == '+')) eneg = *p++ == '-';
        if (p == end || *p < '0' || *p > '9') return ScaleFit::NotNumber;
        long long e = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            if (e < 100000000) e = e * 10 + (*p - '0');
        exp += eneg ? -e : e;
    }
    if (p != end) return ScaleFit::NotNumber;
    if (digits.empty()) {   // zero, whatever its form
        if (plain) return ScaleFit::Same;
        *out = "0";
        return ScaleFit::Rounded;
    }
    // round half away from zero to `scale` decimals
    bool rounded = false;
    if (exp < -scale) {
        const long long drop = -scale - exp;   // digits below the scale
        const bool up = drop <= (long long)digits.size() && digits[digits.size() - size_t(drop)] >= '5';
        digits.resize(drop < (long long)digits.size() ? digits.size() - size_t(drop) : 0);
        exp = -scale;
        if (up) {
            size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) digits.insert(digits.begin(), '1');
            else ++digits[i - 1];
        }
        const size_t lead = digits.find_first_not_of('0');
        digits.erase(0, lead == std::string::npos ? digits.size() : lead);
        rounded = true;
    }
    // digits left of the point; a column of no stated precision is a whole
    // number the engine can hold (19 digits)
    const long long whole = (long long)digits.size() + exp;
    if (whole > (precision > 0 ? precision - scale : 19)) return ScaleFit::Overflow;
    if (!rounded && plain) return ScaleFit::Same;
    // plain text of digits * 10^exp
    QByteArray t;
    if (digits.empty()) {
        *out = "0";
        return ScaleFit::Rounded;
    }
    if (neg) t += '-';
    if (exp >= 0) {
        t += digits.c_str();
        t += QByteArray(int(exp), '0');
    } else {
        const long long point = (long long)digits.size() + exp;   // digits before the point
        if (point <= 0) {
            t += "0.";
            t += QByteArray(int(-point), '0');
            t += digits.c_str();
        } else {
            t += QByteArray(digits.c_str(), int(point));
            t += '.';
            t += QByteArray(digits.c_str() + point, int(digits.size() - size_t(point)));
        }
    }
    *out = t;
    return ScaleFit::Rounded;
}

} // namespace qv::data
