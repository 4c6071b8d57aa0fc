/*
 * Gives one contra-recibo number to a supplier's selected documents of a year that have none, then
 * tells the CFDI portal. Execute reads the rows into two lists that stay in step: the keys that
 * NumberDocuments updates, and the UUIDs that Report turns into XML. Reading, numbering and
 * updating share one unit of work. The portal is called only after the commit, so its failure
 * produces a warning and the number is still returned.
 */
#include "single_window/portal/PMVASIGNACIONCFDI_MOD.h"

#include "single_window/invoices/ContraReciboNumber.h"
#include "single_window/invoices/InvoiceKey.h"

#include "common/lookups/FolioSeries.h"

#include "common/portal/Web_CFDI_Polizas.h"
#include "runtime/core/Error.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QDate>
#include <QList>
#include <QXmlStreamWriter>
#include <cstdint>
#include <optional>

namespace PMVASIGNACIONCFDI_MOD {

namespace {
const QString kObject = QStringLiteral("PMVASIGNACIONCFDI");
} // namespace

// Builds the text in memory and touches neither database nor portal. With an empty list it still
// yields a document, holding an empty Polizas element.
QString Report(const QStringList& uuids, int number, const QDate& day)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("Polizas"));
    for (const QString& uuid : uuids) {
        w.writeStartElement(QStringLiteral("Poliza"));
        w.writeAttribute(QStringLiteral("UUID"), uuid);
        w.writeAttribute(QStringLiteral("TIPO"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("POLIZA"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("FECHA"), day.toString(QStringLiteral("dd/MM/yyyy")));
        w.writeAttribute(QStringLiteral("CONTRARECIBO"), QString::number(number));
        w.writeAttribute(QStringLiteral("ZAVOD"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("ESTADOPROC"), QStringLiteral("1"));
        w.writeEndElement();
    }
    w.writeEndElement();
    return out;
}

int Execute(short branch, short unit, const QString& rfc, short year, const qv::Date& presented, short days)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;

    // The date range is half open: an invoice dated exactly at the second bound is left out. The
    // markers for the dates are bound further down, once the year is known to have bounds.
    qv::data::Cursor& pending = qv::data::Cursor::Declare(
        conn, QStringLiteral("PW0501"), kObject,
        QStringLiteral("SELECT SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FFolioFiscal FROM ZEP.FFACTURAS1 "
                       "WHERE SucCve = ? AND UopCve = ? AND TRIM(FProvrfc) = ? AND FechaFact >= ? AND FechaFact < ? "
                       "AND Fselect = 'S' AND FactCR = 0 AND Fstatus = 'C' "
                       "ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"));
    pending.SetShort(1, branch).SetShort(2, unit).SetText(3, qv::Trim(rfc));
    // A year no date can have holds no invoice.
    const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(year);
    QList<single_window::InvoiceKey> rows;
    QStringList uuids;
    if (dates) {
        pending.SetDateTime(4, dates->first).SetDateTime(5, dates->end);
        for (int r = pending.FetchFirst(); r == 0; r = pending.FetchNext()) {
            // Key and UUID are appended in the same pass, so both lists keep the query's order.
            // The UUID loses its trailing blanks here because it goes into the XML and the warning
            // as it stands.
            rows.append({pending.GetShort(1), pending.GetShort(2), pending.GetText(3), pending.GetText(4),
                         pending.GetShort(5)});
            uuids << qv::RTrim(pending.GetText(6));
        }
        pending.SetClosable();
    }
    // Leaving before a number is requested keeps the counter from advancing for nothing.
    if (rows.isEmpty())
        return 0;

    const std::int64_t number = single_window::NextContraReciboNumber(
        conn, branch, unit,
        {.object = kObject, .highest = QStringLiteral("PW0502"), .create = QStringLiteral("PW0503"),
         .advance = QStringLiteral("PW0504")});
    if (number == 0) {
        work.Rollback();
        return 0;
    }
    // A write or a commit refused keeps no number: told, nothing of it stays.
    const qv::lookups::FolioSeries series = single_window::ContraReciboSeries(branch, unit);
    const QString left = QStringLiteral("los documentos no se modificaron");
    // The whole list goes in one call with one number: with three rows and number 57, all three
    // documents share contra-recibo 57.
    if (const int st = single_window::NumberDocuments(conn, QStringLiteral("PW0505"), kObject, rows, number, presented, days);
        st != 0) {
        qv::lookups::NotNumbered(work, series, st, left);
        return 0;
    }
    if (!qv::lookups::CommitNumbered(work, series, left))
        return 0;

    // The portal records the contra-recibo of each document.
    const QDate day = QDate::fromString(qvdatadc_mod::ServerDateTime(conn).left(10), QStringLiteral("yyyy-MM-dd"));
    QString failure;
    // An exception and an error code from the client both end up in `failure`. Neither can undo
    // the numbering, which is already committed.
    try {
        Web_CFDI_Polizas client;
        client.execute(Report(uuids, int(number), day));
        if (client.ErrCode() != 0)
            failure = client.ErrText();
    } catch (const qv::QvError& e) {
        failure = e.text();
    }
    if (!failure.isEmpty())
        qv::ShowMessage(QStringLiteral("El contra recibo %1 quedó asignado, pero el portal de C.F.D.I. no lo registró "
                                       "para: %2 (%3)")
                            .arg(number)
                            .arg(uuids.join(QStringLiteral(", ")), failure),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return int(number);
}

} // namespace PMVASIGNACIONCFDI_MOD
