#pragma once
// The date-time text of a CFDI "Fecha" attribute: the year right-aligned in ten
// characters, "-", month, "-", day, "T", hh:nn:ss. Callers trim the result.

#include <QString>

namespace qv {
class Date;
}

namespace PCFDFECHAHORAISO_MOD {
void Execute(const qv::Date& value, QString& text);
// The trimmed text ("2018-01-05T09:03:07").
QString Text(const qv::Date& value);
} // namespace PCFDFECHAHORAISO_MOD
