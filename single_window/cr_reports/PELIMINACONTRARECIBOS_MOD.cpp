/*
 * Cancels one contra-recibo inside a single unit of work and afterwards has the CFDIs of its
 * invoices unmarked. Execute locks the row, tests it twice (payment marks, then its stored
 * columns), copies its invoices into a list, writes history and deletes invoice by invoice,
 * deletes the contra-recibo and commits. A return before the commit leaves the database as it was.
 * The list outlives the unit of work and feeds the portal calls. Cancellable applies the same
 * column test without a lock, for asking beforehand.
 */
#include "single_window/cr_reports/PELIMINACONTRARECIBOS_MOD.h"

#include "single_window/invoices/PDESMARCACRCFDI_MOD.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

#include <QList>

using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace PELIMINACONTRARECIBOS_MOD {

namespace {

const QString kObject = u"PELIMINACONTRARECIBOS"_s;

// What is still needed of an invoice once its row is gone: rfc, number and type complete the key
// of its delete, date and total go to the history, uuid to the portal.
struct Invoice {
    QString rfc, number, uuid;
    short type = 0;
    qv::Date date;
    qv::Currency total;
};

// Reads (and, in a unit of work, holds) the contra-recibo; true when it may go.
bool readCancellable(short branch, short unit, const QString& rfc, std::int32_t number, bool hold)
{
    qvcsgral_MOD::ConnectOnce();
    // The locking and the plain form of the statement differ in text, so each goes under its own
    // cursor name.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, hold ? u"P01801"_s : u"P01806"_s, kObject,
        u"SELECT CrStatus, CrNoZAVOD, Crfolsolpag, Crpublicado, CrPublicas, CrBandera FROM ZEP.CONTRAR1 "
        "WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ?"_s +
            (hold ? u" FOR UPDATE NOWAIT"_s : QString()));
    c.SetLockRetry(true);
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, rfc).SetLong(4, number);
    bool ok = false;
    // No row, or a read that fails, leaves ok false. The columns count from 1 in SELECT order:
    // with status "C", zeros in 2, 3 and 6 and no date in 4, a CrPublicas of 1 still passes and a
    // 2 does not.
    if (c.FetchFirst() == 0)
        ok = c.GetText(1).trimmed() == u"C"_s && c.GetLong(2) == 0 && c.GetLong(3) == 0 &&
             c.GetDateValue(4).isEmptyDay() && c.GetShort(5) < 2 && c.GetShort(6) == 0;   // not requested for payment
    c.SetClosable();
    return ok;
}

} // namespace

bool Cancellable(short branch, short unit, const QString& rfc, std::int32_t number)
{
    // Without the lock the answer holds only for this moment, which is why Execute runs the test
    // again on the held row.
    return readCancellable(branch, unit, qv::RTrim(rfc), number, false);
}

