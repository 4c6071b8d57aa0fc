#include "payables/contra_recibo_documents/PCPBUSAJUSTE_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPBUSAJUSTE_MOD {

namespace {

const QString kObject = u"PCPBUSAJUSTE"_s;

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// The gross amounts and VAT of a folio's lines; false when they could not be
// read whole.
bool sumLines(short conn, short year, std::int32_t folio, qv::Currency& gross, qv::Currency& vat)
{
    Cursor& c = Cursor::Declare(conn, u"P00744"_s, kObject,
                                u"SELECT ajuimpbru, ajuimpiva FROM ZEP.AJUSTE1 WHERE ajuanio = ? AND ajufolio = ? "
                                "ORDER BY ajuanio, ajufolio, ajunumasg, ajunum"_s);
    c.SetLockRetry(true);
    c.SetShort(1, year).SetLong(2, folio);
    gross = qv::Currency();
    vat = qv::Currency();
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext()) {
        gross = gross + c.GetCurrency(1);
        vat = vat + c.GetCurrency(2);
    }
    c.SetClosable();
    return st == 101;
}

// The contra-recibo's total as a number of 12 digits without decimals.
qv::Currency whole(const qv::Currency& total)
{
    return qv::Currency::fromRaw(total.raw() / 10000 * 10000);
}

// Why the folio cannot be applied (read without a lock, every year of it):
// told, and Refused; NotApplied when it is pending still, which only another
// program's change since the locked read can make so.
Result explain(short conn, std::int32_t folio, const std::function<Result()>& notApplied)
{
    Cursor& any = Cursor::Declare(conn, u"P00745"_s, kObject,
                                  u"SELECT ajuestatus FROM ZEP.AJUSTE WHERE ajufolio = ? ORDER BY ajuanio, ajufolio"_s);
    any.SetLong(1, folio);
    bool found = false, stillPending = false;
    QStringList why;
    int st = any.FetchFirst();
    for (; st == 0; st = any.FetchNext()) {
        found = true;
        const QString status = qv::RTrim(any.GetText(1));
        if (status == u"A"_s)
            why << u"Este folio de ajuste ya esta aplicado, para continuar capture un folio valido..."_s;
        else if (status == u"P"_s)
            why << u"NO se pueden aplicar ajustes a este contra recibo porque ya esta pagado..."_s;
        else if (status == u"C"_s)
            stillPending = true;
    }
    any.SetClosable();
    if (st != 101 || stillPending)
        return notApplied();
    for (const QString& text : std::as_const(why))
        tell(text);
    if (!found)
        tell(u"Este folio NO EXISTE, para continuar capture un folio valido..."_s);
    return Result::Refused;
}

// Another user holds the folio (its rows written and not committed, the
// clerk gave up waiting for them), or it could not be read or written:
// nothing of it is applied and the folio the clerk typed stays.
Result tellNotApplied(std::int32_t folio)
{
    tell(qv::data::HeldMessage(
        u"Otro usuario está modificando el folio de ajuste %1; no se aplicó, intente más tarde..."_s.arg(folio),
        u"no se aplicó, intente más tarde"_s));
    return Result::NotApplied;
}

} // namespace

Result Execute(std::int32_t& folio, std::int32_t /*corenume*/, const qv::Currency& /*total*/, qv::Currency& gross,
               qv::Currency& vat)
{
    gross = qv::Currency();
    vat = qv::Currency();
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const std::int32_t typed = folio;
    const auto notApplied = [&] { return tellNotApplied(typed); };

    // The pending rows of the folio, locked until the caller's work ends; a
    // row another program holds is waited for, and then read as it left it.
    Cursor& pending = Cursor::Declare(conn, u"P00741"_s, kObject,
                                      u"SELECT ajuanio FROM ZEP.AJUSTE WHERE ajufolio = ? AND ajuestatus = 'C' "
                                      "ORDER BY ajuanio, ajufolio FOR UPDATE OF ajuestatus NOWAIT"_s);
    pending.SetLockRetry(true);
    pending.SetLong(1, folio);
    QList<short> years;
    int st = pending.FetchFirst();
    for (; st == 0; st = pending.FetchNext())
        years << pending.GetShort(1);
    pending.SetClosable();
    if (st != 101)
        return notApplied();   // given up (103), or not read: not "no pending row"

    // The amounts are those of the last pending year (the folio counter is
    // one for all years: one year is the rule).
    if (!years.isEmpty()) {
        if (!sumLines(conn, years.last(), folio, gross, vat)) {
            gross = vat = qv::Currency();
            return notApplied();
        }
        return Result::Taken;
    }
    const Result why = explain(conn, folio, notApplied);
    if (why == Result::Refused)
        folio = 0;
    return why;
}

Result Apply(std::int32_t folio, std::int32_t corenume, const qv::Currency& total)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const auto notApplied = [&] { return tellNotApplied(folio); };
    // Every pending year of the folio in one statement, guarded by its
    // status: applied whole or, when it fails, not at all.
    Cursor& mark = Cursor::Declare(conn, u"P00742"_s, kObject,
                                   u"UPDATE ZEP.AJUSTE SET ajuestatus = 'A', ajucore = ?, ajucoreimpneto = ? "
                                   "WHERE ajufolio = ? AND ajuestatus = 'C'"_s);
    mark.SetLong(1, corenume).SetCurrency(2, whole(total)).SetLong(3, folio);
    const int marked = mark.Execute();
    mark.SetClosable();
    if (marked != 0)
        return notApplied();
    // The guarded update took the folio only if it found it pending; one
    // applied to this contra-recibo already (a row written again) is its own.
    Cursor& check = Cursor::Declare(conn, u"P00743"_s, kObject,
                                    u"SELECT ajuestatus, ajucore FROM ZEP.AJUSTE WHERE ajufolio = ? "
                                    "ORDER BY ajuanio DESC, ajufolio"_s);
    check.SetLong(1, folio);
    const int st = check.FetchFirst();
    const bool ours = st == 0 && qv::RTrim(check.GetText(1)) == u"A"_s && check.GetLong(2) == corenume;
    check.SetClosable();
    if (ours)
        return Result::Taken;
    if (st != 0 && st != 101)
        return notApplied();
    return explain(conn, folio, notApplied);
}

} // namespace PCPBUSAJUSTE_MOD
