/*
 * Keeps the amount paid of issued documents (FactSaldoAct) in step with the receipts that pay
 * them. MarkPending flags a receipt whose balances are still to apply; PFAC_RECI_ACT_MOD::Execute
 * applies them and clears the flag in one commit. PACT_FAC_RECI_MOD::Execute writes balances for
 * documents picked by RFC and payment date, and PELIMINARECING_MOD::Execute takes payments off
 * again and cancels the receipt. Each of these four does its writing in one unit of work, undone
 * when it returns before the commit. Among the statuses, 0 is success, 101 the end of the rows and
 * 103 a row another program holds.
 */
#include "revenue/payments/ReceiptBalances.h"

#include "revenue/documents/StoredDocumentTotal.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QString>

#include <vector>

using qv::data::Cursor;

namespace revenue::payments {

// Both the balance writers below and the PPD report get their totals here. A document whose
// balance was written as 1,160.00 is therefore compared in the report with a total worked out the
// same way, and drops off the list.
qv::Currency IssuedDocumentTotal(short branch, short unit, short warehouse, const QString& series,
                                 const QString& number, short tipcte, short tipdoc, const qv::Currency& discountPercent,
                                 short retban, short factreten) {
    // Both records are filled by position. Neighbouring shorts such as tipcte and tipdoc would
    // swap without a compile error, so this order must follow StoredKey and StoredTerms.
    revenue::documents::StoredKey key{branch, unit, warehouse, series, number, tipcte, tipdoc};
    revenue::documents::StoredTerms terms{discountPercent, retban, factreten};
    return revenue::documents::StoredDocumentTotal(revenue::documents::StoredDocument::Issued, QStringLiteral("P10004"),
                                                   QStringLiteral("PFAC_RECI_ACT_MOD"), key, terms);
}

} // namespace revenue::payments

namespace {

// What is needed to total one document and to find its row again in the update. It is filled by
// position in two places, so a new or moved member must be followed in both.
struct Doc {
    short alfc, tipcte, tipdoc, retban, factreten;
    QString numser, numfact;
    qv::Currency descto;
};

// What writing the balances came to: 0, or the status of the first write
// that failed and the document it was for ("series-number").
struct Written {
    int status = 0;
    QString document;
};

// Writes each document's balance as its stored total, one update each; the
// first write that fails (a document another program holds, its wait given
// up) ends the writing and is named, its unit of work undoing what was
// written before it.
Written WriteBalances(Cursor& up, short branch, short unit, const std::vector<Doc>& docs) {
    // The balance is set to the total, not raised by a payment, so a document that comes up twice
    // is written twice with the same figure instead of being counted double.
    for (const Doc& d : docs) {
        const qv::Currency total = revenue::payments::IssuedDocumentTotal(
            branch, unit, d.alfc, d.numser, d.numfact, d.tipcte, d.tipdoc, d.descto, d.retban, d.factreten);
        // The two statements handed in, P10006 and P09995, must both keep these eight placeholders
        // in this order.
        up.SetCurrency(1, total).SetShort(2, branch).SetShort(3, unit).SetShort(4, d.alfc).SetText(5, d.numser)
            .SetText(6, d.numfact).SetShort(7, d.tipcte).SetShort(8, d.tipdoc);
        // A status other than 0 stops at once, and the caller tells 103 from the rest. The cursor
        // is released here only on failure; after success the caller does it when all its
        // documents are through.
        if (const int st = up.Execute(); st != 0) {
            up.SetClosable();
            return {st, qv::RTrim(d.numser) + u'-' + qv::RTrim(d.numfact)};
        }
    }
    return {};
}

} // namespace

