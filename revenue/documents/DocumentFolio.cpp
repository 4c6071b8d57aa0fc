#include "revenue/documents/DocumentFolio.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <cstdint>

namespace revenue::documents {

namespace {
constexpr qint64 kLastFolio = 99999999;   // folios have eight digits
}

QString FolioText(qint64 number)
{
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

int AllocateFolio(short branch, short unit, const QString& series, short tipdoc, QString& folio)
{
    folio.clear();
    qvcsgral_MOD::ConnectOnce();
    // The series of folios: branch, unit, series and document type, whatever
    // the warehouse and client type of the document.
    qv::data::NumberSeries s;
    s.conn = qvmdlcon_MOD::ConnDefault;
    s.series = QStringLiteral("ZEP.FACT/%1/%2/%3/%4").arg(branch).arg(unit).arg(series.trimmed()).arg(tipdoc);
    s.objectName = QStringLiteral("PFOLIOSDEF");
    s.cursorName = QStringLiteral("P06312");
    // The highest folio as text: folios are eight digits with leading zeros,
    // so their text order is their numeric order.
    s.maxSql = QStringLiteral("SELECT MAX(numfact) FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? AND tipdoc = ?");
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        s,
        [&](qv::data::Cursor& c) {
            c.SetShort(1, branch);
            c.SetShort(2, unit);
            c.SetText(3, series);
            c.SetShort(4, tipdoc);
        },
        // The document itself is written by the caller in this same
        // transaction, while the series lock is held.
        [](std::int64_t) { return 0; }, &number);
    if (st != 0)
        return st;
    if (number > kLastFolio)
        return 1;   // no eight-digit folio left in the series
    folio = FolioText(number);
    return 0;
}

} // namespace revenue::documents
