/*
 * Writes the publication file of one folio and tells the clerk how it went. Each row of the query
 * ends in one of three ways: held by another payment path, skipped because no document number can
 * be built, or turned into a padded line and counted. The file is written after the last row, and
 * the closing message is put together from the counts and the two lists. The caller gets the same
 * figures and text in Result.
 */
#include "payables/nafin/PCPEXPORTNAFIN_MOD.h"

#include "payables/nafin/NafinFile.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "common/factoring/CoreMarks.h"
#include "common/factoring/DocumentNumber.h"
#include "common/factoring/PaymentHold.h"
#include "common/factoring/PublicationLine.h"

#include <QDir>
#include <QLatin1StringView>

using qv::data::Cursor;

namespace payables {

namespace {
const QString kObject = QStringLiteral("PCPEXPORTNAFIN");
} // namespace

// With 0, 50 and 20 the leading zero sets both extremes to 0, 50 then sets both again and 20
// lowers the smallest: 3 records, total 70, smallest 20, largest 50.
void PCPEXPORTNAFIN_MOD::Result::Count(const qv::Currency& amount)
{
    ++records;
    total += amount;
    // the first amount sets both; while both are zero the next sets them again
    if (largest.isZero() && smallest.isZero()) {
        largest = smallest = amount;
        return;
    }
    if (amount < smallest && !smallest.isZero())
        smallest = amount;
    if (amount > largest)
        largest = amount;
}

PCPEXPORTNAFIN_MOD::Result PCPEXPORTNAFIN_MOD::Execute(const QString& path, short folio, const qv::Date& cutDate)
{
    using qv::factoring::AmountField;
    using qv::factoring::DateField;
    Result result;
    // The connection has to exist before the cursor is declared on it.
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // The RFC by the provider's whole key; the reception date is the latest
    // delivery note of the contra-recibo (branch 1 keeps them as type 24).
    Cursor& rows = Cursor::Declare(
        conn, QStringLiteral("P00221"), kObject,
        QStringLiteral(
            "SELECT C.emprempr, C.emprsuc, C.corenume, C.corefrxs, C.corevennafin, C.coreimtot, C.provnum, "
            "P.provrfc, (SELECT MAX(L.fchrne) FROM ZEP.CARGA1 L WHERE L.emprempr = C.emprempr AND "
            "L.emprsuc = C.emprsuc AND L.provcls = C.provcls AND L.provnum = C.provnum AND L.crecib = C.corenume "
            "AND C.emprempr >= 1 AND L.tiporne = CASE WHEN C.emprempr = 1 THEN 24 ELSE 1 END), %1 "
            "FROM ZEP.CORE1 C LEFT JOIN ZEP.PROV P ON P.provcls = C.provcls AND P.provnum = C.provnum "
            "WHERE C.corefolio = ? AND C.corestat = 'C' AND C.corepublicado = ? AND C.corevennafin <> ? "
            "ORDER BY C.provcls, C.provnum, C.emprempr, C.emprsuc, C.corenume")
            .arg(QLatin1StringView(qv::factoring::kCoreMarkColumns)));
    rows.SetFetchSize(100);
    // The publication date must equal the cut date, whose time part is dropped for that
    // comparison. The empty date bound third leaves out contra-recibos without a due date at the
    // platform.
    rows.SetShort(1, folio).SetDate(2, cutDate.datePart()).SetDate(3, qv::Date());

    QStringList lines;
    // The query has nine columns of its own, so the marks start at column 10; a column added ahead
    // of them shifts that index.
    for (int st = rows.FetchFirst(); st == 0; st = rows.FetchNext()) {
        const short branch = rows.GetShort(1);
        const short unit = rows.GetShort(2);
        const qint32 number = rows.GetLong(3);
        // One that another path holds is not offered to the bank: paid by
        // its supplier's payment, discounted already, or in a payment
        // request whose cheque is on its way.
        const qv::factoring::PayableMarks marks = qv::factoring::CoreMarks(rows, 10);
        if (const qv::factoring::Hold h = qv::factoring::HeldForPayment(marks, qv::factoring::PayableWriter::Offer);
            h != qv::factoring::Hold::Free) {
            // Held contra-recibos are kept as text for the closing message and reach neither the
            // file nor the totals.
            result.held << QStringLiteral("El contra recibo %1 de la sucursal %2, unidad %3 %4")
                               .arg(number)
                               .arg(branch)
                               .arg(unit)
                               .arg(qv::factoring::HeldWhy(h, marks));
            continue;
        }
        const QString document = qv::factoring::BuildDocumentNumber(branch, unit, folio, number);
        // An empty document number means the key could not be expressed in it; the contra-recibo
        // is named in the message and the loop goes on.
        if (document.isEmpty()) {
            result.skipped << QStringLiteral("sucursal %1, unidad %2, contra recibo %3").arg(branch).arg(unit).arg(number);
            continue;
        }
        // Every value is this contra-recibo's own: without a provider or
        // delivery notes the RFC, the reception date and the term are empty.
        const qv::Date issued = rows.GetDateValue(4).datePart();
        const qv::Date received = rows.GetDateValue(9).datePart();
        const qv::Currency amount = rows.GetCurrency(6);
        // The term is the days from reception to issue: received on 1 March and issued on 11 March
        // gives "10". The RFC is cut to 13 characters because ColumnLine keeps a wider text whole,
        // which would push the later columns to the right.
        const qv::factoring::PublicationLine l{
            .supplier = QString::number(rows.GetInt64(7)),
            .document = document,
            .issued = DateField(issued),
            .due = DateField(rows.GetDateValue(5)),
            .amount = AmountField(amount),
            .rfc = rows.GetText(8).trimmed().toUpper().left(13),
            .received = DateField(received),
            .purchase = QStringLiteral("D"),
            .chapter = QStringLiteral("2000"),
            .term = received.isEmptyDay() ? QString() : QString::number(received.daysTo(issued)),
        };
        lines << nafin::ColumnLine(l.Fields(), nafin::kGoodsColumns);
        // Counted only once its line is in the list, so records equals the number of lines in the
        // file.
        result.Count(amount);
    }
    rows.SetClosable();

    QString error;
    // Called even with no lines, which leaves an empty file. On failure the error text replaces
    // the summary, and written stays false although the counts are already filled.
    if (!qv::factoring::WritePublicationFile(path, lines, &error)) {
        result.message = error;
        qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return result;
    }
    result.written = true;
    if (result.records == 0) {
        result.message = QStringLiteral("El archivo se genero vació porque NO existen contra recibos con el número de "
                                        "folio: %1.")
                             .arg(folio);
    } else {
        // The first arg() uses up %1; the call with three texts then fills %2, %3 and %4 in a
        // single pass.
        result.message = QStringLiteral("Se genero el archivo con éxito. El cual contiene %1 contra recibos con un "
                                        "importe total de %2. El importe menor es de %3 y el importe mayor es de %4.")
                             .arg(result.records)
                             .arg(result.total.toFixed(2), result.smallest.toFixed(2), result.largest.toFixed(2));
    }
    // Both lists are appended to whichever text was chosen above, so an empty file still shows
    // which contra-recibos were left out.
    if (!result.skipped.isEmpty())
        result.message += QStringLiteral("\nNo se incluyeron, su unidad no cabe en el número de documento: %1.")
                              .arg(result.skipped.join(QStringLiteral("; ")));
    if (!result.held.isEmpty())
        result.message += QStringLiteral("\nNo se incluyeron:\n%1.").arg(result.held.join(QStringLiteral(";\n")));
    qv::ShowMessage(result.message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return result;
}

} // namespace payables
