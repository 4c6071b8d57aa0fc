#include "single_window/invoices/PVUIMPORTEIEPS_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PVUIMPORTEIEPS_MOD {

namespace {
const QString kObject = QStringLiteral("PVUIMPORTEIEPS");
}

int Sum(const single_window::InvoiceKey& key, qv::Currency& sum)
{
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
    for (; st == 0; st = lines.FetchNext())
        sum += lines.GetCurrency(7);
    lines.SetClosable();
    if (st != 101) {
        sum = qv::Currency();
        return st;
    }
    return 0;
}

int Execute(const single_window::InvoiceKey& key)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    qv::Currency sum;
    if (const int st = Sum(key, sum); st != 0)
        return st;
    qv::data::Cursor& invoice = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01523"), kObject,
        QStringLiteral("SELECT Fatipodoc, FactNumero, FProvrfc, UopCve, SucCve, FIepsTotal, FimpoTot FROM "
                       "ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactNumero = ? "
                       "AND Fatipodoc = ? "));
    single_window::BindInvoiceKey(invoice, key);
    const int found = invoice.FetchFirst();
    if (found == 0) {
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
        const int st = set.Execute();
        set.SetClosable();
        if (st != 0)
            return st;
    } else {
        invoice.SetClosable();
        if (found != 101)
            return found;
    }
    return work.Commit();
}

} // namespace PVUIMPORTEIEPS_MOD
