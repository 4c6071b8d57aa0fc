/*
 * Prepares the query for cancelled contra-recibos and turns its rows into structs.
 * CancelledHistory connects, declares and binds but fetches nothing; the caller steps through the
 * rows and calls ReadCancelled on each.
 */
#include "single_window/cr_reports/CancelledHistory.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;

namespace single_window {

qv::data::Cursor& CancelledHistory(const QString& cursor, const QString& object, const qv::Date& from,
                                   const qv::Date& to)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, object,
        u"SELECT T1.HisCRImporte, T1.HisCRFechaCanc, T1.HisCRFecha, T1.HisCRNumCoRe, T2.CPprovrazonsocial, "
        "T2.CPprovnum, T1.Crprovrfc, T1.UopCve, T1.SucCve FROM ZEP.VUCRCANCELADOS T1 INNER JOIN ZEP.CPPROVEEDORES T2 "
        "ON T2.CPprovrfc = T1.Crprovrfc WHERE T1.HisCRFechaCanc >= ? AND T1.HisCRFechaCanc <= ? "
        "ORDER BY T1.SucCve, T1.UopCve, T1.Crprovrfc, T1.HisCRNumCoRe"_s);
    c.SetDate(1, from).SetDate(2, to);
    return c;
}

// Column numbers follow the SELECT list above, which runs in the reverse order of the struct: 9 is
// SucCve, 1 is HisCRImporte. A change to that list must be matched here.
CancelledRow ReadCancelled(const qv::data::Cursor& c)
{
    return {.branch = c.GetShort(9), .unit = c.GetShort(8), .rfc = qv::RTrim(c.GetText(7)), .supplier = c.GetLong(6),
            .name = qv::RTrim(c.GetText(5)).toUpper(), .number = c.GetLong(4), .date = c.GetDateValue(3).datePart(),
            .cancelled = c.GetDateValue(2).datePart(), .amount = c.GetCurrency(1)};
}

} // namespace single_window
