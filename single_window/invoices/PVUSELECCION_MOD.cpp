/*
 * Finds the document by its trimmed RFC, collects the keys exactly as they are stored, and then
 * updates the mark row by row inside one unit of work. The read is finished and closed before the
 * first update, and the commit comes only after the last one.
 */
#include "single_window/invoices/PVUSELECCION_MOD.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

namespace PVUSELECCION_MOD {

int Execute(const single_window::InvoiceKey& key, const QString& mark)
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
    int read = find.FetchFirst();
    // The select lists the key backwards, type first and branch last, so the indexes run from 5 to
    // 1 to fill InvoiceKey in its own order. The RFC is kept as stored because the update compares
    // it without TRIM.
    for (; read == 0; read = find.FetchNext())
        rows.append({find.GetShort(5), find.GetShort(4), find.GetText(3), find.GetText(2), find.GetShort(1)});
    find.SetClosable();
    if (read != 101)
        return read;
    qv::data::Cursor& set = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01553"), QStringLiteral("PVUSELECCION"),
        QStringLiteral("UPDATE ZEP.FFACTURAS1 SET Fselect=?  WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? "
                       "AND FactNumero = ? AND Fatipodoc = ?"));
    set.SetLockRetry(true);
    for (const single_window::InvoiceKey& row : rows) {
        set.SetText(1, mark);
        // The mark takes parameter 1, so the key starts at 2.
        single_window::BindInvoiceKey(set, row, 2);
        const int st = set.Execute();
        set.SetClosable();
        if (st != 0)
            return st;   // the work is undone with its unit
    }
    return work.Commit();
}

} // namespace PVUSELECCION_MOD
