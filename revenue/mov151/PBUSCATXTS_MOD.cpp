/*
 * Tests with one read whether a warehouse and document number pair is on record.
 */
#include "revenue/mov151/PBUSCATXTS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

namespace PBUSCATXTS_MOD {

void Execute(short /*branch*/, short /*unit*/, short warehouse, int number, short& found)
{
    // Reset first, so a hit from an earlier call cannot linger; any fetch status other than 0
    // leaves this answer standing.
    found = 0;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P10052"), QStringLiteral("PBUSCATXTS"),
                                        QStringLiteral("SELECT No_txt, CveAlm151 FROM ZEP.PASE151 WHERE CveAlm151 = ? "
                                                       "AND No_txt = ? ORDER BY CveAlm151, No_txt"));
    c.SetShort(1, warehouse).SetLong(2, number);
    if (c.FetchFirst() == 0)
        found = 1;
    c.SetClosable();
}

} // namespace PBUSCATXTS_MOD
