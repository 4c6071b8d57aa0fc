/*
 * Reads the week's liquid figure of a branch and unit from ZEP.V_DISIMPORTESPERIODO. Find reports
 * whether there was a row, which PBUSDISPLIQDIS_MOD needs for its fallback, while Execute drops
 * that answer.
 */
#include "treasury/expense_requests/PDISPLIQINIDIS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PDISPLIQINIDIS_MOD {

// The organisation's liquid availability of the week; false: no row.
bool Find(short branch, short unit, short week, short year, qv::Currency& liquid)
{
    // Find opens no connection itself: its callers, Execute and PBUSDISPLIQDIS_MOD, call
    // ConnectOnce first.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P08301"_s, u"PBUSDISPLIQDIS_MOD"_s,
                                u"SELECT succve, uopcve, periodo, ayodis, totdis FROM ZEP.V_DISIMPORTESPERIODO "
                                "WHERE succve = ? and uopcve = ? and periodo = ? and ayodis = ? ORDER BY succve"_s);
    c.SetShort(1, branch).SetShort(2, unit).SetShort(3, week).SetShort(4, year);
    // Any status but 0 counts as not found, a failed read included.
    const bool found = c.FetchFirst() == 0;
    if (found)
        liquid = c.GetCurrency(5);
    c.SetClosable();
    return found;
}

void Execute(short branch, short unit, short week, short year, qv::Currency& liquid)
{
    qvcsgral_MOD::ConnectOnce();
    Find(branch, unit, week, year, liquid);
}

} // namespace PDISPLIQINIDIS_MOD
