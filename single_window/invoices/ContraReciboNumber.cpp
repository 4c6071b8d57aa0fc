/*
 * Describes the contra-recibo series of a branch and unit, takes its next number and writes that
 * number on a list of documents. The caller opens the unit of work first, takes the number, passes
 * it to NumberDocuments and then commits or rolls back; nothing here does either.
 */
#include "single_window/invoices/ContraReciboNumber.h"

#include "runtime/data/Cursor.h"
#include "common/lookups/FolioSeries.h"
#include "common/lookups/NumberCounters.h"

namespace single_window {

qv::lookups::FolioSeries ContraReciboSeries(short branch, short unit)
{
    qv::lookups::FolioSeries series;
    series.branch = branch;
    series.unit = unit;
    series.folio1 = qv::lookups::kSingleWindowContraRecibos.folio1;
    series.folio2 = qv::lookups::kSingleWindowContraRecibos.folio2;
    series.description = QStringLiteral("Folios de ventanilla única");
    series.exhausted = QStringLiteral("No hay más números de contra recibo disponibles: el último posible es 999999.");
    return series;
}

std::int64_t NextContraReciboNumber(short conn, short branch, short unit, const NumberCursors& names)
{
    // The four names go by position, so their order must stay object, highest, create, advance.
    return qv::lookups::NextFolio(conn, ContraReciboSeries(branch, unit),
                                  {names.object, names.highest, names.create, names.advance});
}

int NumberDocuments(short conn, const QString& cursor, const QString& object, const QList<InvoiceKey>& documents,
                     std::int64_t number, const qv::Date& presented, short days)
{
    qv::data::Cursor& set = qv::data::Cursor::Declare(
        conn, cursor, object,
        QStringLiteral("UPDATE ZEP.FFACTURAS1 SET FactCR=?, FFecPres=?, FDiasVen=?  WHERE SucCve = ? AND UopCve = ? "
                       "AND FProvrfc = ? AND FactNumero = ? AND Fatipodoc = ?"));
    for (const InvoiceKey& row : documents) {
        // The cast to 32 bits loses nothing, as the series ends at 999999.
        set.SetLong(1, std::int32_t(number)).SetDate(2, presented).SetShort(3, days);
        // Positions 1 to 3 belong to the SET values, so the key fills 4 to 8.
        BindInvoiceKey(set, row, 4);
        if (const int st = set.Execute(); st != 0) {
            set.SetClosable();
            return st;
        }
        // Released after each document and bound afresh for the next; an empty list writes nothing
        // and returns 0.
        set.SetClosable();
    }
    return 0;
}

} // namespace single_window
