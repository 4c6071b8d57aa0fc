#include "payables/payment_requests/PCPMODPAGOTEMP_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPMODPAGOTEMP_MOD {

bool Execute(short branch, short unit, short provcls, std::int32_t provnum, short kind)
{
    if (kind != 0 && kind != 2)
        return false;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString object = u"PCPMODPAGOTEMP"_s;
    qv::data::UnitOfWork work;
    Cursor& find = Cursor::Declare(conn, u"P00372"_s, object,
                                   u"SELECT tstatus, tprovnum, tprovcls, UopCve, SucCve, ttipo FROM ZEP.PROVTEM "
                                   "WHERE SucCve = ? AND UopCve = ? AND tprovcls = ? AND tprovnum = ? AND "
                                   "(tstatus = 0 or tstatus = 2)"_s);
    find.SetShort(1, branch).SetShort(2, unit).SetShort(3, provcls).SetLong(4, provnum);
    const bool found = find.FetchFirst() == 0;
    find.SetClosable();
    if (!found)
        return false;
    // Every row of the supplier at the branch and unit whose kind may change.
    Cursor& up = Cursor::Declare(conn, u"P00373"_s, object,
                                 u"UPDATE ZEP.PROVTEM SET tstatus = ?, ttipo = ? WHERE SucCve = ? AND UopCve = ? AND "
                                 "tprovcls = ? AND tprovnum = ? AND (tstatus = 0 or tstatus = 2)"_s);
    up.SetShort(1, kind).SetText(2, kind == 2 ? u"L"_s : u" "_s);
    up.SetShort(3, branch).SetShort(4, unit).SetShort(5, provcls).SetLong(6, provnum);
    if (up.Execute() != 0)
        return false;
    up.SetClosable();
    return work.Commit() == 0;
}

} // namespace PCPMODPAGOTEMP_MOD
