/*
 * Fetches one unit's series with a single read by branch and unit; the third parameter is ignored.
 */
#include "revenue/mov151/PBUSCASERIE_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCASERIE_MOD {

void Execute(short branch, short unit, short /*kind*/, QString& series)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P09232"), QStringLiteral("PBUSCASERIE"),
                                        QStringLiteral("SELECT UopCve, SucCve, UopSerFact FROM ZEP.BCUOPERATIVAS "
                                                       "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
    c.SetShort(1, branch).SetShort(2, unit);
    // A failed read is treated like a missing row, so the caller needs a usable default in the
    // series before the call.
    if (c.FetchFirst() == 0)
        series = qv::RTrim(c.GetText(3));
    c.SetClosable();
}

} // namespace PBUSCASERIE_MOD
