/*
 * Builds the date-time text piece by piece, each part after the year padded to two digits.
 */
#include "revenue/cfdi/PCFDFECHAHORAISO_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"

namespace PCFDFECHAHORAISO_MOD {

namespace {
QString two(int n) { return qv_strf_mod::PadL(QString::number(n), 2, QStringLiteral("0")); }
} // namespace

// The empty date gives "100-00-01" after its padding.
void Execute(const qv::Date& value, QString& text) {
    // The empty date keeps the system's form: year 100, month 00, day 01.
    const int year = value.isEmptyDay() ? 100 : value.year();
    const int month = qvdtfun_mod::Month(value);
    const int day = value.isEmptyDay() ? 1 : value.day();
    // The year takes ten characters, so 2018 starts with six blanks; Text removes them, and direct
    // callers of Execute must trim.
    text = qv_stdfu_mod::StrNumber(double(year), 10, 0) + QLatin1Char('-') + two(month) + QLatin1Char('-') + two(day) +
           QLatin1Char('T') + two(value.hour()) + QLatin1Char(':') + two(value.minute()) + QLatin1Char(':') +
           two(value.second());
}

QString Text(const qv::Date& value) {
    QString text;
    Execute(value, text);
    return qv::Trim(text);
}

} // namespace PCFDFECHAHORAISO_MOD
