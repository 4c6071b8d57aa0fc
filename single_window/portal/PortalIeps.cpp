/*
 * Stores and sums the IEPS lines of one supplier document, kept as a header row and a detail row
 * per line number. Saving looks each row up first, then updates or inserts it, header before
 * detail, inside one unit of work. Statuses travel back as plain integers: 0 is done, 101 is no
 * row, and others are handed to the caller.
 */
#include "single_window/portal/PortalIeps.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;

namespace {

// The key takes five markers, and where it stands in a statement sets the index given to
// BindInvoiceKey: 1 when it comes first, 2 after the header's count, 3 after rate and amount.
const QString kKey = QStringLiteral("VUIepsSucCve = ? AND VUIepsUopCve = ? AND VUIepsFProvRFC = ? AND "
                                    "VUIepsFactNumero = ? AND VUIepsFaTipoDoc = ?");

Cursor& declare(const QString& name, const QString& object, const QString& sql)
{
    qvcsgral_MOD::ConnectOnce();
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, object, sql);
}

// Whether the invoice has the row (a line when `line` is not negative): 0
// it has, 101 it has not, any other status a read that failed.
int lookUp(const QString& name, const QString& sql, const single_window::InvoiceKey& key, short line)
{
    Cursor& c = declare(name, QStringLiteral("PGUARDA_IEPS"), sql);
    single_window::BindInvoiceKey(c, key, 1);
    // The line is the sixth marker, which only the detail query has. The header query passes -1 so
    // that nothing is bound there.
    if (line >= 0)
        c.SetShort(6, line);
    const int st = c.FetchFirst();
    c.SetClosable();
    return st;
}

// A write of the line: it waits for what another program holds, as the
// document's writes do, until the clerk gives up.
int write(Cursor& c)
{
    c.SetLockRetry(true);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

} // namespace

namespace PGUARDA_IEPS_MOD {

int Execute(const single_window::InvoiceKey& key, const qv::Currency& rate, const qv::Currency& amount, short line)
{
    const QString object = QStringLiteral("PGUARDA_IEPS");
    // The line and its header together: a statement that fails undoes both.
    qv::data::UnitOfWork work;
    const int header = lookUp(QStringLiteral("PW0206"),
                              QStringLiteral("SELECT VUIepsLinea FROM ZEP.FFACTURASIEPS WHERE ") + kKey, key, -1);
    // Returning here, as at the other early exits, leaves `work` uncommitted, so a header already
    // written does not stay without its line.
    if (header != 0 && header != 101)
        return header;
    if (header == 0) {
        Cursor& head = declare(QStringLiteral("PW0201"), object,
                               QStringLiteral("UPDATE ZEP.FFACTURASIEPS SET VUIepsLinea = ? WHERE ") + kKey);
        head.SetShort(1, line);
        single_window::BindInvoiceKey(head, key, 2);
        if (const int st = write(head); st != 0)
            return st;
    } else {
        Cursor& add = declare(QStringLiteral("PW0202"), object,
                              QStringLiteral("INSERT INTO ZEP.FFACTURASIEPS (VUIepsSucCve, VUIepsUopCve, "
                                             "VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc, VUIepsLinea) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"));
        single_window::BindInvoiceKey(add, key, 1);
        add.SetShort(6, line);
        // another session's header (a duplicate) is as good
        if (const int st = write(add); st != 0 && st != 1)
            return st;
    }
    const int present = lookUp(QStringLiteral("PW0207"),
                               QStringLiteral("SELECT VUIepsImporte FROM ZEP.FFACTURASIEPSDET WHERE ") + kKey
                                   + QStringLiteral(" AND VUIepsConsecutivo = ?"),
                               key, line);
    if (present != 0 && present != 101)
        return present;
    int st = 0;
    if (present == 0) {
        Cursor& set = declare(QStringLiteral("PW0203"), object,
                              QStringLiteral("UPDATE ZEP.FFACTURASIEPSDET SET VUIepsPorcentaje = ?, VUIepsImporte = ? "
                                             "WHERE ") + kKey + QStringLiteral(" AND VUIepsConsecutivo = ?"));
        // Markers 1 and 2 are the new values, 3 to 7 the document key and 8 the line number.
        set.SetCurrency(1, rate).SetCurrency(2, amount);
        single_window::BindInvoiceKey(set, key, 3);
        set.SetShort(8, line);
        st = write(set);
    } else {
        Cursor& add = declare(QStringLiteral("PW0204"), object,
                              QStringLiteral("INSERT INTO ZEP.FFACTURASIEPSDET (VUIepsSucCve, VUIepsUopCve, "
                                             "VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc, VUIepsConsecutivo, "
                                             "VUIepsPorcentaje, VUIepsImporte) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        single_window::BindInvoiceKey(add, key, 1);
        add.SetShort(6, line).SetCurrency(7, rate).SetCurrency(8, amount);
        // Unlike the header insert above, a duplicate (status 1) counts as a failure here, because
        // the row already there may hold another rate and amount.
        st = write(add);
    }
    if (st != 0)
        return st;
    return work.Commit();
}

} // namespace PGUARDA_IEPS_MOD

namespace PIEPSTOTAL_MOD {

int Execute(const single_window::InvoiceKey& key, qv::Currency& total)
{
    // Cleared before the read, so a failed read cannot leave the caller an earlier sum.
    total = qv::Currency();
    Cursor& c = declare(QStringLiteral("PW0205"), QStringLiteral("PIEPSTOTAL"),
                        QStringLiteral("SELECT SUM(VUIepsImporte) FROM ZEP.FFACTURASIEPSDET WHERE ") + kKey);
    single_window::BindInvoiceKey(c, key, 1);
    const int st = c.FetchFirst();
    if (st == 0)
        total += c.GetCurrency(1);
    c.SetClosable();
    // No row found is an ordinary answer for a document without lines, so 101 is reported as
    // success with a total of zero.
    return st == 101 ? 0 : st;
}

} // namespace PIEPSTOTAL_MOD
