/*
 * Looks up one operative unit and hands back the series column that belongs to the document type,
 * writing to series only when both the unit and the type are matched.
 */
#include "revenue/draftsupport/PNUMSERIE_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PNUMSERIE_MOD {

void Execute(short branch, short unit, short tipdoc, QString& series)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P05602"), QStringLiteral("PNUMSERIE"),
        QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerNoCre, UopSerNoCar FROM ZEP.BCUOPERATIVAS "
                       "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    if (c.FetchFirst() == 0) {
        // The positions follow the select list, where the first two columns are the unit and
        // branch keys.
        switch (tipdoc) {
        case 1: series = c.GetText(3); break;
        case 3: series = c.GetText(4); break;
        case 4: series = c.GetText(5); break;
        default: break;
        }
    }
    c.SetClosable();
}

} // namespace PNUMSERIE_MOD
