#pragma once
// Request and answer values of the budget and penalties web services: numbers
// go out as plain digits of a given width (no decimals, blanks trimmed) and
// come back rounded to what the variable holds.

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"
#include "runtime/net/XmlReader.h"

#include <QString>

#include <cstdint>

namespace payables::soap {

inline qv::net::SoapInput Number(const char* name, const qv::Currency& value, short length)
{
    return qv::net::SoapInput{QString::fromLatin1(name), qv_stdfu_mod::StrNumber(value, length, 0).trimmed()};
}

inline qv::net::SoapInput Whole(const char* name, long long value, short length)
{
    return Number(name, qv::Currency::fromInt(value), length);
}

// A number in the answer, rounded to four decimals; a text that is not a
// number gives 0.
inline qv::Currency AnswerAmount(const QString& text)
{
    bool ok = false;
    const qv::Currency c = qv::Currency::fromText(text.trimmed(), &ok);
    return ok ? c : qv::Currency();
}

// An integer of the answer: the number rounded to units.
template <class T>
qv::net::SoapOutput WholeOutput(const char* name, T& target)
{
    return {QString::fromLatin1(name), [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                const std::int64_t raw = AnswerAmount(t).raw();
                const std::int64_t half = raw < 0 ? -5000 : 5000;
                target = static_cast<T>((raw + half) / 10000);
                return true;
            }};
}

inline qv::net::SoapOutput AmountOutput(const char* name, qv::Currency& target)
{
    return {QString::fromLatin1(name), [&target](qv::net::QVXmlReader& r) {
                QString t;
                if (!qv::net::XmlSimpleText(r, t))
                    return false;
                target = AnswerAmount(t);
                return true;
            }};
}

} // namespace payables::soap
