#include "single_window/portal/PBUSCANOMBREUO_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCANOMBREUO_MOD {

void Execute(short branch, short unit, QString& name)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("PW0101"), QStringLiteral("PBUSCANOMBREUO"),
        QStringLiteral("SELECT UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ?"));
    c.SetShort(1, branch).SetShort(2, unit);
    if (c.FetchFirst() == 0)
        name = c.GetText(1);
    c.SetClosable();
}

} // namespace PBUSCANOMBREUO_MOD
