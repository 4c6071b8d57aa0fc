#include "single_window/invoices/PVUIMPORTEIEPS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PVUIMPORTEIEPS_MOD {

namespace {
const QString kObject = QStringLiteral("PVUIMPORTEIEPS");
}

qv::Currency Sum(const single_window::InvoiceKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::Cursor& header = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01522"), kObject,
        QStringLiteral("SELECT VUIepsFaTipoDoc, VUIepsFactNumero, VUIepsFProvRFC, VUIepsUopCve, VUIepsSucCve "
                       "FROM ZEP.FFACTURASIEPS WHERE VUIepsSucCve = ? and VUIepsUopCve = ? and VUIepsFProvRFC = ? "
                       "and VUIepsFactNumero = ? and VUIepsFaTipoDoc = ? ORDER BY VUIepsSucCve, VUIepsUopCve, "
                       "VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc "));
    single_window::BindInvoiceKey(header, key);
    const bool present = header.FetchFirst() == 0;
    header.SetClosable();
    qv::Currency sum;
    if (!present)
        return sum;
    qv::data::Cursor& lines = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01525"), kObject,
        QStringLiteral("SELECT VUIepsSucCve, VUIepsUopCve, VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc, "
                       "VUIepsConsecutivo, VUIepsImporte FROM ZEP.FFACTURASIEPSDET WHERE VUIepsSucCve = ? AND "
                       "VUIepsUopCve = ? AND VUIepsFProvRFC = ? AND VUIepsFactNumero = ? AND VUIepsFaTipoDoc = ? "
                       "ORDER BY VUIepsSucCve, VUIepsUopCve, VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc "));
    lines.SetFetchSize(10);
    single_window::BindInvoiceKey(lines, key);
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext())
        sum += lines.GetCurrency(7);
    lines.SetClosable();
    return sum;
}

void Execute(const single_window::InvoiceKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    const qv::Currency sum = Sum(key);
    qv::data::Cursor& invoice = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01523"), kObject,
        QStringLiteral("SELECT Fatipodoc, FactNumero, FProvrfc, UopCve, SucCve, FIepsTotal, FimpoTot FROM "
                       "ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactNumero = ? "
                       "AND Fatipodoc = ? "));
    single_window::BindInvoiceKey(invoice, key);
    if (invoice.FetchFirst() == 0) {
        const single_window::InvoiceKey read{invoice.GetShort(5), invoice.GetShort(4), invoice.GetText(3),
                                             invoice.GetText(2), invoice.GetShort(1)};
        const qv::Currency total = invoice.GetCurrency(7) + sum;
        invoice.SetClosable();
        qv::data::Cursor& set = qv::data::Cursor::Declare(
            conn, QStringLiteral("P01524"), kObject,
            QStringLiteral("UPDATE ZEP.FFACTURAS1 SET FIepsTotal=?, FimpoTot=?  WHERE SucCve = ? AND UopCve = ? "
                           "AND FProvrfc = ? AND FactNumero = ? AND Fatipodoc = ?"));
        set.SetCurrency(1, sum).SetCurrency(2, total);
        single_window::BindInvoiceKey(set, read, 3);
        if (set.Execute() != 0)
            return;
        set.SetClosable();
    } else {
        invoice.SetClosable();
    }
    work.Commit();
}

} // namespace PVUIMPORTEIEPS_MOD
