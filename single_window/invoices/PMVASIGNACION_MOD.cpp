#include "single_window/invoices/PMVASIGNACION_MOD.h"

#include "single_window/invoices/InvoiceKey.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <QList>
#include <cstdint>

namespace PMVASIGNACION_MOD {

namespace {
const QString kObject = QStringLiteral("PMVASIGNACION");
constexpr std::int64_t kHighest = 999999;   // six digits
}

int Execute(short branch, short unit, const QString& rfc, short year, const qv::Date& presented, short days)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;

    qv::data::NumberSeries series;
    series.conn = conn;
    series.series = QStringLiteral("ZEP.FOLIOS/%1/%2/3/3").arg(branch).arg(unit);
    series.objectName = kObject;
    series.cursorName = QStringLiteral("P01592");
    series.maxSql = QStringLiteral("SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = ? AND UopCve = ? AND folio1 = 3 "
                                   "AND folio2 = 3");
    qv::data::Cursor& create = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01593"), kObject,
        QStringLiteral("INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
                       "VALUES (?, ?, 3, 3, ?, ?)"));
    qv::data::Cursor& advance = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01594"), kObject,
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
        work.Rollback();
        if (full)
            qv::ShowMessage(QStringLiteral("No hay más números de contra recibo disponibles: el último posible es 999999."),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return 0;
    }

    qv::data::Cursor& pending = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01595"), kObject,
        QStringLiteral("SELECT Fstatus, FactCR, Fselect, FechaFact, FProvrfc, UopCve, SucCve, FFecPres, FDiasVen, "
                       "Fatipodoc, FactNumero FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND "
                       "TRIM(FProvrfc) = ? AND FechaFact >= ? AND FechaFact < ? AND Fselect = 'S' AND FactCR = 0 "
                       "AND Fstatus = 'C' ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"));
    pending.SetShort(1, branch).SetShort(2, unit).SetText(3, qv::Trim(rfc));
    pending.SetDateTime(4, QStringLiteral("%1-01-01 00:00:00").arg(year, 4, 10, QLatin1Char('0')));
    pending.SetDateTime(5, QStringLiteral("%1-01-01 00:00:00").arg(year + 1, 4, 10, QLatin1Char('0')));
    QList<single_window::InvoiceKey> rows;
    for (int r = pending.FetchFirst(); r == 0; r = pending.FetchNext())
        rows.append({pending.GetShort(7), pending.GetShort(6), pending.GetText(5), pending.GetText(11),
                     pending.GetShort(10)});
    pending.SetClosable();
    if (rows.isEmpty()) {
        work.Rollback();
        qv::ShowMessage(QStringLiteral("No hay facturas seleccionadas para aplicar el número de contra recibo"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return 0;
    }
    qv::data::Cursor& set = qv::data::Cursor::Declare(
        conn, QStringLiteral("P01596"), kObject,
        QStringLiteral("UPDATE ZEP.FFACTURAS1 SET FactCR=?, FFecPres=?, FDiasVen=?  WHERE SucCve = ? AND UopCve = ? "
                       "AND FProvrfc = ? AND FactNumero = ? AND Fatipodoc = ?"));
    for (const single_window::InvoiceKey& row : rows) {
        set.SetLong(1, std::int32_t(number)).SetDate(2, presented).SetShort(3, days);
        single_window::BindInvoiceKey(set, row, 4);
        if (set.Execute() != 0)
            return 0;   // undone with the unit
        set.SetClosable();
    }
    if (work.Commit() != 0)
        return 0;
    qv::ShowMessage(QStringLiteral("El contra recibo que se le asigno al proveedor es: ") + QString::number(number),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return int(number);
}

} // namespace PMVASIGNACION_MOD
