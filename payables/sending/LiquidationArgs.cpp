/*
 * Prepares the payment-row query on ZEP.PROVTEM without fetching from it; reading the rows is left
 * to the caller.
 */
#include "payables/sending/LiquidationArgs.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace payables::sending {

qv::data::Cursor& PaymentRows(const QString& cursor, const QString& module, const QString& columns,
                              const LiquidationArgs& a)
{
    // The column list becomes part of the SQL text, not a bound value, and its order sets the
    // positions the caller reads by.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, module,
        QStringLiteral("SELECT %1 FROM ZEP.PROVTEM WHERE tsuccveorig = ? AND tuopcverig = ? AND tcoreiden = ? "
                       "ORDER BY SucCve, UopCve, tprovcls, tprovnum")
            .arg(columns));
    c.SetFetchSize(10);
    c.SetShort(1, a.branch);
    c.SetShort(2, a.unit);
    c.SetText(3, a.kind);
    return c;
}

} // namespace payables::sending
