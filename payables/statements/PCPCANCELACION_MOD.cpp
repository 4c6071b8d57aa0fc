/*
 * Cancels a contra-recibo in one unit of work. Execute reads and locks the matching CORE1 rows,
 * refuses those that are paid, held for payment or published, then frees or deletes their CARGA1
 * lines, writes a log row and deletes the CORE1 row. The helpers return database statuses and
 * leave ending the work to Execute, whose every way out passes through one closing step that
 * commits or rolls back and then tells the user. Status 0 means done, 101 the end of the rows and
 * 103 a row held by somebody else.
 */
#include "payables/statements/PCPCANCELACION_MOD.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPCANCELACION_MOD {

namespace {

const QString kObject = u"PCPCANCELACION"_s;
const QString kPaid = u"¡ADVERTENCIA!: No se puede cancelar este contra recibo ya que se encuentra pagado..."_s;
const QString kPublished = u"¡ADVERTENCIA!: No se puede cancelar este contra recibo ya que se encuentra publicado en "
                           "el portal de cadenas productivas..."_s;
const QString kNotFound = u"¡ADVERTENCIA!: No se puede cancelar este número de contra recibo. No existe..."_s;
// The contra-recibo another user holds (the clerk gave up waiting for it).
QString locked()
{
    return qv::data::HeldMessage(u"Registroreservado por otro"_s, {});
}
// The cancellation the database did not take, and why.
QString notCancelled(int status)
{
    return u"No se pudo cancelar el contra recibo: %1; no se modificó nada."_s.arg(qv::data::RefusalCause(status));
}

// One CORE1 row as read under lock. It carries the whole key for deleteRow, the values copied to
// the log and the marks that decide whether a payment holds it.
struct Row {
    short anio = 0, branch = 0, unit = 0, provcls = 0, periodo = 0;
    std::int32_t provnum = 0, number = 0;
    qv::Date due;
    QString status, iden;
    qv::Date published;
    qv::Currency total;
    qv::factoring::PayableMarks marks;
};

struct Lines {
    int status = 0;        // of the first write that did not succeed (0 all done)
    bool found = false;
    int adjustments = 0;   // adjustment lines deleted
};

// Frees the contra-recibo's delivery-note, return and penalty lines and
// deletes its adjustment lines (within the caller's unit of work).
Lines releaseLines(short branch, short unit, std::int32_t provider, std::int32_t number, const qv::Date& due)
{
    // The part of a line's key that varies. Branch and unit are the same for all lines of the call
    // and are bound from the arguments.
    struct Key {
        short aniio, provcls, tiporne, linea;
        std::int32_t provnum, notent;
        QString empralma;
    };
    // NOWAIT makes a line held by another user fail at once instead of waiting. In these tables
    // emprempr takes the branch and emprsuc the unit, which matters when binding parameters.
    Cursor& sel = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00205"_s, kObject,
        u"SELECT status1, tiporne, aniio, provcls, provnum, empralma, notent, linea FROM ZEP.CARGA1 "
        "WHERE status1 <> 'P' AND emprempr = ? AND emprsuc = ? AND provcls = 1 AND provnum = ? AND crecib = ? "
        "AND fchint = ? ORDER BY aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea "
        "FOR UPDATE OF status1 NOWAIT"_s);
    sel.SetFetchSize(10);
    sel.SetShort(1, branch).SetShort(2, unit).SetLong(3, provider).SetLong(4, number).SetDate(5, due);
    QList<Key> keys;
    int st = sel.FetchFirst();
    for (; st == 0; st = sel.FetchNext()) {
        if (sel.GetText(1) == u"P")
            continue;
        // The select list is not in the order of the fields: tiporne is column 2, aniio 3 and
        // linea 8.
        keys.append({.aniio = sel.GetShort(3), .provcls = sel.GetShort(4), .tiporne = sel.GetShort(2),
                     .linea = sel.GetShort(8), .provnum = sel.GetLong(5), .notent = sel.GetLong(7),
                     .empralma = sel.GetText(6)});
    }
    sel.SetClosable();
    Lines out;
    // The loop ends on any status but 0. Only 101 says that all lines were read; anything else
    // goes back before a single line is changed.
    if (st != 101) {
        out.status = st;
        return out;
    }
    out.found = !keys.isEmpty();
    const QString where = u" WHERE aniio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? "
                          "AND empralma = ? AND tiporne = ? AND notent = ? AND linea = ?"_s;
    // Both statements end in the same WHERE text, so the nine key parameters keep one order and
    // only their starting position differs.
    Cursor& del = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00206"_s, kObject, u"DELETE FROM ZEP.CARGA1"_s + where);
    Cursor& upd = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00207"_s, kObject,
        u"UPDATE ZEP.CARGA1 SET status1 = 'C', fchint = ?, crecib = 0, presef = ?, observ = ?, selecc = ?, "
        "FacturUUID = ?, FacturUUID2 = ?, FacturUUID3 = ?"_s + where);
    for (const Key& k : keys) {
        // Types 1, 2 and 20 go back to being free lines; all others count as adjustments and are
        // deleted. Lines of types 1, 20 and 5 give two updates, one delete and an adjustments
        // count of 1.
        const bool keep = k.tiporne == 1 || k.tiporne == 2 || k.tiporne == 20;
        Cursor& c = keep ? upd : del;
        // fchint and presef empty, then observ, selecc and the three UUIDs.
        int pos = 1;
        // The update has seven parameters in its SET part, so its key runs from 8 to 16; the
        // delete has none there and its key runs from 1 to 9. A new SET parameter must move pos as
        // well.
        if (keep) {
            c.SetDate(1, qv::Date());
            c.SetDate(2, qv::Date());
            for (int i = 3; i <= 7; ++i)
                c.SetText(i, QString());
            pos = 8;
        }
        c.SetShort(pos, k.aniio).SetShort(pos + 1, branch).SetShort(pos + 2, unit).SetShort(pos + 3, k.provcls)
            .SetLong(pos + 4, k.provnum).SetText(pos + 5, k.empralma).SetShort(pos + 6, k.tiporne)
            .SetLong(pos + 7, k.notent).SetShort(pos + 8, k.linea);
        const int written = c.Execute();
        if (written != 0) {
            // Stops at the first failed write. Lines already changed are undone by the caller,
            // which rolls back on any status other than 0.
            out.status = written;
            return out;
        }
        if (!keep)
            ++out.adjustments;
    }
    return out;
}

