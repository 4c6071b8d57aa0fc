#include "single_window/invoices/ContraReciboNumber.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/NumberAllocator.h"

namespace single_window {

namespace {
constexpr std::int64_t kHighest = 999999;   // six digits
}

std::int64_t NextContraReciboNumber(short conn, short branch, short unit, const NumberCursors& names)
{
    qv::data::NumberSeries series;
    series.conn = conn;
    series.series = QStringLiteral("ZEP.FOLIOS/%1/%2/3/3").arg(branch).arg(unit);
    series.objectName = names.object;
    series.cursorName = names.highest;
    series.maxSql = QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = ? AND UopCve = ? AND folio1 = 3 "
                                   "AND folio2 = 3");
    qv::data::Cursor& create = qv::data::Cursor::Declare(
        conn, names.create, names.object,
        QStringLiteral("INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
                       "VALUES (?, ?, 3, 3, ?, ?)"));
    qv::data::Cursor& advance = qv::data::Cursor::Declare(
        conn, names.advance, names.object,
        QStringLiteral("UPDATE ZEP.FOLIOS SET CPfolio=?  WHERE SucCve = ? AND UopCve = ? AND folio1 = 3 "
                       "AND folio2 = 3"));
    bool full = false;
    std::int64_t number = 0;
    const int st = qv::data::AllocateNumber(
        series, [&](qv::data::Cursor& c) { c.SetShort(1, branch).SetShort(2, unit); },
        [&](std::int64_t n) {
            if (n > kHighest) {
                full = true;
                return 2;
            }
            qv::data::Cursor& c = n == 1 ? create : advance;
            if (n == 1)
                c.SetShort(1, branch).SetShort(2, unit).SetLong(3, 1).SetText(4, QStringLiteral("Folios de ventanilla única"));
            else
                c.SetLong(1, std::int32_t(n)).SetShort(2, branch).SetShort(3, unit);
            const int r = c.Execute();
            c.SetClosable();
            return r;
        },
        &number);
    if (st != 0) {
        if (full)
            qv::ShowMessage(QStringLiteral("No hay más números de contra recibo disponibles: el último posible es 999999."),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return 0;
    }
    return number;
}

bool NumberDocuments(short conn, const QString& cursor, const QString& object, const QList<InvoiceKey>& documents,
                     std::int64_t number, const qv::Date& presented, short days)
{
    qv::data::Cursor& set = qv::data::Cursor::Declare(
        conn, cursor, object,
        QStringLiteral("UPDATE ZEP.FFACTURAS1 SET FactCR=?, FFecPres=?, FDiasVen=?  WHERE SucCve = ? AND UopCve = ? "
                       "AND FProvrfc = ? AND FactNumero = ? AND Fatipodoc = ?"));
    for (const InvoiceKey& row : documents) {
        set.SetLong(1, std::int32_t(number)).SetDate(2, presented).SetShort(3, days);
        BindInvoiceKey(set, row, 4);
        if (set.Execute() != 0)
            return false;
        set.SetClosable();
    }
    return true;
}

} // namespace single_window
