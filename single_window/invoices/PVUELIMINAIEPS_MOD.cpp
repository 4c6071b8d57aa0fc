/*
 * Removes one document's IEPS detail rows and then its header row, through two statements bound to
 * the same five-part key. Status 101, no row matched, counts as success in both. Nothing is
 * committed here, so the caller's own commit or undo decides the fate of both deletes.
 */
#include "single_window/invoices/PVUELIMINAIEPS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PVUELIMINAIEPS_MOD {

int Delete(const single_window::InvoiceKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString object = QStringLiteral("PVUELIMINAIEPS");
    qv::data::Cursor& lines = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01502"), object,
        QStringLiteral("DELETE FROM ZEP.FFACTURASIEPSDET  WHERE VUIepsSucCve = ? and VUIepsUopCve = ? and "
                       "VUIepsFProvRFC = ? and VUIepsFactNumero = ? and VUIepsFaTipoDoc = ?"));
    single_window::BindInvoiceKey(lines, key);
    int st = lines.Execute();
    lines.SetClosable();
    // A real failure returns before the header is touched, while 101 goes on because a header can
    // stand without lines.
    if (st != 0 && st != 101)
        return st;
    qv::data::Cursor& header = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01503"), object,
        QStringLiteral("DELETE FROM ZEP.FFACTURASIEPS  WHERE VUIepsSucCve = ? and VUIepsUopCve = ? and "
                       "VUIepsFProvRFC = ? and VUIepsFactNumero = ? and VUIepsFaTipoDoc = ?"));
    single_window::BindInvoiceKey(header, key);
    st = header.Execute();
    header.SetClosable();
    return st == 101 ? 0 : st;
}

} // namespace PVUELIMINAIEPS_MOD