// The day of the database server ("yyyy-mm-dd ..."); the empty date when it
// cannot be read.
qv::Date serverDay()
{
    // The first ten characters are the day: "2024-03-15 10:20:30" gives 2024-03-15. An unreadable
    // day does not stop the cancellation; the log row then gets the empty date.
    const QDate day =
        QDate::fromString(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10), u"yyyy-MM-dd"_s);
    return day.isValid() ? qv::Date::fromQDate(day) : qv::Date();
}

// Copies the row's identity and total to the log, where they remain after the CORE1 row is
// deleted. The account is cut to 20 characters.
int writeLog(const Row& r, const QString& account, short event, const qv::Date& day, const QString& time)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00203"_s, kObject,
        u"INSERT INTO ZEP.SUCESOSCRS (SucCve, UopCve, UsuCta, tipovcls, provnumcr, corenumecr, corefevecr, "
        "coreimtotcr, coreidencr, fechaevento, horasuceso, idevento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    c.SetShort(1, r.branch).SetShort(2, r.unit).SetText(3, account.left(20)).SetShort(4, r.provcls)
        .SetLong(5, r.provnum).SetLong(6, r.number).SetDate(7, r.due).SetCurrency(8, r.total).SetText(9, r.iden)
        .SetDate(10, day).SetText(11, time).SetShort(12, event);
    const int st = c.Execute();
    // A log row already there does not stop the cancellation.
    return st == 1 ? 0 : st;
}

// Deletes by the full key, year and period included, because Execute finds its rows without those
// two and may hold several.
int deleteRow(const Row& r)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00204"_s, kObject,
        u"DELETE FROM ZEP.CORE1 WHERE anio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? "
        "AND periodo = ? AND corenume = ?"_s);
    c.SetShort(1, r.anio).SetShort(2, r.branch).SetShort(3, r.unit).SetShort(4, r.provcls).SetLong(5, r.provnum)
        .SetShort(6, r.periodo).SetLong(7, r.number);
    return c.Execute();
}

void tell(const QString& text)
{
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

} // namespace

// The count covers deleted adjustment lines only. With 0 the short text is used, even when
// delivery-note lines were freed; with 2 the text names the two adjustments.
QString CancelledText(int adjustments)
{
    if (adjustments == 0)
        return u"El contra recibo fue eliminado del sistema..."_s;
    return u"El contra recibo y "_s + qv_stdfu_mod::StrNumber(double(adjustments), 10, 0) + u" ajuste(s) "_s
           + u"se eliminaron del sistema, ahora puede elaborar uno nuevo con las misma(s) nota(s) de entrada."_s;
}

