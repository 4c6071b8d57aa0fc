/*
 * Describes one series to the shared number allocator: its lock name, the query for the highest
 * number in use and the upper limit. The allocator does the locking and counting; the number comes
 * back as fixed-width text, or its status passes to the caller unchanged.
 */
#include "revenue/payments/PFOLIOSCONSEFACT2_MOD.h"

#include "revenue/documents/DocumentFolio.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <cstdint>

namespace PFOLIOSCONSEFACT2_MOD {

int Execute(short branch, short unit, const QString& series, QString& consecutive) {
    // Cleared before anything can fail, so a caller cannot go on with a number left from an
    // earlier call.
    consecutive.clear();
    qvcsgral_MOD::ConnectOnce();
    qv::data::NumberSeries s;
    s.conn = qvmdlcon_MOD::ConnDefault;
    s.series = QStringLiteral("ZEP.FACT2/%1/%2/%3").arg(branch).arg(unit).arg(series);
    s.objectName = QStringLiteral("PFOLIOSCONSEFACT2");
    s.cursorName = QStringLiteral("P09240");
    // Consecutives are eight digits with leading zeros: text order is numeric
    // order. The drafts' consecutives count as well.
    s.maxSql = QStringLiteral(
        "SELECT MAX(n) FROM (SELECT MAX(ConsecutivoFact) AS n FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? "
        "AND numser = ? UNION ALL SELECT MAX(ConsecutivoFactTmp) AS n FROM ZEP.FACTTMP WHERE emfctmp = ? "
        "AND scfctmp = ? AND numsertmp = ?) t");
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        s,
        [&](qv::data::Cursor& c) {
            // Placeholders are counted across the whole UNION, so the same three values are bound
            // twice: 1 to 3 for ZEP.FACT2, 4 to 6 for ZEP.FACTTMP.
            c.SetShort(1, branch).SetShort(2, unit).SetText(3, series);
            c.SetShort(4, branch).SetShort(5, unit).SetText(6, series);
        },
        [](std::int64_t n) { return n > 99999999 ? 1 : 0; }, &number);
    if (st != 0)
        return st;
    consecutive = revenue::documents::FolioText(number);
    return 0;
}

} // namespace PFOLIOSCONSEFACT2_MOD
