/*
 * Reads an area's name from the central catalog, and builds on that read the check that a typed
 * area has a name.
 */
#include "common/lookups/PZEPAREAS_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PZEPAREAS_MOD {

void Execute(short branch, short unit, std::int32_t area, QString& name, int nameLength)
{
    name.clear();
    qvcsgral_MOD::ConnectOnce();
    // A catalog connection number of 0 or more is used as it is; a negative one falls back to the
    // CATALOGOS connection through OrDefault.
    const short conn = qvmdlcon_MOD::Conncataoracle >= 0 ? qvmdlcon_MOD::Conncataoracle
                     : qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnCATALOGOS);
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("P09322"), QStringLiteral("PZEPAREAS_MOD"),
        QStringLiteral("SELECT AREANOM FROM CATALOGOS.AREAS WHERE SUCCVE = ? AND UNICVE = ? AND "
                       "AREACVE = ? ORDER BY SUCCVE, UNICVE, AREACVE"));
    c.SetShort(1, branch).SetShort(2, unit).SetLong(3, area);
    if (c.FetchFirst() == 0)
        name = qv::RTrim(c.GetText(1).left(nameLength));
    c.SetClosable();
}

bool Unknown(short branch, short unit, std::int32_t area)
{
    // 0 stands for a box left empty, which is accepted without a query.
    if (area == 0)
        return false;
    QString name;
    Execute(branch, unit, area, name);
    // A blank name counts as unknown, and so does a read that failed, since Execute leaves the
    // name empty then.
    return qv::Trim(name).isEmpty();
}

} // namespace PZEPAREAS_MOD
