/*
 * Fetches the names of a warehouse, its branch and its unit in a single joined query and shortens
 * them for the caller.
 */
#include "revenue/draftsupport/PREGACTY_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PREGACTY_MOD {

void Execute(short& branch, short& unit, short& warehouse, QString& branchName, QString& unitName,
             QString& warehouseName)
{
    qvcsgral_MOD::ConnectOnce();
    // The joins are inner ones: a warehouse whose branch or unit has no row in its own table
    // yields nothing, and all three names then stay as they were passed.
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P05172"), QStringLiteral("PREGACTY"),
        QStringLiteral("SELECT A.AlmCve, A.UopCve, A.SucCve, S.SucDesc, U.UopRazon, A.AlmDes "
                       "FROM ZEP.VW_ALM_VOSK A "
                       "INNER JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = A.SucCve "
                       "INNER JOIN ZEP.BCUOPERATIVAS U ON U.SucCve = A.SucCve AND U.UopCve = A.UopCve "
                       "WHERE A.SucCve = ? AND A.UopCve = ? AND A.AlmCve = ? "
                       "ORDER BY A.SucCve, A.UopCve, A.AlmCve"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    c.SetShort(3, warehouse);
    // One row is read, so the names are replaced together or not at all.
    if (c.FetchFirst() == 0) {
        branchName = c.GetText(4).left(35);
        unitName = c.GetText(5).left(35);
        warehouseName = c.GetText(6).left(35);
    }
    c.SetClosable();
}

} // namespace PREGACTY_MOD
