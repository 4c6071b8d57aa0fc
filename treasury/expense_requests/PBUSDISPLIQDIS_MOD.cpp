/*
 * Finds the liquid cash of a week for a new request by trying two sources in turn: the figure
 * PDISPLIQINIDIS_MOD::Find reads and, failing that, the amount in ZEP.CAPDISPONIBLE.
 */
#include "treasury/expense_requests/PBUSDISPLIQDIS_MOD.h"

#include "treasury/expense_requests/PDISPLIQINIDIS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PBUSDISPLIQDIS_MOD {
void Execute(short branch, short unit, short week, short year, qv::Currency& liquid)
{
    qvcsgral_MOD::ConnectOnce();
    // A row found with a zero amount also ends the search; the captured cash is read only when
    // Find gets no row.
    if (PDISPLIQINIDIS_MOD::Find(branch, unit, week, year, liquid))
        return;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P08302"_s, u"PBUSDISPLIQDIS_MOD"_s,
                                u"SELECT anio, numper, UopCve, SucCve, impdisponible FROM ZEP.CAPDISPONIBLE "
                                "WHERE SucCve = ? and UopCve = ? and numper = ? and anio = ? "
                                "ORDER BY SucCve, UopCve, numper, anio"_s);
    c.SetShort(1, branch).SetShort(2, unit).SetShort(3, week).SetShort(4, year);
    // With no row here either, liquid stays as the caller passed it.
    if (c.FetchFirst() == 0)
        liquid = c.GetCurrency(5);
    c.SetClosable();
}
} // namespace PBUSDISPLIQDIS_MOD
