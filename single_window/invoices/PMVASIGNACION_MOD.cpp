/*
 * Assigns one new contra-recibo number to the selected documents of a provider within a single
 * unit of work. The number is taken first, then the documents are collected, updated and committed
 * together. Each exit that returns 0 does so without a committed number.
 */
#include "single_window/invoices/PMVASIGNACION_MOD.h"

#include "single_window/invoices/ContraReciboNumber.h"
#include "single_window/invoices/InvoiceKey.h"

#include "common/lookups/FolioSeries.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>
#include <cstdint>
#include <optional>

namespace PMVASIGNACION_MOD {

namespace {
const QString kObject = QStringLiteral("PMVASIGNACION");
}

int Execute(short branch, short unit, const QString& rfc, short year, const qv::Date& presented, short days)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Must exist before the number is taken, because the series stays locked until this unit ends.
    qv::data::UnitOfWork work;

    // Taking the number before the SELECT also keeps a second run for the same branch and unit
    // from choosing documents while this one is at work.
    const std::int64_t number = single_window::NextContraReciboNumber(
        conn, branch, unit,
        {.object = kObject, .highest = QStringLiteral("P01592"), .create = QStringLiteral("P01593"),
         .advance = QStringLiteral("P01594")});
    if (number == 0) {
        work.Rollback();
        return 0;
    }

    qv::data::Cursor& pending = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01595"), kObject,
        QStringLiteral("SELECT Fstatus, FactCR, Fselect, FechaFact, FProvrfc, UopCve, SucCve, FFecPres, FDiasVen, "
                       "Fatipodoc, FactNumero FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND "
                       "TRIM(FProvrfc) = ? AND FechaFact >= ? AND FechaFact < ? AND Fselect = 'S' AND FactCR = 0 "
                       "AND Fstatus = 'C' ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"));
    pending.SetShort(1, branch).SetShort(2, unit).SetText(3, qv::Trim(rfc));
    // A year no date can have holds no invoice.
    const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(year);
    QList<single_window::InvoiceKey> rows;
    if (dates) {
        // The end is exclusive: for 2024 the range runs up to, but not including, 1 January 2025,
        // so an invoice with a time of day on 31 December still counts.
        pending.SetDateTime(4, dates->first).SetDateTime(5, dates->end);
        // All keys are read before any update, since the update changes FactCR, which this query
        // filters on. The column numbers follow the SELECT, not the key: SucCve is 7, UopCve 6,
        // FactNumero 11.
        for (int r = pending.FetchFirst(); r == 0; r = pending.FetchNext())
            rows.append({pending.GetShort(7), pending.GetShort(6), pending.GetText(5), pending.GetText(11),
                         pending.GetShort(10)});
        pending.SetClosable();
    }
    // Reached with no rows either when nothing matched or when the year had no bounds.
    if (rows.isEmpty()) {
        // Rolled back before the message, so the series is not kept locked while the clerk reads
        // it.
        work.Rollback();
        qv::ShowMessage(QStringLiteral("No hay facturas seleccionadas para aplicar el número de contra recibo"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return 0;
    }
    // A write or a commit refused keeps no number: told, nothing of it stays.
    const qv::lookups::FolioSeries series = single_window::ContraReciboSeries(branch, unit);
    const QString left = QStringLiteral("los documentos no se modificaron");
    if (const int st = single_window::NumberDocuments(conn, QStringLiteral("P01596"), kObject, rows, number, presented, days);
        st != 0) {
        qv::lookups::NotNumbered(work, series, st, left);
        return 0;
    }
    if (!qv::lookups::CommitNumbered(work, series, left))
        return 0;
    // Shown after the commit, so the clerk is not given a number that was later undone.
    qv::ShowMessage(QStringLiteral("El contra recibo que se le asigno al proveedor es: ") + QString::number(number),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // Six digits at most, so the number fits an int.
    return int(number);
}

} // namespace PMVASIGNACION_MOD
