/*
 * Switches a supplier's payment request rows between kinds 0 and 2, with the payment form kept in
 * step. A plain read first looks for a row that may change; only then does one update rewrite them
 * all, and the commit makes it last. Both statements use the same filter on branch, unit, supplier
 * and current kind.
 */
#include "payables/payment_requests/PCPMODPAGOTEMP_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPMODPAGOTEMP_MOD {

// False comes silently for a refused kind or when the read finds no row, and after a message when
// the update or commit fails.
bool Execute(short branch, short unit, short provcls, std::int32_t provnum, short kind)
{
    // The kind goes straight into tstatus, so a 1 let through here would put the rows outside the
    // filter and no later call could switch them back.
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
    const int found = find.FetchFirst();
    find.SetClosable();
    if (found != 0)
        return false;   // no row whose kind may change (a plain read is never held)
    // Every row of the supplier at the branch and unit whose kind may change.
    Cursor& up = Cursor::Declare(conn, u"P00373"_s, object,
                                 u"UPDATE ZEP.PROVTEM SET tstatus = ?, ttipo = ? WHERE SucCve = ? AND UopCve = ? AND "
                                 "tprovcls = ? AND tprovnum = ? AND (tstatus = 0 or tstatus = 2)"_s);
    // Rows already of the chosen kind match too, so repeating a call with kind 2 rewrites 2 and
    // "L" and still returns true.
    up.SetShort(1, kind).SetText(2, kind == 2 ? u"L"_s : u" "_s);
    up.SetShort(3, branch).SetShort(4, unit).SetShort(5, provcls).SetLong(6, provnum);
    int st = up.Execute();
    up.SetClosable();
    // The commit's status replaces the update's, so a refusal at either step reaches the message
    // below.
    if (st == 0)
        st = work.Commit();
    if (st == 0)
        return true;
    // Nothing of it stays (the unit rolls back), and the clerk is told.
    qv::ShowMessage(st == 103 ? qv::data::HeldMessage(u"Otro usuario está modificando la solicitud de pago del "
                                                      "proveedor; NO se modificó el estatus del registro, intente más "
                                                      "tarde..."_s,
                                                      u"NO se modificó el estatus del registro, intente más tarde"_s)
                              : u"NO se pudo modificar el estatus del registro: %1..."_s.arg(qv::data::RefusalCause(st)),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return false;
}

} // namespace PCPMODPAGOTEMP_MOD
