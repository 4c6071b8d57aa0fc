/*
 * Sets fecrevision on one row of ZEP.FACT with a single UPDATE, found by its seven key columns,
 * and returns 0 or the status that stopped it.
 */
#include "revenue/collections/PPASIGNAFECHAREVISIONZEP_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PPASIGNAFECHAREVISIONZEP_MOD {

int Execute(const revenue::collections::OwnKey& key, const qv::Date& reviewDate)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08702"), QStringLiteral("PPASIGNAFECHAREVISIONZEP"),
        QStringLiteral("UPDATE ZEP.FACT SET fecrevision = ? WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? "
                       "AND numfact = ? AND tipcte = ? AND tipdoc = ?"));
    c.SetLockRetry(true);
    // The folio is trimmed but not padded, so the key has to bring its leading zeros.
    c.SetDate(1, reviewDate.datePart())
        .SetShort(2, key.branch)
        .SetShort(3, key.unit)
        .SetShort(4, key.warehouse)
        .SetText(5, key.series.trimmed())
        .SetText(6, key.folio.trimmed())
        .SetShort(7, key.tipcte)
        .SetShort(8, key.tipdoc);
    const int st = c.Execute();
    c.SetClosable();
    // 101, no row with this key, goes on to the commit and ends as 0.
    if (st != 0 && st != 101)
        return st;   // the unit of work undoes it
    // A failed commit is returned as RolledBack, whatever its own status was.
    return work.Commit() == 0 ? 0 : qv::data::UnitOfWork::RolledBack;
}

} // namespace PPASIGNAFECHAREVISIONZEP_MOD
