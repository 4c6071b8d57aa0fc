/*
 * Turns the eight columns of a ZEP.CORE1 row into hold marks: the cursor overload fetches them by
 * position and leaves the rules to the overload that takes plain values.
 */
#include "common/factoring/CoreMarks.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"

#include <QString>

namespace qv::factoring {

PayableMarks CoreMarks(const QString& corestat, const QString& corepaga, qint64 coresolicitud, qint64 corebanco,
                       qint64 corecegap, qint64 corenuche, bool coreimcheGiven, qint64 corecegappaga)
{
    PayableMarks m;
    m.status = corestat.trimmed();
    const bool toPay = corepaga.trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
    m.request = toPay ? coresolicitud : 0;
    m.bank = corebanco;
    const bool banksPayment = corecegappaga != 0;
    // A voucher or cheque number counts by itself, an amount only without a bank's voucher: an
    // amount with corecegappaga 51 leaves this false, with 0 it gives true.
    m.supplierPaid = corecegap != 0 || corenuche != 0 || (coreimcheGiven && !banksPayment);
    return m;
}

PayableMarks CoreMarks(const qv::data::Cursor& c, int first)
{
    return CoreMarks(c.GetText(first), c.GetText(first + 1), c.GetInt64(first + 2), c.GetInt64(first + 3),
                     c.GetInt64(first + 4), c.GetInt64(first + 5), !c.GetCurrency(first + 6).isZero(),
                     c.GetInt64(first + 7));
}

} // namespace qv::factoring
