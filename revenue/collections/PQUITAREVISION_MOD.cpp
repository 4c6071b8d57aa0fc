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
void Execute(const revenue::collections::OwnKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08923"), QStringLiteral("PQUITAREVISION"),
        QStringLiteral("UPDATE ZEP.FACT SET fecrevision = ? WHERE emfc = ? AND scfc = ? AND numser = ? AND "
                       "numfact = ?"));
    c.SetDate(1, qv::Date())
        .SetShort(2, key.branch)
        .SetShort(3, key.unit)
        .SetText(4, key.series.trimmed())
        .SetText(5, key.folio.trimmed());
    c.Execute();
    c.SetClosable();
    work.Commit();
}

void Execute(const revenue::collections::CopyKey& key) { PPASIGNAFECHAREVISION_MOD::Execute(key, qv::Date()); }

} // namespace PQUITAREVISION_MOD
