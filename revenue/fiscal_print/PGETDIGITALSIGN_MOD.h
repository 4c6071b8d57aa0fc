#pragma once
// The authentication sign printed on a fiscal document: the 45-character sign
// text (number with blanks as "0", series in 6, date "dd/mm/yy" in 10, client
// in 6 with zeros, total with two decimals right-aligned in 15) enciphered
// with the document key.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

namespace PGETDIGITALSIGN_MOD {
// The text before enciphering.
QString SignText(const QString& number, const QString& series, const qv::Date& date, int client,
                 const qv::Currency& total);
void Execute(const QString& key, const QString& number, const QString& series, const qv::Date& date, int client,
             const qv::Currency& total, QString& sign);
} // namespace PGETDIGITALSIGN_MOD