namespace PFAC_RECI_ACT_MOD {

namespace {
Cursor& ReceiptMark(short conn, const char* name, const char* sql)
{
    return Cursor::Declare(conn, QString::fromLatin1(name), QStringLiteral("PFAC_RECI_ACT_MOD"),
                           QString::fromLatin1(sql));
}
} // namespace

// Gives 0 once the mark is committed, ReceiptStamped when the receipt already has a fiscal folio,
// RolledBack when the commit fails, or else the status of the statement that stopped it.
int MarkPending(short branch, short unit, const QString& series, const QString& number) {
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The check and the mark share this unit of work, so the row lock taken by the first still
    // holds at the second and no stamp can slip in between.
    qv::data::UnitOfWork work;
    // The receipt as it stands, under its row lock: marked only while it is
    // not stamped. One another program stamped meanwhile (its balances
    // applied, or about to be) is left as it is: marked again, its balances
    // would be applied a second time.
    Cursor& look = ReceiptMark(conn, "P10009",
                               "SELECT FolioFiscal FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND alfc = 0 AND "
                               "numser = ? AND numfact = ? AND tipdoc = 2 FOR UPDATE OF FacSaldosPend NOWAIT");
    look.SetLockRetry(true);
    look.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, number);
    // A folio of blanks counts as none, and one stamped row among those found is enough to refuse
    // the mark.
    bool stamped = false;
    int read = look.FetchFirst();
    for (; read == 0; read = look.FetchNext())
        if (!qv::Trim(look.GetText(1)).isEmpty())
            stamped = true;
    look.SetClosable();
    // 101 is the normal end of the rows. Another status means the read did not finish, so stamped
    // cannot be relied on.
    if (read != 101)
        return read;   // the unit of work undoes it
    if (stamped)
        return ReceiptStamped;
    Cursor& mark = ReceiptMark(conn, "P10007",
                               "UPDATE ZEP.FACT SET FacSaldosPend = 1 WHERE emfc = ? AND scfc = ? AND alfc = 0 AND "
                               "numser = ? AND numfact = ? AND tipdoc = 2");
    mark.SetLockRetry(true);
    mark.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, number);
    const int st = mark.Execute();
    mark.SetClosable();
    if (st != 0)
        return st;   // the unit of work undoes it
    return work.Commit() == 0 ? 0 : qv::data::UnitOfWork::RolledBack;
}

// The order matters: lock the receipt, read its payments, write the balance of each paid document,
// clear the mark, commit. A second call for the same receipt finds the mark at 0 and returns
// NotPending without writing.
revenue::payments::Balances Execute(short branch, short unit, const QString& series, const QString& number) {
    using revenue::payments::Balances;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Balances out;
    qv::data::UnitOfWork work;
    // The receipt under its row lock: its balances are applied while its mark
    // says they are still to apply, and by one program at a time.
    Cursor& receipt = ReceiptMark(conn, "P10001",
                                  "SELECT FacSaldosPend FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND alfc = 0 AND "
                                  "numser = ? AND numfact = ? AND tipdoc = 2 FOR UPDATE OF FacSaldosPend NOWAIT");
    receipt.SetLockRetry(true);
    receipt.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, number);
    // Stays false also when there is no such receipt, so that case ends as NotPending too.
    bool pending = false;
    int st = receipt.FetchFirst();
    for (; st == 0; st = receipt.FetchNext())
        if (receipt.GetShort(1) == 1)
            pending = true;
    receipt.SetClosable();
    // Busy can concern the receipt or one of the documents it pays. receiptBusy is set only here,
    // which lets the caller tell which of them the name in busy stands for.
    if (st == 103) {
        out.state = Balances::Busy;
        out.busy = qv::RTrim(series) + u'-' + qv::RTrim(number);
        out.receiptBusy = true;
        return out;
    }
    if (st != 101) {
        out.state = Balances::Failed;
        return out;
    }
    if (!pending) {
        out.state = Balances::NotPending;
        return out;
    }

    Cursor& pays = Cursor::Declare(conn, QStringLiteral("P10002"), QStringLiteral("PFAC_RECI_ACT_MOD"),
                                   QStringLiteral("SELECT CxcNumSer, CxcNumFact FROM ZEP.FACTCXC WHERE emfc = ? AND "
                                                  "scfc = ? AND alfc = 0 AND numser = ? AND numfact = ? ORDER BY emfc, "
                                                  "scfc, alfc, numser, numfact, cxcNoPago"));
    pays.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, number);
    // The payments are read in full before the first document is looked up. A document paid by two
    // payments of this receipt is listed twice and gets its total written twice.
    std::vector<std::pair<QString, QString>> paid;
    for (int p = pays.FetchFirst(); p == 0; p = pays.FetchNext())
        paid.emplace_back(pays.GetText(1), pays.GetText(2));
    pays.SetClosable();

    Cursor& docs = Cursor::Declare(conn, QStringLiteral("P10003"), QStringLiteral("PFAC_RECI_ACT_MOD"),
                                   QStringLiteral("SELECT tipcte, tipdoc, numfact, numser, factreten, retban, DesctoFact "
                                                  "FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND alfc = 0 AND numser = ? "
                                                  "AND numfact = ? ORDER BY emfc, scfc, alfc, numser, numfact"));
    Cursor& up = Cursor::Declare(conn, QStringLiteral("P10006"), QStringLiteral("PFAC_RECI_ACT_MOD"),
                                 QStringLiteral("UPDATE ZEP.FACT SET DoctoB = 6, FactSaldoAct = ? WHERE emfc = ? AND "
                                                "scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND "
                                                "tipdoc = ?"));
    up.SetLockRetry(true);
    for (const auto& [ser, fac] : paid) {
        // The columns are rearranged into the order of Doc: retban is column 6 and factreten
        // column 5, series column 4 and number column 3. The leading 0 is the alfc that the query
        // itself fixes.
        std::vector<Doc> found;
        docs.SetShort(1, branch).SetShort(2, unit).SetText(3, ser).SetText(4, fac);
        for (int d = docs.FetchFirst(); d == 0; d = docs.FetchNext())
            found.push_back({0, docs.GetShort(1), docs.GetShort(2), docs.GetShort(6), docs.GetShort(5),
                             docs.GetText(4), docs.GetText(3), docs.GetCurrency(7)});
        docs.SetClosable();
        if (const Written w = WriteBalances(up, branch, unit, found); w.status != 0) {
            out.state = w.status == 103 ? Balances::Busy : Balances::Failed;
            out.busy = w.document;
            return out;   // the unit of work undoes every balance written before it
        }
    }
    up.SetClosable();

    // Cleared in the same unit of work as the balances: if either fails, the mark stays at 1 and
    // the balances stay as they were, so the receipt can be taken up again. The row is already
    // locked by this unit of work.
    Cursor& done = ReceiptMark(conn, "P10008",
                               "UPDATE ZEP.FACT SET FacSaldosPend = 0 WHERE emfc = ? AND scfc = ? AND alfc = 0 AND "
                               "numser = ? AND numfact = ? AND tipdoc = 2");
    done.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, number);
    const int cleared = done.Execute();
    done.SetClosable();
    // The commit is tried only when the mark was cleared, because the test stops at the first
    // failure.
    if (cleared != 0 || work.Commit() != 0)
        out.state = Balances::Failed;
    return out;
}

} // namespace PFAC_RECI_ACT_MOD

