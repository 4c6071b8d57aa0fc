#include "single_window/invoices/PVUSELECCION_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PVUSELECCION_MOD {

void Execute(const single_window::InvoiceKey& key, const QString& mark)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    qv::data::Cursor& find = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01552"), QStringLiteral("PVUSELECCION"),
        QStringLiteral("SELECT Fatipodoc, FactNumero, FProvrfc, UopCve, SucCve, Fselect FROM ZEP.FFACTURAS1 "
                       "WHERE SucCve = ? AND UopCve = ? AND TRIM(FProvrfc) = ? AND FactNumero = ? AND Fatipodoc = ? "
                       "ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"));
    single_window::InvoiceKey k = key;
    k.rfc = qv::Trim(key.rfc);
    single_window::BindInvoiceKey(find, k);
    QList<single_window::InvoiceKey> rows;
    for (int st = find.FetchFirst(); st == 0; st = find.FetchNext())
        rows.append({find.GetShort(5), find.GetShort(4), find.GetText(3), find.GetText(2), find.GetShort(1)});
    find.SetClosable();
    qv::data::Cursor& set = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01553"), QStringLiteral("PVUSELECCION"),
        QStringLiteral("UPDATE ZEP.FFACTURAS1 SET Fselect=?  WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? "
                       "AND FactNumero = ? AND Fatipodoc = ?"));
    for (const single_window::InvoiceKey& row : rows) {
        set.SetText(1, mark);
        single_window::BindInvoiceKey(set, row, 2);
        if (set.Execute() != 0)
            return;   // the work is undone with its unit
        set.SetClosable();
    }
    work.Commit();
}

} // namespace PVUSELECCION_MOD
