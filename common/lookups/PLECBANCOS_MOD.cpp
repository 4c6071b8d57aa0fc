/*
 * Reads a bank's accounts for one branch and unit row by row into the caller's list, reusing its
 * entries before adding new ones.
 */
#include "common/lookups/PLECBANCOS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PLECBANCOS_MOD {

void Execute(short bank, short branch, short unit, short& count, QStringList& accounts)
{
    count = 0;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P01031"), QStringLiteral("PLECBANCOS"),
        QStringLiteral("SELECT bnumban, UopCve, SucCve, numecta, bnumcta FROM ZEP.BKCUENTABANCARIA "
                       "WHERE bnumban = ? AND SucCve = ? AND UopCve = ? ORDER BY bnumban, SucCve, UopCve, bnumcta"));
    c.SetFetchSize(10);
    c.SetShort(1, bank);
    c.SetShort(2, branch);
    c.SetShort(3, unit);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const QString account = c.GetText(4);
        // With 2 entries on entry and 3 rows read, entries 0 and 1 are overwritten and the third
        // account is appended, so count, not the list's size, tells how many are valid.
        if (count < accounts.size())
            accounts[count] = account;
        else
            accounts << account;
        ++count;
    }
    c.SetClosable();
}

} // namespace PLECBANCOS_MOD
