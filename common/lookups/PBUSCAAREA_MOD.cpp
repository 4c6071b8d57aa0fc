/*
 * Looks for one area by its full key in the catalog datastore and turns the status of the first
 * fetch into a flag.
 */
#include "common/lookups/PBUSCAAREA_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCAAREA_MOD {

void Execute(short branch, short unit, std::int32_t area, short& found)
{
    found = 0;
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::Conncataoracle, QStringLiteral("P03992"), QStringLiteral("PBUSCAAREA"),
        QStringLiteral("SELECT AREACVE, UNICVE, SUCCVE FROM CATALOGOS.AREAS "
                       "WHERE SUCCVE = ? AND UNICVE = ? AND AREACVE = ? ORDER BY SUCCVE, UNICVE, AREACVE"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    c.SetLong(3, area);
    // Status 0 means a row was read; no row and a failed read both leave the 0 set at the start.
    if (c.FetchFirst() == 0)
        found = 1;
    c.SetClosable();
}

} // namespace PBUSCAAREA_MOD
