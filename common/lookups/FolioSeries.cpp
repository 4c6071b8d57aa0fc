#include "common/lookups/FolioSeries.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/NumberAllocator.h"

namespace qv::lookups {

namespace {
constexpr std::int64_t kHighest = 999999;   // six digits
}

std::int64_t NextFolio(short conn, const FolioSeries& s, const FolioCursors& names)
{
    const QString where = QStringLiteral(" WHERE SucCve = ? AND UopCve = ? AND folio1 = ? AND folio2 = ?");
    qv::data::NumberSeries series;
    series.conn = conn;
    series.series =
        QStringLiteral("ZEP.FOLIOS/%1/%2/%3/%4").arg(s.branch).arg(s.unit).arg(s.folio1).arg(s.folio2);
    series.objectName = names.object;
    series.cursorName = names.highest;
    series.maxSql = QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS") + where;
    qv::data::Cursor& create = qv::data::Cursor::Declare(
        conn, names.create, names.object,
        QStringLiteral("INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
                       "VALUES (?, ?, ?, ?, ?, ?)"));
    qv::data::Cursor& advance = qv::data::Cursor::Declare(
        conn, names.advance, names.object, QStringLiteral("UPDATE ZEP.FOLIOS SET CPfolio=? ") + where);
    bool full = false;
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        series,
        [&](qv::data::Cursor& c) { c.SetShort(1, s.branch).SetShort(2, s.unit).SetShort(3, s.folio1).SetLong(4, s.folio2); },
        [&](std::int64_t n) {
            if (n > kHighest) {
                full = true;
                return 2;
            }
            qv::data::Cursor& c = n == 1 ? create : advance;
            if (n == 1)
                c.SetShort(1, s.branch).SetShort(2, s.unit).SetShort(3, s.folio1).SetLong(4, s.folio2).SetLong(5, 1)
                    .SetText(6, s.description.left(30));
            else
                c.SetLong(1, std::int32_t(n)).SetShort(2, s.branch).SetShort(3, s.unit).SetShort(4, s.folio1)
                    .SetLong(5, s.folio2);
            const int r = c.Execute();
            c.SetClosable();
            return r;
        },
        &number);
    if (st != 0) {
        if (full)
            qv::ShowMessage(!s.exhausted.isEmpty()
                                ? s.exhausted
                                : QStringLiteral("No hay más folios disponibles en la serie \"%1\": el último posible es 999999.")
                                      .arg(s.description.trimmed()),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return 0;
    }
    return number;
}

} // namespace qv::lookups
