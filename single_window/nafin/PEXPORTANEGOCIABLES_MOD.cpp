/*
 * Publishes contra-recibos in three passes. Execute first copies the candidates into a list, then
 * checks each one and turns the accepted ones into text lines plus a list of keys, and last writes
 * the file and marks those keys. The file comes before the marks, so a failed write leaves no row
 * marked, while a failed mark or commit leaves a file that the message has to explain. Checks and
 * marks share one unit of work, and each exit shows its message in a dialog and returns it in the
 * result.
 */
#include "single_window/nafin/PEXPORTANEGOCIABLES_MOD.h"

#include "single_window/nafin/NafinFiles.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/PaymentHold.h"
#include "common/factoring/PublicationLine.h"

#include <QDir>
#include <QList>

using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = QStringLiteral("PEXPORTANEGOCIABLES");

// Identifies one CONTRAR1 row; the offer check, the lock and the mark all need the four values
// together, since number alone does not tell rows apart.
struct Key {
    short branch = 0, unit = 0;
    QString rfc;
    qint32 number = 0;
};

} // namespace

// The written flag says only that the file was completed: it stays true when a mark or the commit
// fails afterwards, so callers learn the final outcome from message. The type of contra-recibo is
// not a parameter but follows from user and branch.
PEXPORTANEGOCIABLES_MOD::Result PEXPORTANEGOCIABLES_MOD::Execute(const QString& path, short folio,
                                                                 const qv::Date& sendDate, const QString& user,
                                                                 short branch, short company)
{
    using qv::factoring::AmountField;
    using qv::factoring::DateField;
    Result result;
    const short type = nafin::ContraReciboType(nafin::TypeList::Export, user, branch);

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The supplier by the contra-recibo's RFC, the catalog's whole key.
    Cursor& rows = Cursor::Declare(
        conn, QStringLiteral("P07101"), kObject,
        QStringLiteral("SELECT C.CrFecha, C.CrVenNafin, C.CrImpNetoFact, C.CrTipoCompra, C.Crcapitulo, "
                       "C.CrFchRecepcionNafin, C.Crvencimiento, C.CrNumCore, C.Crprovrfc, C.UopCve, C.SucCve, "
                       "P.CPprovnum FROM ZEP.CONTRAR1 C LEFT JOIN ZEP.CPPROVEEDORES P ON P.CPprovrfc = C.Crprovrfc "
                       "WHERE C.CrNoZAVOD <> 0 AND C.CrStatus = 'C' AND C.CrTipoCR = ? AND C.Crpublicado = ? "
                       "AND C.CrFolio = ? AND C.CrNo_empresa = ? AND NVL(C.CrPublicas, 0) < 2 AND C.CrVenNafin <> ? "
                       "ORDER BY C.SucCve, C.UopCve, C.Crprovrfc, C.CrNumCore"));
    rows.SetFetchSize(100);
    // The send date is compared for equality, so its time of day is dropped first.
    rows.SetShort(1, type).SetDate(2, sendDate.datePart()).SetShort(3, folio).SetShort(4, company);
    // The empty date is bound to the test on CrVenNafin, which leaves out rows that carry no Nafin
    // due date.
    rows.SetDate(5, qv::Date());

    // Each contra-recibo offered is read again with its row locked, and kept
    // locked until its mark is committed: one a request, a payment or the
    // bank holds meanwhile is left out, named.
    qv::data::UnitOfWork work;
    // due is CrVenNafin and expires is Crvencimiento: the first is printed as the due date, the
    // second only serves to compute the term.
    struct Row {
        Key key;
        qint64 supplier = 0;
        bool noSupplier = false;
        qv::Date issued, due, received, expires;
        qv::Currency amount;
        QString purchase;
        qint64 chapter = 0;
    };
    QList<Row> listed;
    for (int st = rows.FetchFirst(); st == 0; st = rows.FetchNext()) {
        // Columns are read by position and the key stands at the end of the SELECT in reverse: 11,
        // 10, 9, 8. Changing the column list means renumbering these reads.
        Row r{.key = {rows.GetShort(11), rows.GetShort(10), rows.GetText(9), rows.GetLong(8)}};
        // The LEFT JOIN keeps rows without a catalog entry; the null flag tells them apart, so
        // they can be named to the clerk instead of vanishing from the list.
        r.supplier = rows.GetInt64(12, &r.noSupplier);
        r.issued = rows.GetDateValue(1);
        r.due = rows.GetDateValue(2);
        r.amount = rows.GetCurrency(3);
        r.purchase = rows.GetText(4);
        r.chapter = rows.GetInt64(5);
        r.received = rows.GetDateValue(6).datePart();
        r.expires = rows.GetDateValue(7).datePart();
        listed.append(r);
    }
    // The whole list is in memory by now, so no cursor stays open over the candidates while rows
    // are locked one by one.
    rows.SetClosable();

    QStringList lines;
    QList<Key> written;
    QStringList held;     // left because another program holds them
    QStringList others;   // left for another reason, with it
    for (const Row& row : listed) {
        const Key& key = row.key;
        const bool noSupplier = row.noSupplier;
        const qint64 supplier = row.supplier;
        const QString document = qv::factoring::BuildDocumentNumber(key.branch, key.unit, folio, key.number);
        const QString named = QStringLiteral("sucursal %1, unidad %2, contra recibo %3")
                                  .arg(key.branch)
                                  .arg(key.unit)
                                  .arg(key.number);
        if (noSupplier) {
            others << named + QStringLiteral(" (el R.F.C. %1 no está en el catálogo de proveedores)").arg(key.rfc);
            result.skipped << others.last();
            continue;
        }
        // BuildDocumentNumber answers with an empty text when the unit does not fit.
        if (document.isEmpty()) {
            others << named + QStringLiteral(" (la unidad no cabe en el número de documento)");
            result.skipped << others.last();
            continue;
        }
        const qv::factoring::OfferCheck offer =
            qv::factoring::CheckOffer(kObject, QStringLiteral("P07103"), {key.branch, key.unit, key.rfc, key.number});
        // A row that is gone is passed over silently: it appears neither in the file nor in
        // skipped.
        if (offer.gone)
            continue;
        // held takes the bare name, because its message already says why, while others carries the
        // reason in brackets. skipped gets name and reason in both cases, for the closing message.
        if (!offer.why.isEmpty()) {
            (offer.busy ? held : others) << (offer.busy ? named : named + QStringLiteral(" (%1)").arg(offer.why));
            result.skipped << named + QStringLiteral(" (%1)").arg(offer.why);
            continue;
        }
        const qv::Date received = row.received;
        // This local due is the row's expires, not its due. Received on 1 March with Crvencimiento
        // on 31 March gives a term of 30, whatever due date the line prints.
        const qv::Date due = row.expires;
        const qv::Currency amount = row.amount;
        // Keeps the first five digits: 1234567 becomes 12345.
        QString chapter = QString::number(row.chapter).left(5);
        qv::factoring::PublicationLine l{
            .supplier = QString::number(supplier),
            .document = document,
            .issued = DateField(row.issued),
            .due = DateField(row.due),
            .amount = AmountField(amount, 15),
            .rfc = key.rfc,
            .received = DateField(received),
            .purchase = row.purchase.trimmed().left(1),
            .chapter = chapter,
            // without a reception date there is no term
            .term = received.isEmptyDay() ? QString() : QString::number(received.daysTo(due)),
        };
        lines << l.Text(qv::factoring::PublicationLine::Joined);
        // Grows in step with lines, so exactly the contra-recibos in the file are marked later.
        written << key;
        ++result.records;
        result.total += amount;
        // Zero in both stands for not set yet, so the first amount fills the two. With 500, 200
        // and 900 they start at 500, then smallest drops to 200 and largest rises to 900.
        if (result.largest.isZero() && result.smallest.isZero()) {
            result.largest = result.smallest = amount;
        } else {
            if (amount < result.smallest && !result.smallest.isZero())
                result.smallest = amount;
            if (amount > result.largest && !result.largest.isZero())
                result.largest = amount;
        }
    }

    // With every one it would write held by another program there is
    // nothing to publish yet: no file (an empty one would say the folio has
    // none), and the clerk is told which are held.
    if (written.isEmpty() && !held.isEmpty()) {
        // Ends the unit of work before the dialog opens, so no row stays locked while the clerk
        // reads it.
        work.Rollback();
        result.message = qv::factoring::PublicationHeldMessage(path, held);
        if (!others.isEmpty())
            result.message += QStringLiteral("\nNo se incluyeron: %1.").arg(others.join(QStringLiteral("; ")));
        qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return result;
    }

    QString error;
    if (!qv::factoring::WritePublicationFile(path, lines, &error)) {
        result.message = error + QStringLiteral(" Ningún contra recibo se marcó como publicado.");
        qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return result;
    }
    // Set before the marks, since the file exists from here on whatever happens to them.
    result.written = true;

    // The marks, all together, once the file is complete.
    if (!written.isEmpty()) {
        Cursor& mark = Cursor::Declare(conn, QStringLiteral("P07102"), kObject,
                                       QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrPublicas = 2 WHERE SucCve = ? AND "
                                                      "UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? AND NVL(CrPublicas, 0) < 2"));
        mark.SetLockRetry(true);
        for (const Key& k : written) {
            mark.SetShort(1, k.branch).SetShort(2, k.unit).SetText(3, k.rfc).SetLong(4, k.number);
            const int locked = nafin::LockContraRecibo(k.branch, k.unit, k.rfc, k.number);
            // The mark runs only if the lock was obtained; otherwise the lock's own status is
            // judged. 101 is let through, as a row that is gone or already has CrPublicas 2 needs
            // no mark. Any other failure stops before the commit.
            if (const int st = locked == 0 ? mark.Execute() : locked; st != 0 && st != 101) {
                result.message = qv::factoring::PublicationMarkFailedMessage(
                    path, k.number, st == 103 ? QStringLiteral("otro usuario lo está modificando")
                                              : qv::data::RefusalCause(st));
                qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
                return result;
            }
        }
        // One commit covers all the marks, so the file's contra-recibos are never left partly
        // marked. If it fails, the message names the file already written and the cause.
        if (const int committed = work.Commit(); committed != 0) {
            result.message =
                qv::factoring::PublicationMarksNotCommittedMessage(path, qv::data::RefusalCause(committed));
            qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
            return result;
        }
    }

    // The count and amounts cover only the lines in the file; contra-recibos left out are listed
    // after them with their reasons.
    result.message = qv::factoring::PublicationWrittenMessage(result.records, result.total, result.largest,
                                                              result.smallest);
    result.message += QStringLiteral("\nArchivo: %1").arg(QDir::toNativeSeparators(path));
    if (!result.skipped.isEmpty())
        result.message += QStringLiteral("\nNo se incluyeron: %1.").arg(result.skipped.join(QStringLiteral("; ")));
    qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return result;
}

} // namespace single_window
