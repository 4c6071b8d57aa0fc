/*
 * Looks up one year and period number in ZEP.PERIODO and overwrites period only when a row is
 * fetched, so a caller can tell a missing period by the value it passed in.
 */
#include "treasury/available_cash/PBUSPERDISP_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

namespace PBUSPERDISP_MOD {

void Execute(short year, short number, short& period)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P07642"), QStringLiteral("PBUSPERDISP"),
        QStringLiteral("SELECT periodo, anio FROM ZEP.PERIODO WHERE anio = ? AND periodo = ? ORDER BY anio, periodo"));
    c.SetShort(1, year).SetShort(2, number);
    if (c.FetchFirst() == 0)
        period = c.GetShort(1);
    c.SetClosable();
}

} // namespace PBUSPERDISP_MOD
