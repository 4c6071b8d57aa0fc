/*
 * Keeps the collected amount of invoices and matches spreadsheet lines to stored invoices, through
 * three separate procedures. Each reads the rows it works from into memory, releases that cursor
 * and then writes within a unit of work, so a return before the commit leaves nothing changed. The
 * first works under row locks and gives up at once when they are held; the two that follow the
 * spreadsheet wait for held rows and let the window work between lines. Status 0 is success, 101
 * the end of the rows and 103 a row held by another user.
 */
#include "revenue/collected_invoice_selection/CollectedInvoices.h"

#include "revenue/payments/ReceiptBalances.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

using qv::data::Cursor;

namespace {
// Lets the window process its messages at most every 10 milliseconds.
void KeepResponsive(QElapsedTimer& t) {
    // The timer restarts after the messages are handled, so the time they take does not count
    // towards the next 10 milliseconds.
    if (t.elapsed() >= 10) {
        QCoreApplication::processEvents();
        t.restart();
    }
}
} // namespace

namespace PMARCAFOLIOSING_MOD {

bool Execute(short emfc, short scfc, short alfc, const QString& numser, const QString& numfact,
             const qv::Currency& amount, QString* cause) {
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Opened before the SELECT, since the locks that FOR UPDATE takes have to last until the new
    // amounts are written and committed.
    qv::data::UnitOfWork work;
    Cursor& c = Cursor::Declare(conn, QStringLiteral("P09892"), QStringLiteral("PMARCAFOLIOSING_MOD"),
                                QStringLiteral("SELECT tipcte, tipdoc, FactSaldoAct, DesctoFact, retban, factreten "
                                               "FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? "
                                               "AND numfact = ? ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, "
                                               "tipdoc FOR UPDATE OF FactSaldoAct NOWAIT"));
    // NOWAIT makes a held row fail at once, and with retries off that failure comes straight back
    // as status 103.
    c.SetLockRetry(false);
    c.SetShort(1, emfc).SetShort(2, scfc).SetShort(3, alfc).SetText(4, numser).SetText(5, numfact);
    struct Row {
        short tipcte, tipdoc, retban, factreten;
        qv::Currency saldo, descto;
    };
    std::vector<Row> rows;
    // a refusal of the database stops it with its cause, read at once
    const auto refused = [cause](int status) {
        // A held row leaves `cause` as it was, which is how a caller tells it from a refusal.
        // RolledBack is the unit's own status and not a database code, so the code to explain is
        // taken from StatusCode.
        if (cause && status != 103)
            *cause = qv::data::RefusalCause(status == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                       : status);
        return false;
    };
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(1), c.GetShort(2), c.GetShort(5), c.GetShort(6), c.GetCurrency(3), c.GetCurrency(4)});
    c.SetClosable();
    // 101 is the ordinary end of the rows; any other status means the read broke off, and nothing
    // may be written from a partial list.
    if (st != 101)
        return refused(st);
    Cursor& up = Cursor::Declare(conn, QStringLiteral("P09893"), QStringLiteral("PMARCAFOLIOSING_MOD"),
                                 QStringLiteral("UPDATE ZEP.FACT SET FactSaldoAct = ? WHERE emfc = ? AND scfc = ? AND "
                                                "alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ?"));
    for (const Row& r : rows) {
        const qv::Currency total = revenue::payments::IssuedDocumentTotal(emfc, scfc, alfc, numser, numfact, r.tipcte,
                                                                          r.tipdoc, r.descto, r.retban, r.factreten);
        // Each row gets the whole amount; it is not shared out among them. With 300.00 collected
        // and 200.00 paid, the 500.00 is accepted against a total of 500.00 and turned down
        // against 450.00, and then rows already updated in this loop are undone too.
        const qv::Currency collected = r.saldo + amount;
        if (collected > total)
            return false;   // never past the document's total: the unit rolls back
        up.SetCurrency(1, collected).SetShort(2, emfc).SetShort(3, scfc).SetShort(4, alfc).SetText(5, numser)
            .SetText(6, numfact).SetShort(7, r.tipcte).SetShort(8, r.tipdoc);
        if (const int written = up.Execute(); written != 0)
            return refused(written);
    }
    if (const int committed = work.Commit(); committed != 0)
        return refused(committed);
    return true;
}

} // namespace PMARCAFOLIOSING_MOD