Outcome Execute(short branch, short unit, std::int32_t provider, std::int32_t number, const qv::Date& due,
                const QString& account, short event)
{
    // Holds the row locks and all the writes together, so a failure part of the way leaves neither
    // freed lines nor a log row behind.
    qv::data::UnitOfWork work;
    // The contra-recibo, in whatever year it was filed, held until the end.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00202"_s, kObject,
        u"SELECT corefeve, corenume, provnum, provcls, emprsuc, emprempr, anio, corestat, corepublicado, coreimtot, "
        "coreiden, periodo, "_s + QLatin1StringView(qv::factoring::kCoreMarkColumns) + u" FROM ZEP.CORE1 WHERE emprempr = ? AND emprsuc = ? AND provcls = 1 AND provnum = ? "
        "AND corenume = ? AND corefeve = ? ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume "
        "FOR UPDATE OF corestat NOWAIT"_s);
    // The time of day is dropped from the due date here, as it is in the calls to releaseLines, so
    // both tables are searched by the same day.
    c.SetShort(1, branch).SetShort(2, unit).SetLong(3, provider).SetLong(4, number).SetDate(5, due.datePart());
    QList<Row> rows;
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext()) {
        Row r;
        r.due = c.GetDateValue(1).datePart();
        r.number = c.GetLong(2);
        r.provnum = c.GetLong(3);
        r.provcls = c.GetShort(4);
        r.unit = c.GetShort(5);
        r.branch = c.GetShort(6);
        r.anio = c.GetShort(7);
        r.status = c.GetText(8);
        r.published = c.GetDateValue(9);
        r.total = c.GetCurrency(10);
        r.iden = c.GetText(11);
        r.periodo = c.GetShort(12);
        // Twelve columns come before the marks in the select, hence 13. A column added ahead of
        // them has to move this number.
        r.marks = qv::factoring::CoreMarks(c, 13);
        rows << r;
    }
    c.SetClosable();

    // Ends the run: the work committed (or undone), then the message.
    const auto finish = [&work](Outcome outcome, const QString& text) {
        // Locked and Failed undo the work. For the other outcomes a commit that fails turns the
        // answer into Failed, with the cause in the message. The message comes after the work has
        // ended, so no row stays locked while the user reads it.
        if (outcome == Outcome::Locked || outcome == Outcome::Failed) {
            work.Rollback();
        } else if (const int committed = work.Commit(); committed != 0) {
            const QString text = notCancelled(committed);
            work.Rollback();
            tell(text);
            return Outcome::Failed;
        }
        tell(text);
        return outcome;
    };
    // Used for the first read and for every later write, so a lock met at any stage is told as a
    // contra-recibo in use, and other statuses with their cause.
    const auto failure = [&](int status) {
        return status == 103 ? finish(Outcome::Locked, locked()) : finish(Outcome::Failed, notCancelled(status));
    };
    if (st != 101)
        return failure(st);

    // Taken once, so all log rows of a run carry the same day and time. The day is the database
    // server's, the time that of the local clock.
    const qv::Date day = serverDay();
    const QString time = QTime::currentTime().toString(u"hh:mm:ss"_s);
    bool released = false;
    int adjustments = 0;
    for (const Row& r : rows) {
        // The checks run from status to payment hold to publication, and the first that fails
        // picks the message. Any status other than "C", an empty one included, is answered as
        // paid.
        if (r.status != u"C")
            return finish(Outcome::Paid, kPaid);
        // In a payment request whose cheque is out, discounted to a bank, a
        // payment to its supplier recorded on it: cancelled, the request's
        // cheque or the bank's discount would pay a document that is gone.
        if (const qv::factoring::Hold h = qv::factoring::HeldForPayment(r.marks, qv::factoring::PayableWriter::Rewrite);
            h != qv::factoring::Hold::Free)
            return finish(Outcome::Held, qv::factoring::HeldNote(QString::number(r.number), h, r.marks));
        // An empty day means the document was not published; any date in the column blocks the
        // cancellation.
        if (!r.published.isEmptyDay())
            return finish(Outcome::Published, kPublished);
        const Lines lines = releaseLines(branch, unit, provider, number, due.datePart());
        if (lines.status != 0)
            return failure(lines.status);
        // A row for which no line was found is neither logged nor deleted.
        if (!lines.found)
            return finish(Outcome::NotFound, kNotFound);
        released = true;
        adjustments += lines.adjustments;
        if (const int logged = writeLog(r, account, event, day, time); logged != 0)
            return failure(logged);
        if (const int deleted = deleteRow(r); deleted != 0)
            return failure(deleted);
    }
    if (rows.isEmpty()) {
        // Lines numbered with a contra-recibo that has no row: freed all the
        // same, without a log row.
        const Lines lines = releaseLines(branch, unit, provider, number, due.datePart());
        if (lines.status != 0)
            return failure(lines.status);
        if (!lines.found)
            return finish(Outcome::NotFound, kNotFound);
        released = true;
        adjustments = lines.adjustments;
    }
    // Holds on both ways here: the loop set it for at least one row, or the case without rows did.
    // All other cases have returned by now.
    Q_ASSERT(released);
    return finish(Outcome::Cancelled, CancelledText(adjustments));
}

} // namespace PCPCANCELACION_MOD
