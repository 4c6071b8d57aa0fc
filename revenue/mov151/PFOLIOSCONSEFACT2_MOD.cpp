/*
 * Gets the next consecutive number of a branch, unit and series from the shared allocator, which
 * is given a query for the highest number in use, and returns it as text made by Folio8.
 */
#include "revenue/mov151/PFOLIOSCONSEFACT2_MOD.h"

#include "revenue/issue/ColumnCopy.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <cstdint>

namespace PFOLIOSCONSEFACT2_MOD {

int Execute(short branch, short unit, const QString& series, QString& consecutive)
{
    // Emptied first, so a caller that gets a nonzero status finds no number here.
    consecutive.clear();
    qvcsgral_MOD::ConnectOnce();
    qv::data::NumberSeries s;
    s.conn = qvmdlcon_MOD::ConnDefault;
    // Each combination counts on its own: branch 1, unit 2 and series A give the key
    // ZEP.FACT2/1/2/A.
    s.series = QStringLiteral("ZEP.FACT2/%1/%2/%3").arg(branch).arg(unit).arg(series);
    s.objectName = QStringLiteral("PFOLIOSCONSEFACT2");
    s.cursorName = QStringLiteral("P09240");
    // Both tables are searched, so a number held only in FACTTMP also counts as used.
    s.maxSql = QStringLiteral(
        "SELECT MAX(n) FROM (SELECT MAX(ConsecutivoFact) AS n FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? "
        "AND numser = ? UNION ALL SELECT MAX(ConsecutivoFactTmp) AS n FROM ZEP.FACTTMP WHERE emfctmp = ? "
        "AND scfctmp = ? AND numsertmp = ?) t");
    std::int64_t next = 0;
    const int st = qv::data::AllocateNumber(
        s,
        [&](qv::data::Cursor& c) {
            c.SetShort(1, branch).SetShort(2, unit).SetText(3, series);
            c.SetShort(4, branch).SetShort(5, unit).SetText(6, series);
        },
        // The number is used by the rows the caller writes in the same unit of work.
        [](std::int64_t) { return 0; }, &next);
    if (st == 0)
        consecutive = revenue::issue::Folio8(next);
    return st;
}

} // namespace PFOLIOSCONSEFACT2_MOD
