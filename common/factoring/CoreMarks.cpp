#include "common/factoring/CoreMarks.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"

#include <QString>

namespace qv::factoring {

PayableMarks CoreMarks(const qv::data::Cursor& c, int first)
{
    PayableMarks m;
    m.status = c.GetText(first).trimmed();
    const bool toPay = c.GetText(first + 1).trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
    m.request = toPay ? c.GetInt64(first + 2) : 0;
    m.bank = c.GetInt64(first + 3);
    const bool banksPayment = c.GetInt64(first + 7) != 0;
    m.supplierPaid = c.GetInt64(first + 4) != 0 || c.GetInt64(first + 5) != 0
                     || (!c.GetCurrency(first + 6).isZero() && !banksPayment);
    return m;
}

} // namespace qv::factoring
