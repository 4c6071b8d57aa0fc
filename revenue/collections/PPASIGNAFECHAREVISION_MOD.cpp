#include "revenue/collections/PPASIGNAFECHAREVISION_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PPASIGNAFECHAREVISION_MOD {

void Execute(const revenue::collections::CopyKey& key, const qv::Date& reviewDate)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08692"), QStringLiteral("PPASIGNAFECHAREVISION"),
        QStringLiteral("UPDATE ZEP.FACTURACIONKELD SET fecrevisionsc = ? WHERE SucCve = ? AND UopCve = ? "
                       "AND numalm = ? AND numfactsc = ? AND numseriesc = ?"));
    c.SetDate(1, reviewDate.datePart())
        .SetShort(2, key.branch)
        .SetShort(3, key.unit)
        .SetShort(4, key.warehouse)
        .SetLong(5, key.folio)
        .SetText(6, key.series.trimmed());
    c.Execute();
    c.SetClosable();
    work.Commit();
}

} // namespace PPASIGNAFECHAREVISION_MOD
