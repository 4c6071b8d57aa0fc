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

namespace {

// The client's movements of the period (and, per unit, of its series).
QString SelectionSql()
{
    QString sql = QStringLiteral("FROM ZEP.CXCMOV WHERE UPPER(RTRIM(LTRIM(RfcMovCxc))) = UPPER(RTRIM(LTRIM(?))) "
                                 "AND FecMovCxc >= ? AND FecMovCxc <= ?");
    return sql;
}

// The unit's four series: as they are written (the column's own comparison,
// trailing blanks aside), or else trimmed and in upper case. Most movements
// carry their series as written, and are taken without working out the
// other form, which costs the sums of a client of thousands of movements
// more than the rest of each one's reading.
QString SeriesSql()
{
    return QStringLiteral(" AND (SerieOriCxc IN (?, ?, ?, ?) OR UPPER(RTRIM(LTRIM(SerieOriCxc))) IN "
                          "(UPPER(RTRIM(LTRIM(?))), UPPER(RTRIM(LTRIM(?))), UPPER(RTRIM(LTRIM(?))), "
                          "UPPER(RTRIM(LTRIM(?)))))");
}

QString MovementsSql(bool perUnit, bool byDate)
{
    // The panels' pages in the unit order come from CXCMOV_RFC_ORDEN without
    // sorting the client's movements first. SQLite reckons some fifty
    // movements to an RFC and would rather sort them, hence the hint.
    QString sql = QStringLiteral("SELECT /*+ FIRST_ROWS(18)")
        + (byDate ? QString() : QStringLiteral(" INDEX(CXCMOV CXCMOV_RFC_ORDEN)")) + QStringLiteral(
        " */ SerieOriCxc, RetenMovCxc, RfcMovCxc, FecCanMovCxc, DesctoMovCxc, IvaMovCxc, "
        "IepsMovCxc, SubTotalMovCxc, FecMovCxc, MetPagoMovCxc, CancMovCxc, FacMovCxc, SerMovCxc, TipMovCxc, "
        "UniMovCxc, SucMovCxc, FolioFiscalCxc ") + SelectionSql();
    if (perUnit)
        sql += SeriesSql();
    sql += byDate ? QStringLiteral(" ORDER BY RfcMovCxc, FecMovCxc, SucMovCxc, UniMovCxc, SerMovCxc, FacMovCxc")
                  : QStringLiteral(" ORDER BY SucMovCxc, UniMovCxc, RfcMovCxc, SerMovCxc, FacMovCxc");
    return sql;
}

void Bind(Cursor& c, const StatementQuery& q)
{
    c.SetText(1, q.rfc.trimmed().left(13)).SetDate(2, q.first.datePart()).SetDate(3, q.last.datePart());
    if (q.perUnit) {
        // An empty series matches no movement (bound as NULL); each twice.
        for (int i = 0; i < 8; ++i)
            c.SetText(4 + i, q.series.value(i % 4).trimmed());
    }
}

Movement ReadMovement(const Cursor& c)
{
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
    return m;
}

} // namespace

std::vector<Movement> LoadMovements(const StatementQuery& q, const QString& cursor, const QString& object, bool byDate)
{
    std::vector<Movement> out;
    qvcsgral_MOD::ConnectOnce();
    if (qv::RTrim(q.rfc).trimmed().isEmpty())
        return out;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, MovementsSql(q.perUnit, byDate));
    // Every movement of the period is read (the totals cover them all): one result, no paging cursor.
    Bind(c, q);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out.push_back(ReadMovement(c));
    c.SetClosable();
    return out;
}

MovementPages::MovementPages(const StatementQuery& q, const QString& cursor, const QString& object)
{
    if (qv::RTrim(q.rfc).trimmed().isEmpty())
        return;
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, MovementsSql(q.perUnit, false));
    // a grid's page and the next row in one go: the sums sent after it are
    // not waited for while the page is filled
    c.SetFetchSize(101);
    Bind(c, q);
    cursor_ = &c;
    if (c.FetchFirst() != 0)
        close();
}

MovementPages::~MovementPages() { close(); }

void MovementPages::close()
{
    if (cursor_ && qvcsgral_MOD::Connected)
        cursor_->SetClosable();
    cursor_ = nullptr;
}

std::vector<Movement> MovementPages::Next(int count)
{
    std::vector<Movement> out;
    while (cursor_ && int(out.size()) < count) {
        out.push_back(ReadMovement(*cursor_));
        if (cursor_->FetchNext() != 0)
            close();
    }
    return out;
}

QString MovementTotalSql()
{
    // subtotal + VAT + IEPS - discount - the withholding (4 % of the subtotal,
    // halves away from zero), each amount taken as whole ten-thousandths.
    const auto raw = [](const char* column) {
        return QStringLiteral("CAST(ROUND(COALESCE(%1, 0) * 10000) AS BIGINT)").arg(QLatin1String(column));
    };
    const QString sub = raw("SubTotalMovCxc");
    return QStringLiteral("(%1 + %2 + %3 - %4 - CASE WHEN RetenMovCxc = 1 THEN CASE WHEN %1 >= 0 THEN (%1 * 400 + 5000) "
                          "/ 10000 ELSE -((5000 - %1 * 400) / 10000) END ELSE 0 END)")
        .arg(sub, raw("IvaMovCxc"), raw("IepsMovCxc"), raw("DesctoMovCxc"));
}

QString ActiveMovementSql() { return QStringLiteral("COALESCE(RTRIM(CancMovCxc), '') = ''"); }

StatementTotalsAhead::StatementTotalsAhead(const StatementQuery& q, const QString& cursor, const QString& object)
{
    if (qv::RTrim(q.rfc).trimmed().isEmpty())
        return;
    qvcsgral_MOD::ConnectOnce();
    const QString total = MovementTotalSql();
    const QString active = ActiveMovementSql();
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN TipMovCxc IN (1, 4) AND %1 THEN %2 ELSE 0 END), "
                                 "SUM(CASE WHEN TipMovCxc IN (2, 3) AND %1 THEN %2 ELSE 0 END + "
                                 "CASE WHEN TipMovCxc = 1 AND RTRIM(MetPagoMovCxc) = 'PUE' THEN %2 ELSE 0 END) ")
                      .arg(active, total) +
                  SelectionSql();
    if (q.perUnit)
        sql += SeriesSql();
    cursor_ = &Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, sql);
    Bind(*cursor_, q);
    cursor_->Send();
}

StatementTotalsAhead::~StatementTotalsAhead()
{
    // sums not taken are dropped with the statement
    if (cursor_ && qvcsgral_MOD::Connected)
        cursor_->SetClosable();
}

StatementTotals StatementTotalsAhead::Take()
{
    StatementTotals t;
    if (!cursor_)
        return t;
    if (cursor_->TakeFirst() == 0) {
        t.charges = Currency::fromRaw(cursor_->GetInt64(1));
        t.credits = Currency::fromRaw(cursor_->GetInt64(2));
    }
    cursor_->SetClosable();
    cursor_ = nullptr;
    t.balance = t.charges - t.credits;
    return t;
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
