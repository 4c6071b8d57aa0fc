#include "revenue/receivables/StatementMovements.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace revenue::receivables {

using qv::Currency;
using qv::data::Cursor;

bool Movement::cancelled() const { return !qv::RTrim(cancelada).isEmpty(); }

Currency Movement::charge() const
{
    return (tipo == 1 || tipo == 4) && !cancelled() ? total : Currency();
}

Currency Movement::credit() const
{
    Currency c;
    if ((tipo == 2 || tipo == 3) && !cancelled())
        c += total;
    if (tipo == 1 && qv::RTrim(metodoPago) == QLatin1String("PUE"))
        c += total;
    return c;
}

void StatementTotals::Add(const Movement& m)
{
    charges += m.charge();
    credits += m.credit();
    balance += m.charge() - m.credit();
}

std::vector<Movement> LoadMovements(const StatementQuery& q, const QString& cursor, const QString& object, bool byDate)
{
    std::vector<Movement> out;
    qvcsgral_MOD::ConnectOnce();
    QString sql = QStringLiteral(
        "SELECT /*+ FIRST_ROWS(18) */ SerieOriCxc, RetenMovCxc, RfcMovCxc, FecCanMovCxc, DesctoMovCxc, IvaMovCxc, "
        "IepsMovCxc, SubTotalMovCxc, FecMovCxc, MetPagoMovCxc, CancMovCxc, FacMovCxc, SerMovCxc, TipMovCxc, "
        "UniMovCxc, SucMovCxc, FolioFiscalCxc FROM ZEP.CXCMOV WHERE UPPER(RTRIM(LTRIM(RfcMovCxc))) = "
        "UPPER(RTRIM(LTRIM(?))) AND FecMovCxc >= ? AND FecMovCxc <= ?");
    if (q.perUnit)
        sql += QStringLiteral(" AND (UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                              "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                              "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                              "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))))");
    sql += byDate ? QStringLiteral(" ORDER BY RfcMovCxc, FecMovCxc, SucMovCxc, UniMovCxc, SerMovCxc, FacMovCxc")
                  : QStringLiteral(" ORDER BY SucMovCxc, UniMovCxc, RfcMovCxc, SerMovCxc, FacMovCxc");
    if (qv::RTrim(q.rfc).trimmed().isEmpty())
        return out;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, sql);
    // Every movement of the period is read (the totals cover them all): one result, no paging cursor.
    c.SetText(1, q.rfc.trimmed().left(13)).SetDate(2, q.first.datePart()).SetDate(3, q.last.datePart());
    if (q.perUnit) {
        // An empty series matches no movement (bound as NULL).
        for (int i = 0; i < 4; ++i)
            c.SetText(4 + i, q.series.value(i).trimmed());
    }
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Movement m;
        m.serieOrigen = c.GetText(1);
        m.retenFlag = c.GetShort(2);
        m.rfc = c.GetText(3);
        m.fechaCancelacion = qvdtfun_mod::IsoToDate(c.GetDate(4).left(10));
        m.descuento = c.GetCurrency(5);
        m.iva = c.GetCurrency(6);
        m.ieps = c.GetCurrency(7);
        m.subtotal = c.GetCurrency(8);
        m.fecha = qvdtfun_mod::IsoToDate(c.GetDate(9).left(10));
        m.metodoPago = c.GetText(10);
        m.cancelada = c.GetText(11);
        m.folio = c.GetText(12);
        m.serie = c.GetText(13);
        m.tipo = c.GetShort(14);
        m.unidad = c.GetShort(15);
        m.sucursal = c.GetShort(16);
        m.folioFiscal = c.GetText(17);
        // A flag other than 1 withholds nothing.
        m.retencion = m.retenFlag == 1 ? m.subtotal * Currency::fromRaw(400) : Currency();
        m.total = m.subtotal + m.iva + m.ieps - m.descuento - m.retencion;
        out.push_back(std::move(m));
    }
    c.SetClosable();
    return out;
}

QStringList UnitSeries(short branch, short unit, const QString& cursor, const QString& object, QString* unitName)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                QStringLiteral("SELECT UopCve, SucCve, UopRazon, UopSerFact, UopSerNoCre, UopSerNoCar, "
                                               "UopSerRec FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                                               "ORDER BY SucCve, UopCve"));
    u.SetShort(1, branch).SetShort(2, unit);
    QStringList series;
    if (u.FetchFirst() == 0) {
        if (unitName)
            *unitName = qv::RTrim(u.GetText(3));
        for (int i = 4; i <= 7; ++i)
            series << u.GetText(i).trimmed();
    }
    u.SetClosable();
    return series;
}

} // namespace revenue::receivables
