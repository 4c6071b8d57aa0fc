#include "common/lookups/PBUSCASUCURSAL_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCASUCURSAL_MOD {

void Execute(short branch, short& found)
{
    found = 0;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01011"),
                                        QStringLiteral("PBUSCASUCURSAL"),
                                        QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK "
                                                       "WHERE SucCve = ? ORDER BY SucCve"));
    c.SetShort(1, branch);
    if (c.FetchFirst() == 0)
        found = 1;
    c.SetClosable();
}

} // namespace PBUSCASUCURSAL_MOD
