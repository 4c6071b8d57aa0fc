#pragma once
// Request and answer values of the budget and penalties web services: numbers
// go out as plain digits of a given width (no decimals, blanks trimmed) and
// come back rounded to what the variable holds; a number beyond it is no
// answer.

#include "runtime/core/Currency.h"
#include "runtime/core/Decimal.h"
#include "runtime/core/Format.h"
#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"
#include "runtime/net/XmlReader.h"

#include <QString>

#include <cstdint>
#include <limits>

namespace budget::soap {

inline qv::net::SoapInput Number(const char* name, const qv::Currency& value, short length)
{
    return qv::net::SoapInput{QString::fromLatin1(name), qv_stdfu_mod::StrNumber(value, length, 0).trimmed()};
}

inline qv::net::SoapInput Whole(const char* name, long long value, short length)
{
    return Number(name, qv::Currency::fromInt(value), length);
}

// A number in the answer, rounded to four decimals; a text that is not a
// number gives 0. `fits` (when given) is false for a number beyond what an
// amount holds, which gives 0 as well.
inline qv::Currency AnswerAmount(const QString& text, bool* fits = nullptr)
{
    bool number = false;
    const qv::Decimal d = qv::Decimal::fromText(text.trimmed(), &number);
    bool ok = false;
    const qv::Currency c = number ? qv::Currency::fromDecimal(d, &ok) : qv::Currency();
    if (fits)
        *fits = !number || ok;
    return ok ? c : qv::Currency();
}

// An amount rounded to units (halves away from zero, on its exact decimal
// value) when the whole number fits T; false, and `out` untouched, when it
// does not.
template <class T>
[[nodiscard]] bool WholeOf(const qv::Currency& amount, T& out)
{
    bool ok = false;
    const qv::Currency units =
        qv::Currency::fromDecimal(amount.toDecimal().rounded(0, qv::Decimal::Mode::HalfAwayFromZero), &ok);
    if (!ok)
        return false;
    const std::int64_t whole = units.raw() / qv::Currency::Scale;
    if (whole < std::int64_t(std::numeric_limits<T>::min()) || whole > std::int64_t(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(whole);
    return true;
}

// An integer of the answer: the number rounded to units. A value beyond the
// variable's range makes the element unreadable (the call fails as a service
// error) and leaves the variable as it was.
template <class T>
qv::net::SoapOutput WholeOutput(const char* name, T& target)
{
    return {QString::fromLatin1(name), [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                bool fits = false;
                const qv::Currency c = AnswerAmount(t, &fits);
                return fits && WholeOf(c, target);
            }};
}

inline qv::net::SoapOutput AmountOutput(const char* name, qv::Currency& target)
{
    return {QString::fromLatin1(name), [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                bool fits = false;
                const qv::Currency c = AnswerAmount(t, &fits);
                if (!fits)
                    return false;
                target = c;
                return true;
            }};
}

} // namespace budget::soap
