#include "payables/selection/PCPSELECCION_MOD.h"

#include "payables/selection/SelectionKey.h"

#include "common/factoring/PaymentHold.h"

#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using payables::selection::BindKey;
using payables::selection::ContraReciboKey;
using payables::selection::KeyWhere;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPSELECCION_MOD {

namespace {

const QString kObject = u"PCPSELECCION"_s;

// A blank mark is kept as one blank, never as null.
QString Mark(const QString& value) { return value.trimmed().isEmpty() ? u" "_s : value.trimmed(); }

bool Blocked(short provcls, std::int32_t provnum)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00801"_s, kObject,
                                u"SELECT provnum, provcls, provminsa FROM ZEP.PROV WHERE provcls = ? AND provnum = ? "
                                "ORDER BY provcls, provnum"_s);
    c.SetShort(1, provcls).SetLong(2, provnum);
    const bool blocked = c.FetchFirst() == 0 && c.GetShort(3) != 0;
    c.SetClosable();
    return blocked;
}

// Every document line of the contra-recibo (but the types 22 and 24) names
// its invoice and its UUID.
bool DocumentsComplete(const ContraReciboKey& k)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P00803"_s, kObject,
        u"SELECT COUNT(*) FROM ZEP.CARGA1 WHERE emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? "
        "AND crecib = ? AND status1 = 'I' AND tiporne <> 22 AND tiporne <> 24 AND (factur IS NULL OR "
        "TRIM(factur) = '' OR FacturUUID IS NULL OR TRIM(FacturUUID) = '')"_s);
    c.SetShort(1, k.emprempr).SetShort(2, k.emprsuc).SetShort(3, k.provcls).SetLong(4, k.provnum);
    c.SetLong(5, k.corenume);
    const bool complete = c.FetchFirst() == 0 && c.GetLong(1) == 0;
    c.SetClosable();
    return complete;
}

// A mark not written: told, the mark left as it stands. Another program
// writing the contra-recibo (the clerk gave up waiting for it, or the wait
// ran out) is named as the cause; any other failure says it was not saved.
void TellNotWritten(int status, std::int32_t corenume)
{
    qv::ShowMessage(status == 103 ? qv::factoring::BusyNote({QString::number(corenume)}, false)
                                  : u"No se pudo guardar la marca del contra recibo %1: %2; no se aplicó."_s.arg(
                                        QString::number(corenume), qv::data::RefusalCause(status)),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

// The pay mark of an open contra-recibo neither takes it into payment nor
// takes it out of one that another path holds: paid, with a payment to its
// supplier on it, discounted to a bank, or in a payment request whose cheque
// is on its way (taking the mark off would leave the request's cheque on its
// other contra-recibos). Its marks are read with its row locked; the clerk
// is told which and why, or why the read failed (`refused`: the mark's unit
// ends there, told once).
bool Held(const ContraReciboKey& k, bool* refused)
{
    qv::factoring::PayableMarks marks;
    bool takesTheMark = false;
    const int st = payables::selection::LockedMarks(u"P00808"_s, kObject, k, marks, &takesTheMark);
    if (st != 0 && st != 101) {
        TellNotWritten(st, k.corenume);
        *refused = true;
        return true;
    }
    if (st == 101 || !takesTheMark)
        return false;   // gone, or not published and factored: the update finds nothing either
    const QString note = payables::selection::PayMarkHeld(k, marks);
    if (note.isEmpty())
        return false;
    qv::ShowMessage(note, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return true;
}

} // namespace

void Execute(short action, short anio, short emprempr, short emprsuc, short provcls, std::int32_t provnum,
             short periodo, std::int32_t corenume, const QString& corepaga, const QString& corepapel, short coreselec)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const ContraReciboKey key{anio, emprempr, emprsuc, provcls, provnum, periodo, corenume};
    qv::data::UnitOfWork work;
    const bool blocked = Blocked(provcls, provnum);
    bool refused = false;
    if ((action == 1 || action == 4) && blocked) {
        qv::ShowMessage(u"Proveedor bloqueado, el contra recibo NO se puede seleccionar. Favor de comunicarse a "
                        "Tesorería de Oficinas Centrales con el Coordinador de Cuentas por Pagar."_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else if (action == 1 && Held(key, &refused)) {
        // another path or program holds it: the mark stays as it is
        if (refused)
            return;   // told; undone with the unit of work, whose commit would only say it again
    } else if (action == 1 || action == 4) {
        // The new mark is taken by a published contra-recibo only: an open
        // factored one (1) or a paid one not factored (4).
        const QString name = action == 1 ? u"P00802"_s : u"P00805"_s;
        const QString state = action == 1 ? u"corestat = 'C' AND corefacto = 'S'"_s
                                          : u"corestat = 'P' AND (corefacto IS NULL OR TRIM(corefacto) = '')"_s;
        Cursor& up = Cursor::Declare(conn, name, kObject,
                                     u"UPDATE ZEP.CORE1 SET corepaga = ? WHERE "_s + KeyWhere() + u" AND "_s + state
                                         + u" AND corepublicado IS NOT NULL AND corepublicado <> ?"_s);
        up.SetLockRetry(true);   // a row another program is writing is waited for
        up.SetText(1, Mark(corepaga));
        up.SetDate(BindKey(up, key, 2), qv::Date());
        if (const int st = up.Execute(); st != 0) {
            TellNotWritten(st, corenume);
            return;   // undone with the unit of work
        }
        up.SetClosable();
    } else if (action == 2) {
        Cursor& up = Cursor::Declare(conn, u"P00804"_s, kObject,
                                     u"UPDATE ZEP.CORE1 SET corepapel = ? WHERE "_s + KeyWhere()
                                         + u" AND corestat = 'C'"_s);
        up.SetLockRetry(true);
        up.SetText(1, Mark(corepapel));
        BindKey(up, key, 2);
        if (const int st = up.Execute(); st != 0) {
            TellNotWritten(st, corenume);
            return;
        }
        up.SetClosable();
    } else if (action == 3) {
        // Selects, never unselects: a row already selected is left alone.
        const QString open = u" AND corestat = 'C' AND (coreselec = 0 OR coreselec IS NULL)"_s;
        Cursor& find = Cursor::Declare(conn, u"P00806"_s, kObject,
                                       u"SELECT coreselec, corestat FROM ZEP.CORE1 WHERE "_s + KeyWhere() + open);
        BindKey(find, key, 1);
        const int st = find.FetchFirst();
        find.SetClosable();
        if (st != 0 && st != 101) {
            TellNotWritten(st, corenume);
            return;
        }
        const bool found = st == 0;
        if (found && !DocumentsComplete(key)) {
            qv::ShowMessage(u"No puede autorizar el contra recibo para su publicación. Antes debe revisar que todos "
                            "los documentos incluyan su factura correspondiente y que exista disponibilidad "
                            "presupuestal."_s,
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        } else if (found) {
            Cursor& up = Cursor::Declare(conn, u"P00807"_s, kObject,
                                         u"UPDATE ZEP.CORE1 SET coreselec = ? WHERE "_s + KeyWhere() + open);
            up.SetLockRetry(true);
            up.SetShort(1, coreselec);
            BindKey(up, key, 2);
            if (const int st = up.Execute(); st != 0) {
                TellNotWritten(st, corenume);
                return;
            }
            up.SetClosable();
        }
    }
    // The mark is committed, or the clerk is told it was not.
    if (const int st = work.Commit(); st != 0)
        TellNotWritten(st, corenume);
}

} // namespace PCPSELECCION_MOD
