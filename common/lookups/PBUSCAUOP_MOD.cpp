#include "common/lookups/PBUSCAUOP_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCAUOP_MOD {

void Execute(short branch, short unit, short& found)
{
    found = 0;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01021"), QStringLiteral("PBUSCAUOP"),
                                        QStringLiteral("SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS "
                                                       "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    if (c.FetchFirst() == 0)
        found = 1;
    c.SetClosable();
}

} // namespace PBUSCAUOP_MOD
