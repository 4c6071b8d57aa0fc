/*
 * Adds up the IEPS line amounts of one document in two reads: the header first, to know whether
 * the lines count, then the lines. It writes and commits nothing, and the result comes back
 * through the reference while the return value carries only the status.
 */
#include "single_window/invoices/PVUIMPORTEIEPS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PVUIMPORTEIEPS_MOD {

namespace {
const QString kObject = QStringLiteral("PVUIMPORTEIEPS");
}

int Sum(const single_window::InvoiceKey& key, qv::Currency& sum)
{
    // Cleared before any read, so the early returns below leave 0 and not the caller's old value.
    sum = qv::Currency();
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::Cursor& header = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01522"), kObject,
        QStringLiteral("SELECT VUIepsFaTipoDoc, VUIepsFactNumero, VUIepsFProvRFC, VUIepsUopCve, VUIepsSucCve "
                       "FROM ZEP.FFACTURASIEPS WHERE VUIepsSucCve = ? and VUIepsUopCve = ? and VUIepsFProvRFC = ? "
                       "and VUIepsFactNumero = ? and VUIepsFaTipoDoc = ? ORDER BY VUIepsSucCve, VUIepsUopCve, "
                       "VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc "));
    single_window::BindInvoiceKey(header, key);
    const int present = header.FetchFirst();
    header.SetClosable();
    if (present != 0)
        return present == 101 ? 0 : present;   // without a header its lines count for nothing
    qv::data::Cursor& lines = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01525"), kObject,
        QStringLiteral("SELECT VUIepsSucCve, VUIepsUopCve, VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc, "
                       "VUIepsConsecutivo, VUIepsImporte FROM ZEP.FFACTURASIEPSDET WHERE VUIepsSucCve = ? AND "
                       "VUIepsUopCve = ? AND VUIepsFProvRFC = ? AND VUIepsFactNumero = ? AND VUIepsFaTipoDoc = ? "
                       "ORDER BY VUIepsSucCve, VUIepsUopCve, VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc "));
    lines.SetFetchSize(10);
    single_window::BindInvoiceKey(lines, key);
    int st = lines.FetchFirst();
    // Column 7 of the select is VUIepsImporte; moving a column means changing this index.
    for (; st == 0; st = lines.FetchNext())
        sum += lines.GetCurrency(7);
    lines.SetClosable();
    // 101 is the normal end of the loop. Lines of 100.00 and 50.00 give 150.00, but if the second
    // fetch fails the partial 100.00 is dropped and its status returned.
    if (st != 101) {
        sum = qv::Currency();
        return st;
    }
    return 0;
}

} // namespace PVUIMPORTEIEPS_MOD
