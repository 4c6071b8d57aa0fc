/*
 * Resets the collection columns of one copied invoice with a single keyed UPDATE and returns the
 * statement's status for the caller to act on.
 */
#include "revenue/collections/PPRCUNDOCOBRAFACTURAKELD_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PPRCUNDOCOBRAFACTURAKELD_MOD {

int Execute(const revenue::collections::CopyKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08862"), QStringLiteral("PPRCUNDOCOBRAFACTURAKELD"),
        QStringLiteral("UPDATE ZEP.FACTURACIONKELD SET formapagosc = 0, "
                       "fechapagosc = TO_DATE('0001-01-01', 'YYYY-MM-DD'), bancosc = 0, cuentasc = ' ', "
                       "numcheqsc = 0, Statussc = 0 "
                       "WHERE SucCve = ? AND UopCve = ? AND numalm = ? AND numfactsc = ? AND numseriesc = ?"));
    c.SetLockRetry(true);
    // Values are bound in the order of the question marks in the WHERE clause; the SET part holds
    // constants and takes none.
    c.SetShort(1, key.branch)
        .SetShort(2, key.unit)
        .SetShort(3, key.warehouse)
        .SetLong(4, key.folio)
        .SetText(5, key.series.trimmed());
    const int st = c.Execute();
    // The status is already in a local, so the cursor can be released before it is returned.
    c.SetClosable();
    return st;
}

} // namespace PPRCUNDOCOBRAFACTURAKELD_MOD
