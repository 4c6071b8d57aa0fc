/*
 * Reads the pending rows of ZEP.CONTRAR1 into a list, turns each one that passes the checks into a
 * line of the publication file, and then stamps the rows behind those lines as published. The key
 * of each line is kept beside it, so the marking pass touches only what went into the file. The
 * order matters: locked check, file, marks, commit. The unit of work opened before the checks
 * spans the marks too, and a failed file, mark or commit ends the run with its own message.
 */
#include "payables/nafin/PCPEXPORTSERVICIOS_MOD.h"

#include "payables/nafin/NafinFile.h"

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
#include <QString>
#include <QStringList>

#include <limits>
#include <utility>

using qv::data::Cursor;

namespace payables {

namespace {

const QString kObject = QStringLiteral("PCPEXPORTSERVICIOS");

// The single window's line: the budget chapter in eight columns.
const QList<nafin::Column> kServiceColumns{{6}, {15}, {10}, {10}, {2}, {15}, {1}, {13}, {10}, {1}, {8, true}, {3, true}};

// The four columns that the marking UPDATE binds in its WHERE. The RFC is kept as the table gave
// it; only the copy printed in the file is trimmed and put in capitals.
struct Key {
    short branch = 0, unit = 0;
    QString rfc;
    qint32 number = 0;
};

} // namespace

// Result.written turns true once the file is complete, before the marks. A run that fails on a
// mark or on the commit therefore returns written as true with no contra-recibo marked, and only
// the message tells it from a full success.
PCPEXPORTSERVICIOS_MOD::Result PCPEXPORTSERVICIOS_MOD::Execute(const QString& path, short folio, const qv::Date& cutDate)
{
    using qv::factoring::AmountField;
    using qv::factoring::DateField;
    Result result;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The provider by the contra-recibo's RFC, the catalog's whole key.
    Cursor& rows = Cursor::Declare(
        conn, QStringLiteral("P00391"), kObject,
        QStringLiteral("SELECT C.SucCve, C.UopCve, C.Crprovrfc, C.CrNumCore, C.CrFecha, C.CrImpNetoFact, "
                       "C.CrTipoCompra, C.Crcapitulo, C.CrFchRecepcionNafin, C.Crvencimiento, P.CPprovnum "
                       "FROM ZEP.CONTRAR1 C LEFT JOIN ZEP.CPPROVEEDORES P ON P.CPprovrfc = C.Crprovrfc "
                       "WHERE C.CrStatus = 'C' AND C.CrNoZAVOD <> 0 AND C.Crpublicado = ? "
                       "ORDER BY C.SucCve, C.UopCve, C.Crprovrfc, C.CrNumCore"));
    rows.SetFetchSize(100);
    // An empty date in Crpublicado stands for not published yet. The marking UPDATE binds the same
    // empty date as its guard, so both statements must keep the same notion of unpublished.
    rows.SetDate(1, qv::Date());

    // Each contra-recibo offered is read again with its row locked, and kept
    // locked until its publication is committed: one a request, a payment or
    // the bank holds meanwhile is left out, named.
    qv::data::UnitOfWork work;
    // A copy of the values read, so that the listing cursor is finished with before the locked
    // checks and the file lines begin.
    struct Row {
        Key key;
        qint64 provider = 0;
        // Tells a null provider number, left by the LEFT JOIN when the catalog lacks the RFC, from
        // a real number; the supplier field is then written empty.
        bool noProvider = false;
        qv::Date issued, received, expires;
        qv::Currency amount;
        QString purchase;
        qint64 chapter = 0;
    };
    QList<Row> listed;
    for (int st = rows.FetchFirst(); st == 0; st = rows.FetchNext()) {
        Row r{.key = {rows.GetShort(1), rows.GetShort(2), rows.GetText(3), rows.GetLong(4)}};
        r.provider = rows.GetInt64(11, &r.noProvider);
        r.issued = rows.GetDateValue(5);
        r.amount = rows.GetCurrency(6);
        r.purchase = rows.GetText(7);
        r.chapter = rows.GetInt64(8);
        // The time of day is dropped from both dates, as the term is a count of days between them.
        r.received = rows.GetDateValue(9).datePart();
        r.expires = rows.GetDateValue(10).datePart();
        listed.append(r);
    }
    rows.SetClosable();

    QStringList lines;
    QList<Key> written;
    for (const Row& row : std::as_const(listed)) {
        const Key& key = row.key;
        // The number is built before the locked check, so a contra-recibo that cannot be named is
        // passed over without being read again.
        const QString document = qv::factoring::BuildDocumentNumber(key.branch, key.unit, folio, key.number);
        if (document.isEmpty()) {
            result.skipped << QStringLiteral("sucursal %1, unidad %2, contra recibo %3")
                                  .arg(key.branch)
                                  .arg(key.unit)
                                  .arg(key.number);
            continue;
        }
        // The second read has three outcomes: gone drops the row, a reason in why sends it to the
        // held list, and neither lets it into the file.
        const qv::factoring::OfferCheck offer =
            qv::factoring::CheckOffer(kObject, QStringLiteral("P00393"), {key.branch, key.unit, key.rfc, key.number});
        // A row that is gone appears in neither the skipped nor the held list, so the closing
        // message does not mention it.
        if (offer.gone)
            continue;
        if (!offer.why.isEmpty()) {
            result.held << QStringLiteral("El contra recibo %1 de la sucursal %2, unidad %3 %4")
                               .arg(key.number)
                               .arg(key.branch)
                               .arg(key.unit)
                               .arg(offer.why);
            continue;
        }
        // Every value is this contra-recibo's own: without a provider or a
        // reception date those fields and the term are empty.
        const bool noProvider = row.noProvider;
        const qint64 provider = row.provider;
        const qv::Date received = row.received;
        const qv::Date expires = row.expires;
        QString term;
        // Received on 1 March and expiring on 31 March gives a term of 30; an expiry before the
        // reception gives a negative one. A difference outside the range of a short (-32768 to
        // 32767) leaves the term empty instead of cutting the number.
        if (!received.isEmptyDay() && !expires.isEmptyDay()) {
            const qint64 days = received.daysTo(expires);
            if (days >= std::numeric_limits<short>::min() && days <= std::numeric_limits<short>::max())
                term = QString::number(days);
        }
        const qv::Currency amount = row.amount;
        // The due date is the cut date, the same for each line; the contra-recibo's own expiry
        // shows only through the term. Of the purchase type only the first character is taken.
        const qv::factoring::PublicationLine l{
            .supplier = noProvider ? QString() : QString::number(provider),
            .document = document,
            .issued = DateField(row.issued),
            .due = DateField(cutDate),
            .amount = AmountField(amount),
            .rfc = key.rfc.trimmed().toUpper(),
            .received = DateField(received),
            .purchase = row.purchase.left(1),
            .chapter = QString::number(row.chapter),
            .term = term,
        };
        // Line, key and count are added together, so the lines in the file, the keys to mark and
        // result.records stay equal in number.
        lines << nafin::ColumnLine(l.Fields(), kServiceColumns);
        written << key;
        result.Count(amount);
    }

    QString error;
    // This also runs with no lines at all. A failure returns before the first mark and without a
    // commit, which is what the added sentence tells the clerk.
    if (!qv::factoring::WritePublicationFile(path, lines, &error)) {
        result.message = error + QStringLiteral(" Ningún contra recibo se marcó como publicado.");
        qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return result;
    }
    result.written = true;

    // The publication, all together once the file is whole; a contra-recibo
    // published meanwhile by another session keeps its publication.
    if (!written.isEmpty()) {
        // The last condition makes the update match nothing when another session has published the
        // row since it was listed.
        Cursor& mark = Cursor::Declare(
            conn, QStringLiteral("P00392"), kObject,
            QStringLiteral("UPDATE ZEP.CONTRAR1 SET Crpublicado = ?, CrVenNafin = ?, Crfolio = ? WHERE SucCve = ? AND "
                           "UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? AND Crpublicado = ?"));
        mark.SetLockRetry(true);
        for (const Key& k : written) {
            // Folio and due date must be the ones printed in the file: the import of discounted
            // documents looks a contra-recibo up by Crfolio and CrVenNafin as well as by its
            // number.
            mark.SetDate(1, cutDate.datePart()).SetDate(2, cutDate.datePart()).SetShort(3, folio);
            mark.SetShort(4, k.branch).SetShort(5, k.unit).SetText(6, k.rfc).SetLong(7, k.number);
            mark.SetDate(8, qv::Date());
            // Status 101, no row matched, is the case of a contra-recibo already published and is
            // let through. Another non-zero status stops at once, and the marks made so far in
            // this loop stay uncommitted.
            if (const int st = mark.Execute(); st != 0 && st != 101) {
                // another user's when the clerk gave up waiting for it
                const QString file = QDir::toNativeSeparators(path);
                result.message = st == 103 ? qv::data::HeldMessage(
                                                 QStringLiteral("El archivo %1 se escribió, pero otro usuario está "
                                                                "modificando el contra recibo %2: ningún contra recibo "
                                                                "quedó marcado.")
                                                     .arg(file)
                                                     .arg(k.number),
                                                 QStringLiteral("el archivo %1 se escribió, pero ningún contra recibo "
                                                                "quedó marcado")
                                                     .arg(file))
                                           : qv::factoring::PublicationMarkFailedMessage(
                                                 path, k.number, qv::data::RefusalCause(st));
                qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
                return result;
            }
        }
        // Reached only when each update ended in 0 or 101, so the marks are kept all together or
        // not at all. When nothing was written the whole block is skipped, with no commit.
        if (const int committed = work.Commit(); committed != 0) {
            result.message =
                qv::factoring::PublicationMarksNotCommittedMessage(path, qv::data::RefusalCause(committed));
            qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
            return result;
        }
    }

    // The totals cover the lines written only; the rows left out follow in two separate lists,
    // each added only when it has entries.
    result.message = qv::factoring::PublicationWrittenMessage(result.records, result.total, result.largest,
                                                              result.smallest);
    if (!result.skipped.isEmpty())
        result.message += QStringLiteral("\nNo se incluyeron, su unidad no cabe en el número de documento: %1.")
                              .arg(result.skipped.join(QStringLiteral("; ")));
    if (!result.held.isEmpty())
        result.message += QStringLiteral("\nNo se incluyeron:\n%1.").arg(result.held.join(QStringLiteral(";\n")));
    qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return result;
}

} // namespace payables
