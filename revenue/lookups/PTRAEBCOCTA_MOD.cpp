/*
 * Reads two columns of one client row straight into the caller's variables, with no found flag, so
 * a caller that must notice a missing client has to set both to known values first.
 */
#include "revenue/lookups/PTRAEBCOCTA_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PTRAEBCOCTA_MOD {

void Execute(short branch, short unit, int client, QString& account, short& method)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P01041"), QStringLiteral("PTRAEBCOCTA"),
        QStringLiteral("SELECT nemp, UopCve, SucCve, NumeroCtaCliente, metodoCobro FROM ZEP.CATEMP "
                       "WHERE SucCve = ? AND UopCve = ? AND nemp = ? ORDER BY SucCve, UopCve, nemp"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    c.SetLong(3, client);
    // Positions 4 and 5 are NumeroCtaCliente and metodoCobro in the SELECT list.
    if (c.FetchFirst() == 0) {
        account = c.GetText(4);
        method = c.GetShort(5);
    }
    c.SetClosable();
}

} // namespace PTRAEBCOCTA_MOD