namespace PACT_FAC_RECI_MOD {

// Takes documents at DoctoB 1 to 5 with their balance set to the full total, so a second run with
// the same arguments no longer finds them.
revenue::payments::Balances Execute(short branch, short unit, const QString& rfc, const qv::Date& from,
                                    const qv::Date& to) {
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& docs = Cursor::Declare(
        conn, QStringLiteral("P09992"), QStringLiteral("PACT_FAC_RECI_MOD"),
        QStringLiteral("SELECT alfc, numser, numfact, tipcte, tipdoc, factreten, retban, DesctoFact FROM ZEP.FACT "
                       "WHERE emfc = ? AND scfc = ? AND FechaPagoB >= ? AND FechaPagoB < ? AND rfcfact = ? AND "
                       "DoctoB = 1 ORDER BY emfc, scfc, alfc, numser, numfact"));
    // The end of the range is the day after the last one, compared with "less than", so a payment
    // at any hour of that last day is in.
    docs.SetShort(1, branch).SetShort(2, unit).SetDate(3, from).SetDate(4, qv::Date::fromDayCount(to.toDayCount() + 1))
        .SetText(5, qv::RTrim(rfc));
    std::vector<Doc> found;
    for (int st = docs.FetchFirst(); st == 0; st = docs.FetchNext())
        found.push_back({docs.GetShort(1), docs.GetShort(4), docs.GetShort(5), docs.GetShort(7), docs.GetShort(6),
                         docs.GetText(2), docs.GetText(3), docs.GetCurrency(8)});
    docs.SetClosable();
    // DoctoB = 1 is tested again here because the list was read without a lock and before the unit
    // of work began: a document that left that state in between is not overwritten.
    Cursor& up = Cursor::Declare(conn, QStringLiteral("P09995"), QStringLiteral("PACT_FAC_RECI_MOD"),
                                 QStringLiteral("UPDATE ZEP.FACT SET DoctoB = 5, FactSaldoAct = ? WHERE emfc = ? AND "
                                                "scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND "
                                                "tipdoc = ? AND DoctoB = 1"));
    up.SetLockRetry(true);
    qv::data::UnitOfWork work;
    revenue::payments::Balances out;
    if (const Written w = WriteBalances(up, branch, unit, found); w.status != 0) {
        out.state = w.status == 103 ? revenue::payments::Balances::Busy : revenue::payments::Balances::Failed;
        out.busy = w.document;
        return out;   // the unit of work undoes every one written before it
    }
    up.SetClosable();
    if (work.Commit() != 0)
        out.state = revenue::payments::Balances::Failed;
    return out;
}

} // namespace PACT_FAC_RECI_MOD

