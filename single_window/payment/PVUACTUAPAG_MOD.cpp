/*
 * Applies paid supplier requests to the contra-recibos and invoices they cover, in one unit of
 * work for the whole run. For each request it lists the contra-recibos, locks and checks them,
 * pays them and then their invoices, and reads back what was written before the request row may
 * go. A held contra-recibo keeps only its own request out and adds a note; a read or write that
 * fails goes through the fail lambda, which undoes the earlier requests too. The commit comes
 * last, in FinishFeedback, which also receives the notes.
 */
#include "single_window/payment/PVUACTUAPAG_MOD.h"

#include "single_window/payment/PaymentFeedback.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PVUACTUAPAG_MOD {

namespace {

const QString kObject = u"PVUACTUAPAG"_s;

// The key carried from the listing to the lock, the updates and the read-backs. The rfc is the
// text read from the row, not the request's, because the later statements compare it without TRIM.
struct ContraRecibo {
    short branch, unit;
    QString rfc;
    std::int32_t number;
};

} // namespace

bool Execute(short branch, short unit, short group)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    QList<single_window::PaidRequest> requests;
    // Nothing has been written at this point, so a failed read only needs the message and no
    // rollback.
    if (const int st = single_window::PaidRequests(kObject, u"P05341"_s, branch, unit, group, requests); st != 0) {
        qv::ShowMessage(u"Proceso de actualización de ventanilla NO terminado: no se leyeron las solicitudes de pago: "
                        "%1; no se aplicó ningún pago, intente de nuevo."_s.arg(qv::data::RefusalCause(st)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }

    // Every contra-recibo under the request's folio, whatever its status:
    // one the request cannot pay is named, not passed over.
    Cursor& select = Cursor::Declare(
        conn, u"P05342"_s, kObject,
        u"SELECT SucCve, UopCve, Crprovrfc, CrNumCore FROM ZEP.CONTRAR1 WHERE Crfolsolpag = ? AND SucCve = ? AND "
        "UopCve = ? AND TRIM(Crprovrfc) = ? ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"_s);
    Cursor& unpaid = Cursor::Declare(
        conn, u"P05346"_s, kObject,
        u"SELECT COUNT(*) FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactCR = ? AND "
        "Fstatus = 'C'"_s);
    Cursor& invoices = Cursor::Declare(
        conn, u"P05343"_s, kObject,
        u"UPDATE ZEP.FFACTURAS1 SET Fstatus = 'P', FactFecheq = ? WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? "
        "AND FactCR = ? AND Fstatus = 'C'"_s);
    // The status condition is repeated here, so a row no longer in "C" is not overwritten; the
    // UPDATE then matches nothing and the read-back finds it out.
    Cursor& pay = Cursor::Declare(
        conn, u"P05344"_s, kObject,
        u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrFecheQ = ?, CrNuche = ?, CrImpoCheQ = ?, CrCveBanco = ?, "
        "CrNumCta = ?, CrPagoTxt = ?, CrSucPaga = ?, CrUopPaga = ? WHERE SucCve = ? AND UopCve = ? AND "
        "Crprovrfc = ? AND CrNumCore = ? AND CrStatus = 'C'"_s);
    // What the pay update left: the contra-recibo paid by the request's
    // cheque (a write that matched no row leaves it open).
    Cursor& paidBack = Cursor::Declare(
        conn, u"P05348"_s, kObject,
        u"SELECT CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? AND "
        "CrStatus = 'P' AND CrNuche = ?"_s);
    Cursor& remove = Cursor::Declare(
        conn, u"P05345"_s, kObject,
        u"DELETE FROM ZEP.VENTAUTEM WHERE tfsuccve = ? AND tfuopcve = ? AND tffolio = ? AND tfactstatus = 'P'"_s);

    QStringList notes, applied;
    // Nothing of the run stays; the clerk is told which document stopped it
    // (and why, when another program holds it), and what the run had left
    // before it.
    const auto fail = [&](const single_window::PaidRequest& r, const QString& what) {
        // Rolled back before the message box, so no row stays locked while the clerk reads it.
        work.Rollback();
        qv::ShowMessage((QStringList{u"Proceso de actualización de ventanilla NO terminado: en la solicitud de pago %1 "
                                     "no se pudo %2; no se aplicó ningún pago, intente de nuevo."_s.arg(r.number)
                                         .arg(what)}
                         + notes)
                            .join(u'\n'),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    };
    // Completes the "no se pudo ..." of the fail message: number 512 gives "no se pudo pagar el
    // contra recibo 512".
    const auto paying = [](std::int32_t number) { return u"pagar el contra recibo %1"_s.arg(number); };
    for (const single_window::PaidRequest& r : requests) {
        select.SetLong(1, r.number).SetShort(2, r.branch).SetShort(3, r.unit).SetText(4, r.rfc);
        QList<ContraRecibo> listed;
        int read = select.FetchFirst();
        for (; read == 0; read = select.FetchNext())
            listed.append({select.GetShort(1), select.GetShort(2), select.GetText(3), select.GetLong(4)});
        select.SetClosable();
        // 101 is the normal end of the rows. Another status means the list may be cut short, and
        // paying from it could leave contra-recibos out, so the run stops.
        if (read != 101)
            return fail(r, u"leer sus contra recibos"_s);

        // Each read with its row locked and asked whether it is free for this
        // request's payment; the request is applied whole or kept whole.
        QList<ContraRecibo> contraRecibos;
        QStringList held;
        for (const ContraRecibo& cr : listed) {
            // The marks are read again under the lock, since the listing took none. Example: for a
            // transfer (cheque 0) dated 5 March, a row no longer in "C", with bank 0, cheque 0 and
            // paid on 5 March, is skipped as already done; paid on 4 March, it goes on to the hold
            // check.
            const qv::factoring::LockedContraRecibo locked =
                qv::factoring::ReadContraReciboLocked(kObject, u"P05347"_s, {cr.branch, cr.unit, cr.rfc, cr.number});
            if (locked.kind == qv::factoring::LockedContraRecibo::Gone)
                continue;
            if (locked.kind == qv::factoring::LockedContraRecibo::Failed)
                return fail(r, u"leer el contra recibo %1 (lo ocupa otra sesión)"_s.arg(cr.number));
            // paid by this request already (by its cheque, or its transfer on
            // its date), not by the bank
            if (locked.marks.status.trimmed() != u"C"_s && locked.marks.bank == 0 && locked.cheque == r.cheque
                && (r.cheque != 0 || locked.paidOn == r.paymentDate))
                continue;
            const qv::factoring::Hold h =
                qv::factoring::HeldForPayment(locked.marks, qv::factoring::PayableWriter::SupplierPayment, r.number);
            if (h != qv::factoring::Hold::Free)
                held << u"el contra recibo %1 %2"_s.arg(cr.number).arg(qv::factoring::HeldWhy(h, locked));
            // Held ones are appended too, which does no harm: one entry in held drops the whole
            // request before this list is used.
            contraRecibos.append(cr);
        }
        if (!held.isEmpty()) {
            notes << u"La solicitud de pago %1%2 no se aplicó y se conserva: %3."_s.arg(r.number)
                         .arg(r.cheque != 0 ? u" (cheque %1)"_s.arg(r.cheque) : QString(), held.join(u"; "_s));
            continue;
        }

        // Stays false when there was nothing left to pay, for instance when the request had
        // already paid all its contra-recibos; the request row is then removed without further
        // writes.
        bool missingInvoice = false;
        for (const ContraRecibo& cr : contraRecibos) {
            // Each contra-recibo gets the amount of the whole request, not a share of it. The
            // account and the payment text are cut to 18 and 13 characters.
            pay.SetDate(1, r.paymentDate).SetLong(2, r.cheque).SetCurrency(3, r.amount).SetShort(4, r.bank);
            pay.SetText(5, r.account.left(18)).SetText(6, r.paymentText.left(13)).SetShort(7, r.payingBranch);
            pay.SetShort(8, r.payingUnit).SetShort(9, cr.branch).SetShort(10, cr.unit).SetText(11, cr.rfc);
            pay.SetLong(12, cr.number);
            if (const int st = pay.Execute(); st != 0)
                return fail(r, single_window::NotWritten(paying(cr.number), st));
            paidBack.SetShort(1, cr.branch).SetShort(2, cr.unit).SetText(3, cr.rfc).SetLong(4, cr.number);
            paidBack.SetLong(5, r.cheque);
            const int paid = paidBack.FetchFirst();
            paidBack.SetClosable();
            if (paid == 101)   // the database left the row as it was
                return fail(r, paying(cr.number));
            if (paid != 0)
                return fail(r, single_window::NotWritten(paying(cr.number), paid));
            // its invoices with it, once it is paid: none left open after
            // their update
            // its open invoices (-1: the count could not be read)
            const auto openInvoices = [&]() -> int {
                unpaid.SetShort(1, cr.branch).SetShort(2, cr.unit).SetText(3, cr.rfc).SetLong(4, cr.number);
                const int n = unpaid.FetchFirst() == 0 ? unpaid.GetLong(1) : -1;
                unpaid.SetClosable();
                return n;
            };
            // Counted before the update, because afterwards the same invoices are in "P" and a
            // contra-recibo without invoices could not be told from one just paid.
            const int open = openInvoices();
            if (open < 0)
                return fail(r, u"leer las facturas del contra recibo %1"_s.arg(cr.number));
            // The contra-recibo stays paid, but its request row is kept at the end.
            if (open == 0)
                missingInvoice = true;
            invoices.SetDate(1, r.paymentDate).SetShort(2, cr.branch).SetShort(3, cr.unit).SetText(4, cr.rfc);
            invoices.SetLong(5, cr.number);
            if (const int st = invoices.Execute(); st != 0)
                return fail(r, single_window::NotWritten(u"pagar las facturas del contra recibo %1"_s.arg(cr.number), st));
            // Stops the run both for an invoice still in "C" and for a count that could not be
            // read (-1).
            if (openInvoices() != 0)
                return fail(r, u"pagar las facturas del contra recibo %1"_s.arg(cr.number));
        }
        // Listed even when its row is kept for a missing invoice, since its payments wait for the
        // same commit. The list is used only if that commit fails.
        applied << QString::number(r.number);
        if (!missingInvoice) {
            // The row goes only while still in "P", so a request whose status has changed since it
            // was read is not deleted.
            remove.SetShort(1, r.branch).SetShort(2, r.unit).SetLong(3, r.number);
            if (const int st = remove.Execute(); st != 0)
                return fail(r, single_window::NotWritten(u"quitar la solicitud"_s, st));
        }
    }
    // The unit is handed over with all the writes still uncommitted. The lambda builds the text
    // for a failed commit from the cause and the request numbers in applied.
    return single_window::FinishFeedback(
        work, u"Proceso de actualización de ventanilla Terminado..."_s, notes, [&](const QString& cause) {
            return u"Proceso de actualización de ventanilla NO terminado: no se guardaron los pagos de las solicitudes "
                   "de pago %1: %2; no se aplicó ninguno, intente de nuevo."_s.arg(applied.join(u", "_s), cause);
        });
}

} // namespace PVUACTUAPAG_MOD
