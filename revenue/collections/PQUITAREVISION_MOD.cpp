#include "revenue/collections/PQUITAREVISION_MOD.h"

#include "revenue/collections/PPASIGNAFECHAREVISION_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PQUITAREVISION_MOD {

// Every own document of the branch and unit with that series and folio,
// whatever its warehouse, client type and document type: rows made before a
// series and folio named one document share them. The empty date is the
// review date "none".
int Execute(const revenue::collections::OwnKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08923"), QStringLiteral("PQUITAREVISION"),
        QStringLiteral("UPDATE ZEP.FACT SET fecrevision = ? WHERE emfc = ? AND scfc = ? AND numser = ? AND "
                       "numfact = ?"));
    c.SetLockRetry(true);
    c.SetDate(1, qv::Date())
        .SetShort(2, key.branch)
        .SetShort(3, key.unit)
        .SetText(4, key.series.trimmed())
        .SetText(5, key.folio.trimmed());
    const int st = c.Execute();
    c.SetClosable();
    if (st != 0 && st != 101)
        return st;   // the unit of work undoes it
    return work.Commit() == 0 ? 0 : qv::data::UnitOfWork::RolledBack;
}

int Execute(const revenue::collections::CopyKey& key) { return PPASIGNAFECHAREVISION_MOD::Execute(key, qv::Date()); }

} // namespace PQUITAREVISION_MOD