namespace PELIMINARECING_MOD {

// The unnamed arguments are not used. The receipt is checked under its lock, its payments are
// taken off the documents they paid, the receipt gets its "X", and all of it is committed
// together. A second call finds the "X" and returns NotPending, so the payments are not taken off
// twice.
Cancellation Execute(short tipdoc, short, int, const QString& number, short branch, short unit, short, int,
                     const QString& series) {
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    // A statement that did not do its part ends the cancellation (the unit of
    // work rolls back): busy only when another program holds what it
    // writes, otherwise the database's refusal, with its cause read at once.
    const auto stopped = [](int status) {
        if (status == 103)
            return Cancellation{Outcome::Busy, {}};
        return Cancellation{Outcome::Refused, qv::data::RefusalCause(status)};
    };
    // The receipt under its row lock: live, without fiscal folio and not
    // being stamped. Anything else is left alone.
    Cursor& lock = Cursor::Declare(
        conn, QStringLiteral("P09951"), QStringLiteral("PELIMINARECING_MOD"),
        QStringLiteral("SELECT alfc, tipcte, FolioFiscal, cancelfac, FacTimbrando FROM ZEP.FACT WHERE emfc = ? AND "
                       "scfc = ? AND numfact = ? AND numser = ? AND tipdoc = ? FOR UPDATE OF cancelfac NOWAIT"));
    // No retry here: a receipt held by another program comes back as Busy without waiting, unlike
    // in the two functions above that lock it with retry on.
    lock.SetLockRetry(false);
    lock.SetShort(1, branch).SetShort(2, unit).SetText(3, number).SetText(4, series).SetShort(5, tipdoc);
    int st = lock.FetchFirst();
    // 101 on the first fetch means no such receipt; it passes by the loop and ends as NotPending.
    if (st != 0 && st != 101) {
        lock.SetClosable();
        return stopped(st);
    }
    // Both are gathered over all matching rows, since the query does not restrict alfc. A row
    // being stamped outweighs a pending one, because stamping is tested first.
    bool pending = false, stamping = false;
    for (; st == 0; st = lock.FetchNext()) {
        if (qv::Trim(lock.GetText(3)).isEmpty() && qv::Trim(lock.GetText(4)).isEmpty())
            pending = true;
        if (!qv::Trim(lock.GetText(5)).isEmpty())
            stamping = true;
    }
    lock.SetClosable();
    if (st != 101)
        return stopped(st);
    if (stamping)
        return {Outcome::Busy, {}};
    if (!pending)
        return {Outcome::NotPending, {}};

    // This query takes and returns the number before the series, the reverse of P10002, so
    // bindings cannot be copied from one to the other.
    Cursor& pays = Cursor::Declare(conn, QStringLiteral("P09952"), QStringLiteral("PELIMINARECING_MOD"),
                                   QStringLiteral("SELECT CxcNumFact, CxcNumSer, cxcImporte FROM ZEP.FACTCXC WHERE emfc "
                                                  "= ? AND scfc = ? AND numfact = ? AND numser = ? AND tipdoc = ? ORDER "
                                                  "BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago"));
    pays.SetShort(1, branch).SetShort(2, unit).SetText(3, number).SetText(4, series).SetShort(5, tipdoc);
    struct Pay {
        QString fac, ser;
        qv::Currency amount;
    };
    std::vector<Pay> all;
    for (int s = pays.FetchFirst(); s == 0; s = pays.FetchNext())
        all.push_back({pays.GetText(1), pays.GetText(2), pays.GetCurrency(3)});
    pays.SetClosable();
    // The amount is subtracted from what is stored, so each payment counts: a document at 1,000.00
    // with payments of 400.00 and 100.00 in this receipt ends at 500.00.
    Cursor& off = Cursor::Declare(conn, QStringLiteral("P09953"), QStringLiteral("PELIMINARECING_MOD"),
                                  QStringLiteral("UPDATE ZEP.FACT SET FactSaldoAct = FactSaldoAct - ? WHERE emfc = ? AND "
                                                 "scfc = ? AND numfact = ? AND numser = ?"));
    for (const Pay& p : all) {
        off.SetCurrency(1, p.amount).SetShort(2, branch).SetShort(3, unit).SetText(4, p.fac).SetText(5, p.ser);
        if (const int written = off.Execute(); written != 0)
            return stopped(written);
    }
    Cursor& cancel = Cursor::Declare(conn, QStringLiteral("P09954"), QStringLiteral("PELIMINARECING_MOD"),
                                     QStringLiteral("UPDATE ZEP.FACT SET cancelfac = 'X' WHERE emfc = ? AND scfc = ? AND "
                                                    "numfact = ? AND numser = ? AND tipdoc = ?"));
    cancel.SetShort(1, branch).SetShort(2, unit).SetText(3, number).SetText(4, series).SetShort(5, tipdoc);
    if (const int written = cancel.Execute(); written != 0)
        return stopped(written);
    // RolledBack is not a database status, so StatusCode is passed on in its place; stopped can
    // then still tell a held row (103) from a refusal and look up the cause.
    if (const int committed = work.Commit(); committed != 0)
        return stopped(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : committed);
    return {Outcome::Cancelled, {}};
}

} // namespace PELIMINARECING_MOD
