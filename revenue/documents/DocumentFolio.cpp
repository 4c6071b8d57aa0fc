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
    (void)branch;
    (void)unit;
    (void)tipdoc;
    folio.clear();
    qvcsgral_MOD::ConnectOnce();
    // The series of folios is the series itself, over every branch, unit and
    // document type: a series and folio name one document, as the UUID
    // lookup service (which knows only those two) needs. Where a series is
    // used by one branch, unit and type, as usual, this is the same number.
    qv::data::NumberSeries s;
    s.conn = qvmdlcon_MOD::ConnDefault;
    s.series = QStringLiteral("ZEP.FACT/%1").arg(series.trimmed());
    s.objectName = QStringLiteral("PFOLIOSDEF");
    s.cursorName = QStringLiteral("P06313");
    // The highest folio as text: folios are eight digits with leading zeros,
    // so their text order is their numeric order.
    s.maxSql = QStringLiteral("SELECT MAX(numfact) FROM ZEP.FACT WHERE numser = ?");
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        s,
        [&](qv::data::Cursor& c) { c.SetText(1, series); },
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