Outcome Execute(short branch, short unit, const QString& rfcIn, std::int32_t number, const QString& user)
{
    Outcome out;
    const QString rfc = qv::RTrim(rfcIn);
    // An incomplete key ends with held and refused both empty: the caller gets cancelled false and
    // no text to show.
    if (branch <= 0 || unit <= 0 || number <= 0 || rfc.isEmpty())
        return out;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Declared outside the block because the portal loop reads it after the unit of work has
    // ended.
    QList<Invoice> invoices;
    {
        qv::data::UnitOfWork work;
        // Held for payment by another path (paid, in a request, offered,
        // discounted, a maize line requested or paid): its request, the
        // bank's discount or its payment would point at a document that is
        // gone. It stays and the clerk is told what holds it.
        // A row another program is writing is waited for; once the clerk
        // gives up that wait (or it runs out) nothing is written and the
        // clerk is told which.
        const auto busy = [&](const QString& what) {
            out.held = qv::data::HeldMessage(u"Otro usuario está modificando %1; no se canceló."_s.arg(what),
                                             u"no se canceló el contra recibo %1"_s.arg(number));
            return out;
        };
        // A write or the commit the database refused: nothing of it stays.
        const auto refused = [&](int status) {
            out.refused = u"No se canceló el contra recibo %1: %2."_s.arg(QString::number(number),
                                                                         qv::data::RefusalCause(status));
            return out;
        };
        // Three results are told apart: Failed is reported as busy, Read supplies the marks for
        // the payment test, and the remaining kinds end without a message.
        const qv::factoring::LockedContraRecibo held =
            qv::factoring::ReadContraReciboLocked(kObject, u"P01807"_s, {branch, unit, rfc, number});
        if (held.kind == qv::factoring::LockedContraRecibo::Failed)
            return busy(u"el contra recibo %1"_s.arg(number));
        if (held.kind != qv::factoring::LockedContraRecibo::Read)
            return out;
        if (const qv::factoring::Hold h = qv::factoring::HeldForPayment(held.marks, qv::factoring::PayableWriter::Rewrite);
            h != qv::factoring::Hold::Free) {
            out.held = u"El contra recibo %1 %2; no se aplicó."_s.arg(number).arg(qv::factoring::HeldWhy(h, held));
            return out;
        }
        // Repeats the column test with the row held, so a change made since the screen listed it
        // is seen. A row that fails it is left alone without a text.
        if (!readCancellable(branch, unit, rfc, number, true))
            return out;

        Cursor& read = Cursor::Declare(
            conn, u"P01802"_s, kObject,
            u"SELECT FactCR, UopCve, SucCve, FProvrfc, FechaFact, FimpoTot, FFolioFiscal, FactNumero, Fatipodoc "
            "FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactCR = ? "
            "ORDER BY SucCve, UopCve, FactNumero, Fatipodoc"_s);
        read.SetShort(1, branch).SetShort(2, unit).SetText(3, rfc).SetLong(4, number);
        // The column numbers follow the SELECT list, not the struct: 4 is FProvrfc, 8 FactNumero,
        // 7 FFolioFiscal. Reordering the SELECT means renumbering here.
        for (int st = read.FetchFirst(); st == 0; st = read.FetchNext())
            invoices.append({.rfc = qv::RTrim(read.GetText(4)), .number = qv::RTrim(read.GetText(8)),
                             .uuid = qv::RTrim(read.GetText(7)), .type = read.GetShort(9),
                             .date = read.GetDateValue(5), .total = read.GetCurrency(6)});
        read.SetClosable();

        // Taken from the server once, before the loop, so that all the history rows of one
        // cancellation carry the same date.
        const qv::Date today = qvdtfun_mod::DateOnly(qvdtfun_mod::IsoToDateTime(qvdatadc_mod::ServerDateTime(conn)));
        Cursor& history = Cursor::Declare(
            conn, u"P01803"_s, kObject,
            u"INSERT INTO ZEP.VUCRCANCELADOS (SucCve, UopCve, Crprovrfc, HisCRNumCoRe, HisCRFecha, HisCRFechaCanc, "
            "HisCRUsCancela, HisCRImporte) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s);
        Cursor& drop = Cursor::Declare(
            conn, u"P01804"_s, kObject,
            u"DELETE FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND FProvrfc = ? AND FactNumero = ? "
            "AND Fatipodoc = ?"_s);
        // The invoices were read without a lock, so their deletes can still meet another
        // program's; the contra-recibo itself is already held by this unit of work.
        drop.SetLockRetry(true);
        for (const Invoice& i : invoices) {
            history.SetShort(1, branch).SetShort(2, unit).SetText(3, i.rfc).SetLong(4, number);
            history.SetDate(5, i.date).SetDate(6, today).SetText(7, qv::RTrim(user).left(20));
            history.SetCurrency(8, i.total);
            // The document type is part of the key: two documents of one supplier with the same
            // number and different types are deleted one at a time, each with its own history row.
            drop.SetShort(1, branch).SetShort(2, unit).SetText(3, i.rfc).SetText(4, i.number).SetShort(5, i.type);
            if (const int st = history.Execute(); st != 0)
                return refused(st);   // the unit of work undoes what was done
            // Status 103 is answered as a row busy with another program and fills held; other
            // non-zero statuses fill refused with their cause.
            if (const int st = drop.Execute(); st == 103)
                return busy(u"la factura %1 del contra recibo %2"_s.arg(i.number).arg(number));
            else if (st != 0)
                return refused(st);
        }
        Cursor& core = Cursor::Declare(
            conn, u"P01805"_s, kObject,
            u"DELETE FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ?"_s);
        // Runs after the loop, and also when the contra-recibo had no invoices.
        core.SetShort(1, branch).SetShort(2, unit).SetText(3, rfc).SetLong(4, number);
        if (const int st = core.Execute(); st != 0)
            return refused(st);
        if (const int st = work.Commit(); st != 0)
            return refused(st);
    }
    // Reached only when the commit answered 0. With three invoices, one of them without UUID,
    // invoices is 3 while unmarked and failures add up to 2.
    out.cancelled = true;
    out.invoices = int(invoices.size());
    // The portal is told only of what is cancelled for good.
    for (const Invoice& i : invoices) {
        if (i.uuid.isEmpty())
            continue;
        // A fresh text for each invoice, so one refusal's wording cannot carry over to the next.
        QString failure;
        if (PDESMARCACRCFDI_MOD::Execute(i.uuid, &failure))
            out.unmarked.append(i.uuid);
        else
            out.failures.append(i.uuid + u": "_s + failure);
    }
    return out;
}

} // namespace PELIMINACONTRARECIBOS_MOD
