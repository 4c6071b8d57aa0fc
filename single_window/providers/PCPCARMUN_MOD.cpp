/*
 * Runs one query on ZEP.MUNICIPIOS and copies the rows into two parallel lists that the caller has
 * already sized.
 */
#include "single_window/providers/PCPCARMUN_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PCPCARMUN_MOD {

void Execute(short state, short& count, QVector<short>& keys, QStringList& names)
{
    count = 0;
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P00172"), QStringLiteral("PCPCARMUN"),
        QStringLiteral("SELECT EdoCve, MunINEGI, MunNom, MunCve FROM ZEP.MUNICIPIOS WHERE EdoCve = ? "
                       "ORDER BY EdoCve, MunCve "));
    c.SetFetchSize(10);
    c.SetShort(1, state);
    // The shorter list sets the limit, so one index is valid in both; an empty list gives count 0.
    const int room = int(qMin(keys.size(), names.size()));
    for (int st = c.FetchFirst(); st == 0 && count < room; st = c.FetchNext()) {
        keys[count] = c.GetShort(4);
        names[count] = qv::RTrim(c.GetText(3));
        ++count;
    }
    c.SetClosable();
}

} // namespace PCPCARMUN_MOD
