/*
 * Sets fecrevisionsc on one invoice copy with a single UPDATE, found by branch, unit, warehouse,
 * folio and series, and returns 0 or the status that stopped it.
 */
#include "revenue/collections/PPASIGNAFECHAREVISION_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PPASIGNAFECHAREVISION_MOD {

int Execute(const revenue::collections::CopyKey& key, const qv::Date& reviewDate)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08692"), QStringLiteral("PPASIGNAFECHAREVISION"),
        QStringLiteral("UPDATE ZEP.FACTURACIONKELD SET fecrevisionsc = ? WHERE SucCve = ? AND UopCve = ? "
                       "AND numalm = ? AND numfactsc = ? AND numseriesc = ?"));
    c.SetLockRetry(true);
    // The folio is bound as a number here, so leading zeros play no part.
    c.SetDate(1, reviewDate.datePart())
        .SetShort(2, key.branch)
        .SetShort(3, key.unit)
        .SetShort(4, key.warehouse)
        .SetLong(5, key.folio)
        .SetText(6, key.series.trimmed());
    const int st = c.Execute();
    c.SetClosable();
    // A missing copy (101) is not an error: the caller gets 0, as for a date written.
    if (st != 0 && st != 101)
        return st;   // the unit of work undoes it
    return work.Commit() == 0 ? 0 : qv::data::UnitOfWork::RolledBack;
}

} // namespace PPASIGNAFECHAREVISION_MOD
