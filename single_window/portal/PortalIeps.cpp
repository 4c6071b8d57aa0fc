#include "single_window/portal/PortalIeps.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;

namespace {

const QString kKey = QStringLiteral("VUIepsSucCve = ? AND VUIepsUopCve = ? AND VUIepsFProvRFC = ? AND "
                                    "VUIepsFactNumero = ? AND VUIepsFaTipoDoc = ?");

Cursor& declare(const QString& name, const QString& object, const QString& sql)
{
    qvcsgral_MOD::ConnectOnce();
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, object, sql);
}

// Whether the invoice has the row (a line when `line` is not negative).
bool exists(const QString& name, const QString& sql, const single_window::InvoiceKey& key, short line)
{
    Cursor& c = declare(name, QStringLiteral("PGUARDA_IEPS"), sql);
    single_window::BindInvoiceKey(c, key, 1);
    if (line >= 0)
        c.SetShort(6, line);
    const bool found = c.FetchFirst() == 0;
    c.SetClosable();
    return found;
}

} // namespace

namespace PGUARDA_IEPS_MOD {

void Execute(const single_window::InvoiceKey& key, const qv::Currency& rate, const qv::Currency& amount, short line)
{
    const QString object = QStringLiteral("PGUARDA_IEPS");
    qv::data::UnitOfWork work;
    if (exists(QStringLiteral("PW0206"), QStringLiteral("SELECT VUIepsLinea FROM ZEP.FFACTURASIEPS WHERE ") + kKey,
               key, -1)) {
        Cursor& head = declare(QStringLiteral("PW0201"), object,
                               QStringLiteral("UPDATE ZEP.FFACTURASIEPS SET VUIepsLinea = ? WHERE ") + kKey);
        head.SetShort(1, line);
        single_window::BindInvoiceKey(head, key, 2);
        head.Execute();
        head.SetClosable();
    } else {
        Cursor& add = declare(QStringLiteral("PW0202"), object,
                              QStringLiteral("INSERT INTO ZEP.FFACTURASIEPS (VUIepsSucCve, VUIepsUopCve, "
                                             "VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc, VUIepsLinea) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"));
        single_window::BindInvoiceKey(add, key, 1);
        add.SetShort(6, line);
        add.Execute();   // another session's header is as good
        add.SetClosable();
    }
    if (exists(QStringLiteral("PW0207"),
               QStringLiteral("SELECT VUIepsImporte FROM ZEP.FFACTURASIEPSDET WHERE ") + kKey
                   + QStringLiteral(" AND VUIepsConsecutivo = ?"),
               key, line)) {
        Cursor& set = declare(QStringLiteral("PW0203"), object,
                              QStringLiteral("UPDATE ZEP.FFACTURASIEPSDET SET VUIepsPorcentaje = ?, VUIepsImporte = ? "
                                             "WHERE ") + kKey + QStringLiteral(" AND VUIepsConsecutivo = ?"));
        set.SetCurrency(1, rate).SetCurrency(2, amount);
        single_window::BindInvoiceKey(set, key, 3);
        set.SetShort(8, line);
        set.Execute();
        set.SetClosable();
    } else {
        Cursor& add = declare(QStringLiteral("PW0204"), object,
                              QStringLiteral("INSERT INTO ZEP.FFACTURASIEPSDET (VUIepsSucCve, VUIepsUopCve, "
                                             "VUIepsFProvRFC, VUIepsFactNumero, VUIepsFaTipoDoc, VUIepsConsecutivo, "
                                             "VUIepsPorcentaje, VUIepsImporte) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        single_window::BindInvoiceKey(add, key, 1);
        add.SetShort(6, line).SetCurrency(7, rate).SetCurrency(8, amount);
        add.Execute();
        add.SetClosable();
    }
    work.Commit();
}

} // namespace PGUARDA_IEPS_MOD

namespace PIEPSTOTAL_MOD {

void Execute(const single_window::InvoiceKey& key, qv::Currency& total)
{
    total = qv::Currency();
    Cursor& c = declare(QStringLiteral("PW0205"), QStringLiteral("PIEPSTOTAL"),
                        QStringLiteral("SELECT SUM(VUIepsImporte) FROM ZEP.FFACTURASIEPSDET WHERE ") + kKey);
    single_window::BindInvoiceKey(c, key, 1);
    if (c.FetchFirst() == 0)
        total += c.GetCurrency(1);
    c.SetClosable();
}

} // namespace PIEPSTOTAL_MOD
