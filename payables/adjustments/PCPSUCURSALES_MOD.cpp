/*
 * Reads the enabled concepts of one group through a named cursor into a list of number and
 * description pairs.
 */
#include "payables/adjustments/PCPSUCURSALES_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPSUCURSALES_MOD {

QList<QPair<short, QString>> Execute(short group)
{
    QList<QPair<short, QString>> out;
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00691"_s, u"PCPSUCURSALES"_s,
                                u"SELECT connumero, condescripcion FROM ZEP.CPCONCEPTOS "
                                "WHERE conceptoid = ? AND conestatus = 1 ORDER BY conceptoid, connumero"_s);
    c.SetLockRetry(true);
    c.SetShort(1, group);
    // The loop goes on while the fetch returns 0, so a group without enabled concepts gives an
    // empty list; the order is the query's own.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out.append({short(c.GetLong(1)), qv::RTrim(c.GetText(2))});
    c.SetClosable();
    return out;
}

} // namespace PCPSUCURSALES_MOD
