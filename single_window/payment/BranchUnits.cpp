/*
 * Reads the units of one branch into form entries, with the unit number as key and the trimmed
 * name as caption.
 */
#include "single_window/payment/BranchUnits.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;

namespace single_window {

QList<qv::screens::FormEntry> BranchUnitEntries(short branch)
{
    QList<qv::screens::FormEntry> out;
    qvcsgral_MOD::ConnectOnce();
    auto& u = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00535"_s, u"BranchUnits"_s,
                                        u"SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                        "ORDER BY SucCve, UopCve"_s);
    u.SetFetchSize(17);
    u.SetShort(1, branch);
    // Rows with unit 0 or below are passed over, so a branch that has only those gives an empty
    // list, as does one without rows.
    for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
        if (u.GetShort(2) > 0)
            out << qv::screens::FormEntry{.key = int(u.GetShort(2)), .caption = qv::RTrim(u.GetText(3)).left(50)};
    u.SetClosable();
    return out;
}

} // namespace single_window