namespace PACT_SALDOS_MOD {

QString Execute() {
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& lines = Cursor::Declare(conn, QStringLiteral("P10062"), QStringLiteral("PACT_SALDOS_MOD"),
                                    QStringLiteral("SELECT NUMSEREXC, NUMFACTEXC, FACTURAFOLIOEXC FROM ZEP.PASECFDIPAGO "
                                                   "ORDER BY FACTURAFOLIOEXC"));
    std::vector<std::pair<QString, QString>> named;
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext())
        named.emplace_back(qv::RTrim(lines.GetText(1)), qv::RTrim(lines.GetText(2)));
    lines.SetClosable();
    Cursor& up = Cursor::Declare(conn, QStringLiteral("P10063"), QStringLiteral("PACT_SALDOS_MOD"),
                                 QStringLiteral("UPDATE ZEP.FACT SET FactSaldoAct = 0 WHERE (numser = ?) AND (numfact = ?)"));
    // Unlike the single-invoice update, a held row is retried here; 103 arrives only once the
    // waiting has ended without the lock.
    up.SetLockRetry(true);
    QElapsedTimer t;
    t.start();
    // One unit spans the whole sheet, so a failure at the tenth invoice also undoes the first
    // nine; an empty sheet goes straight to the commit.
    qv::data::UnitOfWork work;
    for (const auto& [ser, fac] : named) {
        up.SetText(1, ser).SetText(2, fac);
        // the unit of work undoes every one before it
        if (const int st = up.Execute(); st != 0) {
            up.SetClosable();
            if (st == 103)
                return qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando la factura %1-%2; no se "
                                                            "actualizó el saldo de ninguna factura.")
                                                 .arg(ser, fac),
                                             QStringLiteral("no se actualizó el saldo de ninguna factura"));
            return QStringLiteral("No se pudo guardar el saldo de la factura %1-%2: %3; no se actualizó ninguna.")
                .arg(ser, fac, qv::data::RefusalCause(st));
        }
        // The window's messages are handled here with the unit still open and its updates not yet
        // committed.
        KeepResponsive(t);
    }
    up.SetClosable();
    if (const int committed = work.Commit(); committed != 0)
        return QStringLiteral("No se pudo guardar el saldo de las facturas: %1; no se actualizó ninguna.")
            .arg(qv::data::RefusalCause(committed));
    return {};
}

} // namespace PACT_SALDOS_MOD

namespace PMARCAEXCEL_MOD {

QString Execute() {
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& lines = Cursor::Declare(conn, QStringLiteral("P10022"), QStringLiteral("PMARCAEXCEL_MOD"),
                                    QStringLiteral("SELECT NUMSEREXC, NUMFACTEXC, NOEXISTE, FACTURAFOLIOEXC FROM "
                                                   "ZEP.PASECFDIPAGO ORDER BY FACTURAFOLIOEXC"));
    struct Line {
        // `id` keeps the text exactly as read, since it goes back into the WHERE that marks the
        // line; it is trimmed only for messages.
        QString ser, fac, id;
    };
    std::vector<Line> all;
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext())
        all.push_back({qv::Trim(lines.GetText(1)), qv::Trim(lines.GetText(2)), lines.GetText(4)});
    lines.SetClosable();
    // The series and folio as stored (the sheet's values come trimmed), so
    // that the index FACT_SERIE_FOLIO finds the document.
    Cursor& find = Cursor::Declare(conn, QStringLiteral("P10024"), QStringLiteral("PMARCAEXCEL_MOD"),
                                   QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM ZEP.FACT "
                                                  "WHERE numser = ? AND numfact = ? ORDER BY emfc, scfc, alfc, "
                                                  "numser, numfact, tipcte, tipdoc"));
    Cursor& mark = Cursor::Declare(
        conn, QStringLiteral("P10023"), QStringLiteral("PMARCAEXCEL_MOD"),
        QStringLiteral("UPDATE ZEP.PASECFDIPAGO SET NOEXISTE = ?, EXCEMFC = ?, EXCSCFC = ?, EXCALFC = ?, EXCNUMSER = ?, "
                       "EXCNUMFACT = ?, EXCTIPCTE = ?, EXCTIPDOC = ? WHERE FACTURAFOLIOEXC = ?"));
    mark.SetLockRetry(true);
    QElapsedTimer t;
    t.start();
    qv::data::UnitOfWork work;
    for (const Line& l : all) {
        find.SetText(1, l.ser).SetText(2, l.fac);
        // A line with a blank series or number counts as not found without asking the database.
        // When several documents share both values, the ORDER BY decides which one is taken, so a
        // repeated run picks the same.
        const bool found = !l.ser.isEmpty() && !l.fac.isEmpty() && find.FetchFirst() == 0;
        mark.SetText(1, found ? QStringLiteral("S") : QStringLiteral("N"));
        if (found) {
            mark.SetShort(2, find.GetShort(1)).SetShort(3, find.GetShort(2)).SetShort(4, find.GetShort(3))
                .SetText(5, find.GetText(4)).SetText(6, find.GetText(5)).SetShort(7, find.GetShort(6))
                .SetShort(8, find.GetShort(7));
        } else {
            // Parameters 2 to 8 are bound on both paths because the cursor is reused, and NULL
            // wipes a key that an earlier run may have left on the line.
            mark.SetNull(2).SetNull(3).SetNull(4).SetNull(5).SetNull(6).SetNull(7).SetNull(8);
        }
        find.SetClosable();
        mark.SetText(9, l.id);
        // the unit of work undoes every one before it
        if (const int st = mark.Execute(); st != 0) {
            mark.SetClosable();
            if (st == 103)
                return qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando el renglón %1 de la hoja; "
                                                            "no se marcó ningún documento.")
                                                 .arg(qv::Trim(l.id)),
                                             QStringLiteral("no se marcó ningún documento"));
            return QStringLiteral("No se pudo marcar el renglón %1 de la hoja: %2; no se marcó ningún documento.")
                .arg(qv::Trim(l.id), qv::data::RefusalCause(st));
        }
        KeepResponsive(t);
    }
    mark.SetClosable();
    if (const int committed = work.Commit(); committed != 0)
        return QStringLiteral("No se pudieron guardar las marcas de la hoja: %1; no se marcó ningún documento.")
            .arg(qv::data::RefusalCause(committed));
    return {};
}

} // namespace PMARCAEXCEL_MOD
