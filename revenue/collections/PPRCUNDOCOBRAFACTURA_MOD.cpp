/*
 * Resets the collection columns of one own document with a single UPDATE on its full seven-part
 * key and returns the statement's status.
 */
#include "revenue/collections/PPRCUNDOCOBRAFACTURA_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PPRCUNDOCOBRAFACTURA_MOD {

int Execute(const revenue::collections::OwnKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08852"), QStringLiteral("PPRCUNDOCOBRAFACTURA"),
        QStringLiteral("UPDATE ZEP.FACT SET fechapago = TO_DATE('0001-01-01', 'YYYY-MM-DD'), formapago = 0, "
                       "bancopago = 0, cuentapago = ' ', numcheqpago = 0, statuspago = 0 "
                       "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? "
                       "AND tipdoc = ?"));
    c.SetLockRetry(true);
    // The folio is text in this table, so it is bound trimmed like the series; the copy's folio is
    // a number.
    c.SetShort(1, key.branch)
        .SetShort(2, key.unit)
        .SetShort(3, key.warehouse)
        .SetText(4, key.series.trimmed())
        .SetText(5, key.folio.trimmed())
        .SetShort(6, key.tipcte)
        .SetShort(7, key.tipdoc);
    // The status goes back unjudged: whether the other marked rows stand or fall with it is the
    // caller's decision.
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

} // namespace PPRCUNDOCOBRAFACTURA_MOD
