#include "revenue/collections/CollectionsList.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/screens/PanelGrid.h"

#include <QLatin1Char>
#include <QLatin1String>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace revenue::collections {

using qv::data::Cursor;
using qv::screens::PanelGridModel;

namespace {

const QString ListObject = QStringLiteral("WWPCONTROLCOBRANZAVW");
// Rows a page of the list holds, as the panels read it.
constexpr int PageSize = 100;
// The commercial system's copies of an area are counted alike (FewDocuments),
// over all years.
int FewOf(char gate) { return gate == 'r' ? FewReviewed : FewDocuments; }

QString TipdocText(int t)
{
    switch (t) {
    case 1: return QStringLiteral("Factura");
    case 3: return QStringLiteral("Nota de Crédito");
    case 4: return QStringLiteral("Nota de Cargo");
    }
    return {};
}
QString FormText(int f)
{
    switch (f) {
    case 1: return QStringLiteral("Cheque");
    case 2: return QStringLiteral("Transferencia");
    case 3: return QStringLiteral("Efectivo");
    }
    return {};
}
QString StatusText(int s)
{
    switch (s) {
    case -1: return QStringLiteral("Cancelada");
    case 0: return QStringLiteral("Pendiente Cobro");
    case 1: return QStringLiteral("Cobrada");
    }
    return {};
}

// The grid statement is written for the filters actually given: a filter
// left at "all" adds no condition, a single value is an equality, a range
// its two bounds, and the documents' dates are a range of days, so that the
// engine goes to the rows through the indexes of ZEP.FACT. The system's own
// documents (ZEP.FACT) take their amounts from their own lines, read in the
// same statement for the listed documents only; the commercial system's
// copies (ZEP.FACTURACIONKELD) carry theirs. A filter on the system leaves
// the other one out. Every value is bound.

// The columns of the grid as each source gives them.
struct Source {
    const char* alias;
    // column of the grid -> expression over the source (nullptr: a constant)
    QMap<QString, QString> columns;
    int system;   // SISCVE_V01
    int tipdoc;   // TIPDOC_V01 when constant, else 0
};

const Source& OwnDocuments()
{
    static const Source s{"F",
                          {{QStringLiteral("SUCCVE_V01"), QStringLiteral("F.emfc")},
                           {QStringLiteral("UOPCVE_V01"), QStringLiteral("F.scfc")},
                           {QStringLiteral("NUMALM_V01"), QStringLiteral("F.alfc")},
                           {QStringLiteral("TIPDOC_V01"), QStringLiteral("F.tipdoc")},
                           {QStringLiteral("SERIE_V01"), QStringLiteral("F.numser")},
                           {QStringLiteral("FOLIO_V01"), QStringLiteral("F.numfact")},
                           {QStringLiteral("FECHA_V01"), QStringLiteral("F.fecfact")},
                           {QStringLiteral("STATUS_V01"),
                            QStringLiteral("CASE WHEN F.cancelfac = 'X' THEN -1 ELSE COALESCE(F.statuspago, 0) END")},
                           {QStringLiteral("CANCVE_V01"), QStringLiteral("COALESCE(F.cvecanxx, 0)")},
                           {QStringLiteral("CTENOM_V01"), QStringLiteral("SUBSTR(COALESCE(F.nomcliente, ' '), 1, 100)")},
                           {QStringLiteral("RFC_V01"), QStringLiteral("F.rfcfact")},
                           {QStringLiteral("FECHAREVISION_V01"), QStringLiteral("F.fecrevision")},
                           {QStringLiteral("FECHAPAGO_V01"), QStringLiteral("F.fechapago")}},
                          2,
                          0};
    return s;
}

const Source& CommercialCopies()
{
    static const Source s{"K",
                          {{QStringLiteral("SUCCVE_V01"), QStringLiteral("K.SucCve")},
                           {QStringLiteral("UOPCVE_V01"), QStringLiteral("K.UopCve")},
                           {QStringLiteral("NUMALM_V01"), QStringLiteral("K.numalm")},
                           {QStringLiteral("SERIE_V01"), QStringLiteral("K.numseriesc")},
                           {QStringLiteral("FOLIO_V01"), QStringLiteral("K.numfactsc")},
                           {QStringLiteral("FECHA_V01"), QStringLiteral("K.fecfactsc")},
                           {QStringLiteral("STATUS_V01"), QStringLiteral("CASE WHEN COALESCE(K.formapagosc, 0) > 0 "
                                                                         "THEN COALESCE(K.Statussc, 0) ELSE 0 END")},
                           {QStringLiteral("CANCVE_V01"), QStringLiteral("COALESCE(K.canalsc, 0)")},
                           {QStringLiteral("CTENOM_V01"),
                            QStringLiteral("SUBSTR(COALESCE(K.nomclientesc, ' '), 1, 100)")},
                           {QStringLiteral("RFC_V01"), QStringLiteral("K.rfcsc")},
                           {QStringLiteral("FECHAREVISION_V01"), QStringLiteral("K.fecrevisionsc")},
                           {QStringLiteral("FECHAPAGO_V01"), QStringLiteral("K.fechapagosc")}},
                          1,
                          1};
    return s;
}

// One line's share of an own document's amounts, each line rounded to the
// cent as the documents round them (P: the page's row, with the document's
// discount and withholding; D: the line).
QString LineAmount(const char* which)
{
    const QString amount = QStringLiteral("ROUND(D.cantidad * D.puni, 2)");
    const QString net = QStringLiteral("(%1 - ROUND(%1 * COALESCE(P.DESCTO_V01, 0) / 100, 2))").arg(amount);
    const QString rate = QStringLiteral("COALESCE(D.TasaIeps, 0)");
    const QString ieps = QStringLiteral("(CASE WHEN %1 >= 0.005 AND %1 <= 0.125 THEN ROUND(%2 * %1, 2) ELSE 0 END)")
                             .arg(rate, net);
    const QString vat = QStringLiteral("(CASE WHEN COALESCE(D.ivalin, 0) = 0.16 THEN ROUND((%1 + CASE WHEN "
                                       "COALESCE(D.IvaIeps, 0) = 1 THEN %2 ELSE 0 END) * 0.16, 2) ELSE 0 END)")
                            .arg(net, ieps);
    const QString withheld = QStringLiteral("(CASE WHEN COALESCE(P.RETBAN_V01, 0) = 1 THEN ROUND(%1 * 0.04, 2) "
                                            "WHEN COALESCE(P.FACTRETEN_V01, 0) = 1 THEN %2 ELSE 0 END)")
                                 .arg(amount, vat);
    const QString what = QString::fromLatin1(which);
    return what == u"net" ? net : what == u"vat" ? vat : what == u"ieps" ? ieps : withheld;
}

// The page's order: the list's (series, folio), then what makes each row one.
const char* const PageOrder = "SERIE_V01, FOLIO_V01, SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                              "TIPDOC_V01";

// Where a page begins after a row: the rows of a source that follow it in
// the list's order, compared with the source's key in that order (series,
// folio, then the rest of the key, as the indexes of the own documents hold
// it: a range of the index, which begins there). Of the same series and
// folio, the rows of a lower system come first: after a row of another
// system, the source's rows of its series and folio all follow it (the rest
// of the key compared with a value below any), or none does (above any).
const char* const AfterOwn = "(F.numser, F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, F.tipdoc) > (?, ?, ?, ?, ?, ?, ?)";
const char* const AfterCopy = "(K.numseriesc, CAST(LPAD(CAST(K.numfactsc AS varchar(8)), 8, '0') AS char(8)), K.SucCve, "
                              "K.UopCve, K.numalm) > (?, ?, ?, ?, ?)";

void BindAfter(Cursor& c, int& p, const ListKey& after, bool ownDocuments)
{
    const int system = (ownDocuments ? OwnDocuments() : CommercialCopies()).system;
    c.SetText(p + 1, OneBlankIfEmpty(after.serie)).SetText(p + 2, OneBlankIfEmpty(after.folio));
    p += 2;
    const auto rest = [&](short v) {
        return std::int32_t(after.sistema < system ? -1 : after.sistema > system ? 99999 : v);
    };
    c.SetLong(p + 1, rest(after.sucursal)).SetLong(p + 2, rest(after.unidad)).SetLong(p + 3, rest(after.almacen));
    p += 3;
    if (ownDocuments) {
        c.SetLong(p + 1, rest(after.tipcte)).SetLong(p + 2, rest(after.tipdoc));
        p += 2;
    }
}

QString Folio8(int n);

// How the own documents of one year of the period are read: the whole year
// by its year; a part of it by its year in the list's order, or by its dates.
enum class YearRead { Whole, InOrder, ByDate, DayByDay };

YearRead ReadOfYear(const qv::Date& from, const qv::Date& to, int year)
{
    const qv::Date first = qv::Date::fromYmd(year, 1, 1), last = qv::Date::fromYmd(year, 12, 31);
    if (from <= first && to >= last)
        return YearRead::Whole;
    const qv::Date start = std::max(from, first), end = std::min(to, last);
    return start.daysTo(end) + 1 < first.daysTo(start) ? YearRead::ByDate : YearRead::InOrder;
}

// The conditions of one source and the values they take, in marker order.
struct GridConditions {
    QStringList where;
    QList<std::function<void(Cursor&, int&)>> values;
    QString shape;       // one letter per condition: the statement's part of the cursor name
    bool none = false;   // no row of the source can pass
};

// How a source's conditions are written: with the documents' dates or
// without them (a whole year read by its year); and the branch, unit and
// warehouse and the review dates as filters of the rows an index gives
// rather than a way into them (a year walked in the list's order: the key
// of a busy unit would give the list's order too, through every year of the
// unit before the one read, and the year's review dates would give a long
// review period's documents to be sorted; what they select of a year when
// it is few is read through their indexes apart).
struct Written {
    bool withPeriod = true;
    bool areaAsFilter = false;   // the area and the review dates
    bool periodAsFilter = false;   // the dates compared as an expression of themselves
};

// A filter's letter in the statement's shape when it is one value (an
// equality, one marker) rather than a range (two): the two are statements of
// their own, each declared under its own name.
char Single(char letter) { return char(letter - 'A' + 'a'); }

GridConditions Conditions(const ListFilters& b_, ListKind kind, bool ownDocuments, Written written = {})
{
    const bool withPeriod = written.withPeriod;
    const Source& src = ownDocuments ? OwnDocuments() : CommercialCopies();
    GridConditions g;
    const auto expr = [&](const char* column) { return src.columns.value(QString::fromLatin1(column)); };
    // A number range: nothing at its "all" bounds, an equality for one value.
    const auto numbers = [&](const char* column, int lo, int hi, int allLo, int allHi, char letter,
                             bool asFilter = false) {
        if (lo <= allLo && hi >= allHi) {
            g.shape += u'-';
            return;
        }
        QString e = expr(column);
        if (asFilter && !e.isEmpty())
            e = QStringLiteral("COALESCE(%1, %1)").arg(e);
        if (e.isEmpty()) {   // a constant of the source
            const int value = QString::fromLatin1(column) == u"SISCVE_V01" ? src.system : src.tipdoc;
            if (value < lo || value > hi)
                g.none = true;
            g.shape += u'-';
            return;
        }
        g.shape += QLatin1Char(lo == hi ? Single(letter) : letter);
        if (lo == hi) {
            g.where << e + QStringLiteral(" = ?");
            g.values << [lo](Cursor& c, int& p) { c.SetLong(++p, lo); };
        } else {
            g.where << e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?");
            g.values << [lo, hi](Cursor& c, int& p) { c.SetLong(p + 1, lo).SetLong(p + 2, hi); p += 2; };
        }
    };
    const auto texts = [&](const char* column, const QString& lo, const QString& hi, bool all, char letter) {
        if (all) {
            g.shape += u'-';
            return;
        }
        const QString e = expr(column);
        g.shape += QLatin1Char(lo == hi ? Single(letter) : letter);
        if (lo == hi) {
            g.where << e + QStringLiteral(" = ?");
            g.values << [lo](Cursor& c, int& p) { c.SetText(++p, lo); };
        } else {
            g.where << e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?");
            g.values << [lo, hi](Cursor& c, int& p) { c.SetText(p + 1, lo).SetText(p + 2, hi); p += 2; };
        }
    };
    numbers("SISCVE_V01", b_.sisLo, b_.sisHi, 0, 99, 'Y');
    // The documents' dates: from the first day to the last one, whatever the time stored.
    if (withPeriod) {
        QString e = expr("FECHA_V01");
        if (written.periodAsFilter)
            e = QStringLiteral("COALESCE(%1, %1)").arg(e);
        const qv::Date from = b_.fecIni, to = b_.fecFin.addDays(1);
        g.where << e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" < ?");
        g.values << [from, to](Cursor& c, int& p) { c.SetDate(p + 1, from).SetDate(p + 2, to); p += 2; };
    }
    numbers("SUCCVE_V01", b_.sucLo, b_.sucHi, 0, 99, 'S', written.areaAsFilter);
    numbers("UOPCVE_V01", b_.uopLo, b_.uopHi, 0, 99, 'U', written.areaAsFilter);
    numbers("NUMALM_V01", b_.almLo, b_.almHi, 0, 9999, 'A', written.areaAsFilter);
    numbers("TIPDOC_V01", b_.docLo, b_.docHi, 0, 99999, 'D');
    numbers("STATUS_V01", b_.stLo, b_.stHi, -1, 9, 'E');
    numbers("CANCVE_V01", b_.canLo, b_.canHi, 0, 99999, 'P');
    // Series and folio as text; the commercial system's folio is a number.
    texts("SERIE_V01", OneBlankIfEmpty(b_.serLo), OneBlankIfEmpty(b_.serHi),
          b_.serLo.isEmpty() && b_.serHi == QStringLiteral("ZZZZZZZ"), 'R');
    if (b_.folLo <= 0 && b_.folHi >= 99999999) {
        g.shape += u'-';
    } else if (ownDocuments && b_.folLo != b_.folHi) {
        // A folio range is checked on the rows of the period, never walked
        // through the series-and-folio index: that index would give the list's
        // order but read every folio of the series, whatever the period. The
        // folio is compared as an expression of itself (the same value and
        // comparison) so that no index serves it; a trim of each folio would
        // cost a third of the statement over a month of documents.
        g.shape += u'F';
        const QString lo = Folio8(b_.folLo), hi = Folio8(b_.folHi);
        // (A year walked in the list's order for one series goes to the
        // range's first folio in the year's index at once.)
        const bool oneSeries = !(b_.serLo.isEmpty() && b_.serHi == QStringLiteral("ZZZZZZZ"))
                               && OneBlankIfEmpty(b_.serLo) == OneBlankIfEmpty(b_.serHi);
        if (written.areaAsFilter && oneSeries)
            g.where << QStringLiteral("F.numfact >= ? AND F.numfact <= ?");
        else
            g.where << QStringLiteral("COALESCE(F.numfact, F.numfact) >= ? AND COALESCE(F.numfact, F.numfact) <= ?");
        g.values << [lo, hi](Cursor& c, int& p) { c.SetText(p + 1, lo).SetText(p + 2, hi); p += 2; };
    } else if (ownDocuments) {
        texts("FOLIO_V01", Folio8(b_.folLo), Folio8(b_.folHi), false, 'F');
    } else {
        numbers("FOLIO_V01", b_.folLo, b_.folHi, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                'F');
    }
    texts("CTENOM_V01", OneBlankIfEmpty(b_.cteLo), OneBlankIfEmpty(b_.cteHi),
          b_.cteLo.isEmpty() && b_.cteHi == QString(300, QLatin1Char('Z')), 'N');
    if (ownDocuments)
        g.where << QStringLiteral("F.tipdoc <> 2");
    if (kind != ListKind::Query) {
        // Neither cancelled nor collected.
        g.where << expr("STATUS_V01") + QStringLiteral(" <> -1");
        g.where << QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(expr("FECHAPAGO_V01"));
        g.values << [](Cursor& c, int& p) { c.SetDate(++p, qv::Date::fromYmd(1, 1, 2)); };
    }
    if (kind == ListKind::FollowUp) {
        // Without review date (most documents: compared as an expression of
        // itself, so that no engine takes the review dates' index for it).
        g.where << QStringLiteral("(COALESCE(%1, %1) IS NULL OR COALESCE(%1, %1) < ?)").arg(expr("FECHAREVISION_V01"));
        g.values << [](Cursor& c, int& p) { c.SetDate(++p, qv::Date::fromYmd(1, 1, 2)); };
    }
    if (!b_.rfc.isEmpty()) {
        g.shape += u'T';
        const QString rfc = b_.rfc;
        g.where << expr("RFC_V01") + QStringLiteral(" = ?");
        g.values << [rfc](Cursor& c, int& p) { c.SetText(++p, rfc); };
    } else {
        g.shape += u'-';
    }
    if (!b_.revIni.isEmpty() || !b_.revFin.isEmpty()) {
        QString e = expr("FECHAREVISION_V01");
        if (written.areaAsFilter)
            e = QStringLiteral("COALESCE(%1, %1)").arg(e);
        if (b_.revIni.isEmpty() || b_.revFin.isEmpty()) {
            g.shape += u'V';
            const qv::Date day = b_.revIni.isEmpty() ? b_.revFin : b_.revIni;
            g.where << e + QStringLiteral(" = ?");
            g.values << [day](Cursor& c, int& p) { c.SetDate(++p, day); };
        } else {
            g.shape += u'W';
            const qv::Date from = b_.revIni, to = b_.revFin;
            g.where << e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?");
            g.values << [from, to](Cursor& c, int& p) { c.SetDate(p + 1, from).SetDate(p + 2, to); p += 2; };
        }
    } else {
        g.shape += u'-';
    }
    return g;
}

QString Folio8(int n)
{
    return n < 0 ? QStringLiteral("-") + QStringLiteral("%1").arg(-qint64(n), 7, 10, QLatin1Char('0'))
                 : QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

} // namespace

QString OneBlankIfEmpty(const QString& s)
{
    QString t = s;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}


namespace {

// The years of a period that hold own documents, read from the year's
// index (one look-up a year there is): every year of a period within one
// year; none of an open period (read whole).
QList<int> PeriodYears(const qv::Date& from, const qv::Date& to)
{
    QList<int> years;
    if (from.isEmpty() || to.isEmpty() || to < from)
        return years;
    if (from.year() == to.year())
        return {from.year()};
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06002Y"), ListObject,
                                QStringLiteral("WITH RECURSIVE Y(y) AS (SELECT MIN(F.AnioFact) FROM ZEP.FACT F WHERE "
                                               "F.AnioFact >= ? AND F.AnioFact <= ? UNION ALL SELECT (SELECT "
                                               "MIN(F.AnioFact) FROM ZEP.FACT F WHERE F.AnioFact > Y.y AND "
                                               "F.AnioFact <= ?) FROM Y WHERE Y.y IS NOT NULL) SELECT y FROM Y WHERE "
                                               "y IS NOT NULL"));
    c.SetLong(1, from.year()).SetLong(2, to.year()).SetLong(3, to.year());
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        years << c.GetLong(1);
    c.SetClosable();
    qv::data::IgnoreStatus(st, "the years not read are read by their dates with those between (the list is whole, "
                               "read more slowly), and the page's own reading tells a session lost");
    return years;
}

// The statement of the list's first pages, or of the pages that follow a
// row of it (`continued`), over the years of the period read: each part of
// the list's reading the same, its rows after that row only.
ListPage PageStatement(ListKind kind, const ListFilters& b_, bool continued, const QList<int>& listedYears)
{
    const QString afterOwn = continued ? QStringLiteral(" AND ") + QLatin1String(AfterOwn) : QString();
    const QString afterCopy = continued ? QStringLiteral(" AND ") + QLatin1String(AfterCopy) : QString();
    const GridConditions own = Conditions(b_, kind, true), copies = Conditions(b_, kind, false);
    const GridConditions ownWholeYear = Conditions(b_, kind, true, {.withPeriod = false});
    // A year walked in the list's order: the area only filters what the
    // year's index gives.
    const GridConditions ownWalked = Conditions(b_, kind, true, {.areaAsFilter = true});
    const GridConditions ownWalkedYear = Conditions(b_, kind, true, {.withPeriod = false, .areaAsFilter = true});
    // A small area's copies read by their key: the period only filters them.
    const GridConditions copiesByKey = Conditions(b_, kind, false, {.periodAsFilter = true});
    const QString ownSql = QStringLiteral(
        "SELECT 'ZEP' AS SISNOM_V01, 2 AS SISCVE_V01, F.emfc AS SUCCVE_V01, F.scfc AS UOPCVE_V01, "
        "F.alfc AS NUMALM_V01, F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01, F.numser AS SERIE_V01, "
        "F.numfact AS FOLIO_V01, F.fecfact AS FECHA_V01, COALESCE(F.ncliente, 0) AS CTECVE_V01, "
        "COALESCE(F.rfcfact, ' ') AS RFC_V01, SUBSTR(COALESCE(F.nomcliente, ' '), 1, 100) AS CTENOM_V01, "
        "0 AS SUBTOTAL_V01, 0 AS IVA_V01, 0 AS RETENCION_V01, 0 AS TOTAL_V01, "
        "F.fecrevision AS FECHAREVISION_V01, COALESCE(F.cvecanxx, 0) AS CANCVE_V01, F.fechapago AS FECHAPAGO_V01, "
        "COALESCE(F.formapago, 0) AS FORMAPAGO_V01, COALESCE(F.numcheqpago, 0) AS REFPAGO_V01, "
        "COALESCE(F.bancopago, 0) AS CVEBANPAGO_V01, COALESCE(F.cuentapago, ' ') AS CUENTAPAGO_V01, "
        "CASE WHEN F.cancelfac = 'X' THEN -1 ELSE COALESCE(F.statuspago, 0) END AS STATUS_V01, "
        "COALESCE(F.numserx, ' ') AS NUMSERX_V01, COALESCE(F.numfactx, ' ') AS NUMFACTX_V01, "
        "F.DesctoFact AS DESCTO_V01, F.retban AS RETBAN_V01, F.factreten AS FACTRETEN_V01 "
        "FROM X JOIN ZEP.FACT F ON F.emfc = X.SUCCVE_V01 AND F.scfc = X.UOPCVE_V01 AND F.alfc = X.NUMALM_V01 "
        "AND F.numser = X.SERIE_V01 AND F.numfact = X.FOLIO_V01 AND F.tipcte = X.TIPCTE_V01 "
        "AND F.tipdoc = X.TIPDOC_V01 WHERE X.SISCVE_V01 = 2");
    const QString ownKeys = QStringLiteral(
        "SELECT 2 AS SISCVE_V01, F.emfc AS SUCCVE_V01, F.scfc AS UOPCVE_V01, F.alfc AS NUMALM_V01, "
        "F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01, F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, "
        "0 AS KFOLIO_V01 FROM ZEP.FACT F WHERE %1")
        .arg(own.where.join(QStringLiteral(" AND ")) + afterOwn);
    const QString copiesSql = QStringLiteral(
        "SELECT 'KELD' AS SISNOM_V01, 1 AS SISCVE_V01, K.SucCve AS SUCCVE_V01, K.UopCve AS UOPCVE_V01, "
        "K.numalm AS NUMALM_V01, 0 AS TIPCTE_V01, 1 AS TIPDOC_V01, K.numseriesc AS SERIE_V01, "
        "CAST(LPAD(CAST(K.numfactsc AS varchar(8)), 8, '0') AS char(8)) AS FOLIO_V01, K.fecfactsc AS FECHA_V01, "
        "COALESCE(K.clientesc, 0) AS CTECVE_V01, COALESCE(K.rfcsc, ' ') AS RFC_V01, "
        "SUBSTR(COALESCE(K.nomclientesc, ' '), 1, 100) AS CTENOM_V01, "
        "COALESCE(K.totalfacturasc, 0) - COALESCE(K.totalivasc, 0) AS SUBTOTAL_V01, "
        "COALESCE(K.totalivasc, 0) AS IVA_V01, 0 AS RETENCION_V01, COALESCE(K.totalfacturasc, 0) AS TOTAL_V01, "
        "K.fecrevisionsc AS FECHAREVISION_V01, COALESCE(K.canalsc, 0) AS CANCVE_V01, "
        "K.fechapagosc AS FECHAPAGO_V01, COALESCE(K.formapagosc, 0) AS FORMAPAGO_V01, "
        "COALESCE(K.numcheqsc, 0) AS REFPAGO_V01, COALESCE(K.bancosc, 0) AS CVEBANPAGO_V01, "
        "COALESCE(K.cuentasc, ' ') AS CUENTAPAGO_V01, "
        "CASE WHEN COALESCE(K.formapagosc, 0) > 0 THEN COALESCE(K.Statussc, 0) ELSE 0 END AS STATUS_V01, "
        "' ' AS NUMSERX_V01, ' ' AS NUMFACTX_V01, 0 AS DESCTO_V01, 0 AS RETBAN_V01, 0 AS FACTRETEN_V01 "
        "FROM X JOIN ZEP.FACTURACIONKELD K ON K.SucCve = X.SUCCVE_V01 AND K.UopCve = X.UOPCVE_V01 "
        "AND K.numalm = X.NUMALM_V01 AND K.numfactsc = X.KFOLIO_V01 AND K.numseriesc = X.SERIE_V01 "
        "WHERE X.SISCVE_V01 = 1");
    const QString copiesKeysOf = QStringLiteral(
        "SELECT 1 AS SISCVE_V01, K.SucCve AS SUCCVE_V01, K.UopCve AS UOPCVE_V01, K.numalm AS NUMALM_V01, "
        "0 AS TIPCTE_V01, 1 AS TIPDOC_V01, K.numseriesc AS SERIE_V01, "
        "CAST(LPAD(CAST(K.numfactsc AS varchar(8)), 8, '0') AS char(8)) AS FOLIO_V01, K.numfactsc AS KFOLIO_V01 "
        "FROM ZEP.FACTURACIONKELD K WHERE %1");
    QStringList keys, parts;
    QString name = QStringLiteral("W06002") + (kind == ListKind::Collections ? u'C'
                                               : kind == ListKind::FollowUp  ? u'S'
                                                                             : u'Q');
    // The own documents one year of the period at a time: each year's
    // first rows in the list's order straight from the year's index
    // (FACT_ANIO), as many as the page may take from it; the page is then
    // ordered among those few. The years are those of the period that hold
    // documents (read before the statement is written), however many the
    // period spans; the days of the years between and around them that held
    // none are read as one set of their own (O), none when none came since.
    // An open period reads its documents whole and orders them.
    // A year the period covers whole is read by its year alone, so that
    // nothing but the year's index serves it. Folios are handed out in
    // date order, so walking a year in folio order first passes every
    // document dated before the period: a part of a year shorter than the
    // days before it (the current month, say) is read by its dates
    // instead (FACT_FECFACT, the keys from the index) and ordered.
    // A year read by its dates is read whole, as a set of its own (D, kept
    // apart by a limit no period reaches): ordering it in the statement
    // would let the engine walk an index in the list's order instead (the
    // branch's key, say), filtering every document dated before the period
    // on its way to the period's. A set apart costs less than a set kept
    // aside (MATERIALIZED), which PostgreSQL writes out before ordering it.
    const QList<int>& years = listedYears;
    QList<YearRead> reads;
    QStringList walks;   // the days of the periods read by their dates
    for (const int y : years) {
        // A part of a year is walked day by day, unless a review period or
        // an RFC is given (their own indexes serve those). A client's
        // documents are read by their RFC and dates, whole year or part:
        // walked in the year's order, a client of thousands of documents
        // would be looked for among every document of the year.
        const YearRead read = ReadOfYear(b_.fecIni, b_.fecFin, y);
        const bool narrowed = !b_.revIni.isEmpty() || !b_.revFin.isEmpty() || !b_.rfc.isEmpty();
        reads << (!b_.rfc.isEmpty()                       ? YearRead::ByDate
                  : read == YearRead::ByDate && !narrowed ? YearRead::DayByDay
                                                          : read);
    }
    // A branch (and unit, and warehouse) given as one value may hold few
    // documents: then the year's index, walked in the list's order, would
    // pass every document of the year on its way to theirs, where the
    // area's key leads to them at once (a gate of each year, below). The
    // commercial system's copies of the area: its first FewDocuments keys
    // taken from its key (GKA, never more of its entries than that); fewer
    // are all it holds (GK): then they are read by those keys and the copies'
    // reading by their dates is left out (its limit none). The way in of
    // each part is its own whatever the values, so that one plan serves
    // every area.
    const bool singleBranch = b_.sucLo == b_.sucHi, singleUnit = singleBranch && b_.uopLo == b_.uopHi,
               singleWarehouse = singleUnit && b_.almLo == b_.almHi;
    QStringList ctes;
    // An area's first keys (`columns`, the first three its branch, unit and
    // warehouse, as the source's key begins) taken from its key in the key's
    // order (`set`), and whether they are all it holds (`few`).
    const auto areaKeys = [&](const char* set, const char* few, const char* table, const QStringList& columns) {
        QStringList given = {columns[0] + QStringLiteral(" = ?")};
        if (singleUnit)
            given << columns[1] + QStringLiteral(" = ?");
        if (singleWarehouse)
            given << columns[2] + QStringLiteral(" = ?");
        ctes << QStringLiteral("%1 AS MATERIALIZED (SELECT %2 FROM %3 WHERE %4 ORDER BY %5 LIMIT %6)")
                    .arg(QLatin1String(set), columns.join(QStringLiteral(", ")), QLatin1String(table),
                         given.join(QStringLiteral(" AND ")), columns.join(QStringLiteral(", ")))
                    .arg(FewDocuments)
             << QStringLiteral("%1 AS MATERIALIZED (SELECT COUNT(*) < %2 AS few FROM %3)")
                    .arg(QLatin1String(few))
                    .arg(FewDocuments)
                    .arg(QLatin1String(set));
    };
    // The days of the period in no year read (each range from its first
    // day to the day after its last).
    QList<std::pair<qv::Date, qv::Date>> gaps;
    if (!years.isEmpty())
        for (int y = b_.fecIni.year(); y <= b_.fecFin.year(); ++y) {
            if (years.contains(y))
                continue;
            const qv::Date from = std::max(b_.fecIni, qv::Date::fromYmd(y, 1, 1));
            const qv::Date to = y == b_.fecFin.year() ? b_.fecFin.addDays(1) : qv::Date::fromYmd(y + 1, 1, 1);
            if (!gaps.isEmpty() && gaps.back().second == from)
                gaps.back().second = to;
            else
                gaps.append({from, to});
        }
    // The filters given whose own index leads to what they select of a
    // year (gates), in the order one is taken when it selects few: the
    // folio range (the year's index from each series' first folio of the
    // range: DS, the series there are), the review period (FACT_REVISION,
    // by year and review date), the branch (unit, warehouse) given as one
    // value (FACT_ANIO_AREA, by year and area). Each year's first
    // FewDocuments entries of a gate (FewReviewed of a review period's) are
    // counted, from its index alone (C); when they are fewer, the year's
    // documents the gate lets through are
    // read by it as a set apart, filtered and ordered (B, as many as the
    // page takes), and the year's own reading is left out (its limit none).
    // A client's documents are read by their RFC already.
    const bool allFolios = b_.folLo <= 0 && b_.folHi >= 99999999;
    const bool allSeries = b_.serLo.isEmpty() && b_.serHi == QStringLiteral("ZZZZZZZ");
    QList<char> gates;
    if (!own.none && b_.rfc.isEmpty()) {
        if (!allFolios)
            gates << 'f';
        if (!b_.revIni.isEmpty() || !b_.revFin.isEmpty())
            gates << 'r';
        if (singleBranch)
            gates << 'a';
    }
    QStringList gateCtes;
    const bool seriesWalk = gates.contains('f') && !years.isEmpty();
    if (seriesWalk)
        gateCtes << (allSeries ? QStringLiteral("DS(s) AS (SELECT MIN(F.numser) FROM ZEP.FACT F UNION ALL SELECT "
                                                "(SELECT MIN(F.numser) FROM ZEP.FACT F WHERE F.numser > DS.s) FROM DS "
                                                "WHERE DS.s IS NOT NULL)")
                               : QStringLiteral("DS(s) AS (SELECT MIN(F.numser) FROM ZEP.FACT F WHERE F.numser >= ? AND "
                                                "F.numser <= ? UNION ALL SELECT (SELECT MIN(F.numser) FROM ZEP.FACT F "
                                                "WHERE F.numser > DS.s AND F.numser <= ?) FROM DS WHERE DS.s IS NOT NULL)"));
    // What a gate selects of a year (its year and values bound). The series
    // are a list the engine looks up one by one (joined, the embedded engine
    // would first read the whole index to filter the join).
    const auto gateWhere = [&](char g) {
        QString where = QStringLiteral("F.AnioFact = ?");
        if (g == 'f')
            return where + QStringLiteral(" AND F.numser IN (SELECT DS.s FROM DS) AND F.numfact >= ? AND F.numfact <= ?");
        if (g == 'r')
            return where + (b_.revIni.isEmpty() || b_.revFin.isEmpty()
                                ? QStringLiteral(" AND F.fecrevision = ?")
                                : QStringLiteral(" AND F.fecrevision >= ? AND F.fecrevision <= ?"));
        return where + QStringLiteral(" AND F.emfc = ?") + (singleUnit ? QStringLiteral(" AND F.scfc = ?") : QString())
               + (singleWarehouse ? QStringLiteral(" AND F.alfc = ?") : QString());
    };
    // The ends of a folio range of any series that bound a year's walk: the
    // first and the last series that hold one of its folios (FB, each series
    // there is looked up once).
    QList<const char*> folioEnds;
    if (seriesWalk && !(!allSeries && OneBlankIfEmpty(b_.serLo) == OneBlankIfEmpty(b_.serHi))) {
        if (!continued)
            folioEnds << "lo";
        folioEnds << "hi";
        gateCtes << QStringLiteral("FB AS MATERIALIZED (SELECT MIN(DS.s) AS lo, MAX(DS.s) AS hi FROM DS WHERE EXISTS "
                                   "(SELECT 1 FROM ZEP.FACT G WHERE G.numser = DS.s AND G.numfact >= ? AND "
                                   "G.numfact <= ?))");
    }
    // (An area's documents read in its index's order: the server's plan for
    // any area cannot know how few a branch holds, and would walk the
    // year's index as well for it, filtering the area.)
    const auto gateOrder = [](char g) {
        return g == 'a' ? QStringLiteral(" ORDER BY F.AnioFact, F.emfc, F.scfc, F.alfc") : QString();
    };
    for (int n = 0; n < years.size(); ++n)
        for (const char g : gates)
            gateCtes << QStringLiteral("C%1%2 AS MATERIALIZED (SELECT COUNT(*) < %3 AS few FROM (SELECT 1 AS one FROM "
                                       "ZEP.FACT F WHERE %4%5 LIMIT %3) Q)")
                            .arg(QLatin1Char(g))
                            .arg(n)
                            .arg(FewOf(g))
                            .arg(gateWhere(g), gateOrder(g));
    // The limit of a year's own reading: none when a gate of it selects few.
    const auto yearLimitOf = [&](int n) {
        if (gates.isEmpty())
            return QStringLiteral("?");
        QStringList few;
        for (const char g : gates)
            few << QStringLiteral("(SELECT few FROM C%1%2)").arg(QLatin1Char(g)).arg(n);
        return QStringLiteral("(SELECT CASE WHEN %1 THEN 0 ELSE ? END)").arg(few.join(QStringLiteral(" OR ")));
    };
    if (!own.none) {
        if (years.isEmpty()) {
            keys << ownKeys;
        } else {
            name += u'Z' + own.shape;
            for (int n = 0; n < years.size(); ++n) {
                // The year's documents a gate lets through, when they are
                // few (the first gate that finds few).
                for (int k = 0; k < gates.size(); ++k) {
                    // (The gate is the set's limit: none unless it is taken,
                    // so that neither engine reads the gate's index then.)
                    QStringList taken = {QStringLiteral("(SELECT few FROM C%1%2)").arg(QLatin1Char(gates[k])).arg(n)};
                    for (int j = 0; j < k; ++j)
                        taken << QStringLiteral("NOT (SELECT few FROM C%1%2)").arg(QLatin1Char(gates[j])).arg(n);
                    QStringList where = {gateWhere(gates[k])};
                    where << ownWholeYear.where;
                    if (reads[n] != YearRead::Whole)
                        where << QStringLiteral("F.fecfact >= ? AND F.fecfact < ?");
                    // After a row of the list, a folio range's documents
                    // are still read from each series' first folio of the
                    // range to its last, that row only filtering them: the
                    // row compared with the year's index itself would start
                    // the server's reading of each series at the row's
                    // bound, not at the range's, and end it at the series'
                    // end, passing the whole of the series' year.
                    if (continued)
                        where << (gates[k] == 'f' ? QStringLiteral("(COALESCE(F.numser, F.numser), F.numfact, F.emfc, "
                                                                   "F.scfc, F.alfc, F.tipcte, F.tipdoc) > (?, ?, ?, ?, "
                                                                   "?, ?, ?)")
                                                  : QString::fromLatin1(AfterOwn));
                    keys << QStringLiteral("SELECT 2 AS SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                                           "TIPDOC_V01, SERIE_V01, FOLIO_V01, 0 AS KFOLIO_V01 FROM (SELECT * FROM "
                                           "(SELECT F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, F.emfc AS "
                                           "SUCCVE_V01, F.scfc AS UOPCVE_V01, F.alfc AS NUMALM_V01, F.tipcte AS "
                                           "TIPCTE_V01, F.tipdoc AS TIPDOC_V01 FROM ZEP.FACT F WHERE %3%6 LIMIT (SELECT "
                                           "CASE WHEN %4 THEN %5 ELSE 0 END)) A%1%2 ORDER BY SERIE_V01, FOLIO_V01, "
                                           "SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, TIPDOC_V01 LIMIT ?) B%1%2")
                                .arg(QLatin1Char(gates[k]))
                                .arg(n)
                                .arg(where.join(QStringLiteral(" AND ")), taken.join(QStringLiteral(" AND ")))
                                .arg(FewOf(gates[k]))
                                .arg(gateOrder(gates[k]));
                }
                const GridConditions& c = reads[n] == YearRead::InOrder ? ownWalked
                                          : reads[n] == YearRead::Whole ? ownWalkedYear
                                                                        : ownWholeYear;
                QStringList where = c.where;
                // After a row of the list, a year read by its dates reads
                // only what follows that row (its first day's last row the
                // page may take too).
                if (continued && reads[n] != YearRead::InOrder && reads[n] != YearRead::Whole)
                    where << QString::fromLatin1(AfterOwn);
                if (reads[n] == YearRead::ByDate) {
                    // Every document of the period that goes into the sort is
                    // copied there: only its key goes in, series and folio
                    // first (what the sort compares most), the constants added
                    // after. And only those that can be among the page's rows:
                    // the documents of the period's first day come from the
                    // index in the list's order, so the last row the page may
                    // take from them is read at once, and no document after it
                    // in the list's order can be on the page. A first day with
                    // fewer documents than that leaves every one to the sort.
                    const QString conditions = where.join(QStringLiteral(" AND "));
                    const QString lastOfFirstDay =
                        QStringLiteral("(SELECT F.numser, F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, F.tipdoc "
                                       "FROM ZEP.FACT F WHERE %1 AND F.fecfact = ? ORDER BY F.numser, F.numfact, "
                                       "F.emfc, F.scfc, F.alfc, F.tipcte, F.tipdoc LIMIT 1 OFFSET ?)")
                            .arg(conditions);
                    where << QStringLiteral("F.fecfact >= ? AND F.fecfact < ?");   // the period within the year
                    where << QStringLiteral("(NOT EXISTS %1 OR (F.numser, F.numfact, F.emfc, F.scfc, F.alfc, "
                                            "F.tipcte, F.tipdoc) <= %1)")
                                 .arg(lastOfFirstDay);
                    keys << QStringLiteral("SELECT 2 AS SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                                           "TIPDOC_V01, SERIE_V01, FOLIO_V01, 0 AS KFOLIO_V01 FROM (SELECT * FROM "
                                           "(SELECT F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, F.emfc AS SUCCVE_V01, "
                                           "F.scfc AS UOPCVE_V01, F.alfc AS NUMALM_V01, F.tipcte AS TIPCTE_V01, "
                                           "F.tipdoc AS TIPDOC_V01 FROM ZEP.FACT F WHERE %2 LIMIT ?) D%1 ORDER BY "
                                           "SERIE_V01, FOLIO_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                                           "TIPDOC_V01 LIMIT %3) Y%1")
                                .arg(n)
                                .arg(where.join(QStringLiteral(" AND ")), yearLimitOf(n));
                } else if (reads[n] == YearRead::DayByDay) {
                    // The same, without reading the whole period: the page's
                    // rows come first in the list's order among the period's
                    // documents, so none of them comes after the row that
                    // many rows take of any part of the period, the first day
                    // with documents here (its rows read from the index in
                    // the list's order). The period's days are walked one by
                    // one (each the next date of the date index, V: a look-up
                    // each), and each day gives from the index only its rows
                    // up to that one, without reading the rest of the day:
                    // folios are handed out in date order, so that the days
                    // after the first give few or none. A first day with
                    // fewer documents than the page takes gives no such row:
                    // then every document of the period goes to the sort (E,
                    // read only then).
                    const QString conditions = where.join(QStringLiteral(" AND "));
                    const QString days = QStringLiteral("V%1").arg(n);
                    walks << QStringLiteral(
                                 "%1(d) AS (SELECT MIN(F.fecfact) FROM ZEP.FACT F WHERE F.fecfact >= ? AND "
                                 "F.fecfact < ? UNION ALL SELECT (SELECT MIN(F.fecfact) FROM ZEP.FACT F WHERE "
                                 "F.fecfact > %1.d AND F.fecfact < ?) FROM %1 WHERE %1.d IS NOT NULL)")
                                 .arg(days);
                    // (Its values as expressions of themselves: compared
                    // with the key, they bound the index's range on every
                    // column of the key on both engines, where the columns
                    // themselves would bound it on the series alone on the
                    // embedded engine.)
                    const QString lastOfFirstDay =
                        QStringLiteral("(SELECT COALESCE(F.numser, F.numser), COALESCE(F.numfact, F.numfact), "
                                       "COALESCE(F.emfc, F.emfc), COALESCE(F.scfc, F.scfc), COALESCE(F.alfc, F.alfc), "
                                       "COALESCE(F.tipcte, F.tipcte), COALESCE(F.tipdoc, F.tipdoc) FROM ZEP.FACT F "
                                       "WHERE %1 AND F.fecfact = (SELECT MIN(%2.d) FROM %2) ORDER BY F.numser, "
                                       "F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, F.tipdoc LIMIT 1 OFFSET ?)")
                            .arg(conditions, days);
                    const QString keyColumns = QStringLiteral(
                        "F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, F.emfc AS SUCCVE_V01, F.scfc AS UOPCVE_V01, "
                        "F.alfc AS NUMALM_V01, F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01");
                    // After a row of the list the first day's rows alone bound
                    // the page no longer: the rows after that row are of its
                    // day and the days after it, or of a later series of
                    // every day from the first. A day's own last row the page
                    // may take of it bounds the page (B: its series and
                    // folio, read from the index in the list's order, none
                    // for a day of fewer rows after that row than the page
                    // takes), of the first day, the row's day and the two
                    // after it (C), the least of them (R) the closest; and
                    // every day gives from the index only its rows up to R
                    // (the days whose rows after that row all lie past R
                    // left out at their first). Without such a day R is the last series and folio
                    // there is (the series-and-folio index's last entry), and
                    // every day gives all its rows after that row (fewer, on
                    // the days looked at, than the page takes; as many as the
                    // period's first page reads when no day bounds it). (The
                    // area is a filter of what the index gives, as for a year
                    // walked in the list's order: the embedded engine's index
                    // then gives a day's rows in the list's order, which it
                    // would sort otherwise.)
                    if (continued) {
                        const QString walked = (ownWalkedYear.where + QStringList{QString::fromLatin1(AfterOwn)})
                                                   .join(QStringLiteral(" AND "));
                        const QString bounds = QStringLiteral("B%1").arg(n), bounding = QStringLiteral("C%1").arg(n);
                        walks << QStringLiteral("%1 AS MATERIALIZED (SELECT d FROM (SELECT %2.d FROM %2 WHERE %2.d >= ? "
                                                "ORDER BY %2.d LIMIT 3) C UNION SELECT MIN(%2.d) FROM %2)")
                                     .arg(bounding, days);
                        const QString nthOfDay = QStringLiteral(
                            "(SELECT F.%1 FROM ZEP.FACT F WHERE %2 AND F.fecfact = %3.d ORDER BY F.numser, "
                            "F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, F.tipdoc LIMIT 1 OFFSET ?)");
                        walks << QStringLiteral("%1 AS MATERIALIZED (SELECT %2 AS s, %3 AS f FROM %4 WHERE %4.d IS "
                                                "NOT NULL)")
                                     .arg(bounds, nthOfDay.arg(QStringLiteral("numser"), walked, bounding),
                                          nthOfDay.arg(QStringLiteral("numfact"), walked, bounding), bounding);
                        const QString least = QStringLiteral(
                            "(SELECT COALESCE(R.s, R.s), COALESCE(R.f, R.f) FROM (SELECT %1.s, %1.f FROM %1 WHERE "
                            "%1.s IS NOT NULL UNION ALL SELECT * FROM (SELECT F.numser, F.numfact FROM ZEP.FACT F "
                            "ORDER BY F.numser DESC, F.numfact DESC LIMIT 1) H) R ORDER BY R.s, R.f LIMIT 1)")
                                                  .arg(bounds);
                        // The days whose first row after that row (of any
                        // document: one entry of the index) is not past R.
                        const QString reaching = QStringLiteral(
                            "(SELECT %1.d FROM %1 WHERE EXISTS (SELECT 1 FROM (SELECT F.numser, F.numfact FROM "
                            "ZEP.FACT F WHERE F.fecfact = %1.d AND %2 ORDER BY F.numser, F.numfact, F.emfc, F.scfc, "
                            "F.alfc, F.tipcte, F.tipdoc LIMIT 1) Q WHERE (Q.numser, Q.numfact) <= %3)) T%4")
                                                     .arg(days, QLatin1String(AfterOwn), least, QString::number(n));
                        keys << QStringLiteral(
                                    "SELECT 2 AS SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                                    "TIPDOC_V01, SERIE_V01, FOLIO_V01, 0 AS KFOLIO_V01 FROM (SELECT * FROM (SELECT "
                                    "%1 FROM %2 JOIN ZEP.FACT F ON F.fecfact = T%5.d WHERE %3 AND (F.numser, "
                                    "F.numfact) <= %4 LIMIT ?) D%5 ORDER BY SERIE_V01, FOLIO_V01, SUCCVE_V01, "
                                    "UOPCVE_V01, NUMALM_V01, TIPCTE_V01, TIPDOC_V01 LIMIT %6) Y%5")
                                    .arg(keyColumns, reaching, walked, least, QString::number(n), yearLimitOf(n));
                        name += u'w';
                        continue;
                    }
                    // The set apart's limit: no limit for the walk; none or
                    // no row at all for the whole period (a limit is taken
                    // before the rows are read, a condition on each one).
                    const QString ordered = QStringLiteral(
                        "SELECT 2 AS SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, TIPDOC_V01, "
                        "SERIE_V01, FOLIO_V01, 0 AS KFOLIO_V01 FROM (SELECT * FROM (SELECT %1 FROM %2 WHERE %3 "
                        "LIMIT %4) %5 ORDER BY SERIE_V01, FOLIO_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                        "TIPDOC_V01 LIMIT %7) %6");
                    // Only the days whose first row (of any document: one
                    // entry of the index) is not past that row: the server's
                    // index gives a day's rows up to a row of several columns
                    // only to its end, past the row.
                    keys << ordered.arg(keyColumns,
                                        QStringLiteral("(SELECT %1.d FROM %1 WHERE EXISTS (SELECT 1 FROM (SELECT "
                                                       "F.numser, F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, "
                                                       "F.tipdoc FROM ZEP.FACT F WHERE F.fecfact = %1.d ORDER BY "
                                                       "F.numser, F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, "
                                                       "F.tipdoc LIMIT 1) Q WHERE (Q.numser, Q.numfact, Q.emfc, "
                                                       "Q.scfc, Q.alfc, Q.tipcte, Q.tipdoc) <= %2)) T%3 JOIN ZEP.FACT "
                                                       "F ON F.fecfact = T%3.d")
                                            .arg(days, lastOfFirstDay, QString::number(n)),
                                        conditions
                                            + QStringLiteral(" AND (F.numser, F.numfact, F.emfc, F.scfc, F.alfc, "
                                                             "F.tipcte, F.tipdoc) <= %1")
                                                  .arg(lastOfFirstDay),
                                        QStringLiteral("?"), QStringLiteral("D%1").arg(n), QStringLiteral("Y%1").arg(n),
                                        yearLimitOf(n));
                    keys << ordered.arg(keyColumns, QStringLiteral("ZEP.FACT F"),
                                        conditions + QStringLiteral(" AND F.fecfact >= ? AND F.fecfact < ?"),
                                        QStringLiteral("(SELECT CASE WHEN EXISTS %1 THEN 0 ELSE ? END)")
                                            .arg(lastOfFirstDay),
                                        QStringLiteral("E%1").arg(n), QStringLiteral("Z%1").arg(n), yearLimitOf(n));
                } else {
                    const QString yearKeys = QStringLiteral(
                        "SELECT 2 AS SISCVE_V01, F.emfc AS SUCCVE_V01, F.scfc AS UOPCVE_V01, F.alfc AS NUMALM_V01, "
                        "F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01, F.numser AS SERIE_V01, "
                        "F.numfact AS FOLIO_V01, 0 AS KFOLIO_V01 FROM ZEP.FACT F WHERE ");
                    // A folio range of any series: the year's index from the
                    // range's first folio in the first series that has one of
                    // its folios (the first page; after a row, from that row)
                    // to its last folio in the last such series (the series
                    // there are each looked up there), not through every
                    // series (one series given bounds the range itself).
                    for (const char* const end : folioEnds)
                        where << QStringLiteral("(F.numser, F.numfact) %1 ((SELECT FB.%2 FROM FB), ?)")
                                     .arg(QLatin1String(end[0] == 'l' ? ">=" : "<="), QLatin1String(end));
                    where << QStringLiteral("F.AnioFact = ?");
                    // After a row of the list: the year's index from that row on.
                    if (continued)
                        where << QString::fromLatin1(AfterOwn);
                    keys << QStringLiteral("SELECT * FROM (%1%2 ORDER BY F.numser, F.numfact, F.emfc, F.scfc, "
                                           "F.alfc, F.tipcte, F.tipdoc LIMIT %4) Y%3")
                                .arg(yearKeys, where.join(QStringLiteral(" AND ")))
                                .arg(n)
                                .arg(yearLimitOf(n));
                }
                name += reads[n] == YearRead::Whole      ? u'y'
                        : reads[n] == YearRead::ByDate   ? u'd'
                        : reads[n] == YearRead::DayByDay ? u'w'
                                                         : u'p';
            }
            if (!gaps.isEmpty()) {
                // The days of the period in no year read, as a set apart
                // (by their dates), ordered: no document was there when the
                // years were read.
                QStringList ranges;
                for (int k = 0; k < gaps.size(); ++k)
                    ranges << QStringLiteral("(F.fecfact >= ? AND F.fecfact < ?)");
                keys << QStringLiteral("SELECT 2 AS SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                                       "TIPDOC_V01, SERIE_V01, FOLIO_V01, 0 AS KFOLIO_V01 FROM (SELECT * FROM "
                                       "(SELECT F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, F.emfc AS SUCCVE_V01, "
                                       "F.scfc AS UOPCVE_V01, F.alfc AS NUMALM_V01, F.tipcte AS TIPCTE_V01, "
                                       "F.tipdoc AS TIPDOC_V01 FROM ZEP.FACT F WHERE %1 AND (%2)%3 LIMIT ?) O0 ORDER "
                                       "BY SERIE_V01, FOLIO_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, "
                                       "TIPDOC_V01 LIMIT ?) OY")
                            .arg(ownWholeYear.where.join(QStringLiteral(" AND ")), ranges.join(QStringLiteral(" OR ")),
                                 afterOwn);
                name += u'o' + QString::number(gaps.size());
            }
        }
        parts << ownSql;
        if (years.isEmpty())
            name += u'Z' + own.shape;
    }
    // The copies alike: a small area's by its key (its period only
    // filtering them), a larger one's by their dates.
    const bool copiesGated = !copies.none && singleBranch;
    if (copiesGated)
        areaKeys("GKA", "GK", "ZEP.FACTURACIONKELD K",
                 {QStringLiteral("K.SucCve"), QStringLiteral("K.UopCve"), QStringLiteral("K.numalm"),
                  QStringLiteral("K.numfactsc"), QStringLiteral("K.numseriesc")});
    // The copies that can be on the page: when the own documents give a
    // page of their own (XO: as many as the page may take, in the list's
    // order), none after the last of them in the list's order (the copies
    // of a period read by their dates are looked at in their index, not
    // sorted, beside a long period's own documents).
    const int ownParts = int(keys.size());
    const bool bounded = !own.none && !copies.none;
    const QString bound = bounded ? QStringLiteral(
                                        " AND ((SELECT COUNT(*) FROM XO) < ? OR (K.numseriesc, CAST(LPAD(CAST("
                                        "K.numfactsc AS varchar(8)), 8, '0') AS char(8))) <= (SELECT SERIE_V01, "
                                        "FOLIO_V01 FROM XO ORDER BY SERIE_V01 DESC, FOLIO_V01 DESC LIMIT 1))")
                                  : QString();
    if (!copies.none) {
        const QString copiesKeys = copiesKeysOf.arg(copies.where.join(QStringLiteral(" AND ")) + afterCopy + bound);
        if (copiesGated) {
            keys << QString(copiesKeysOf)
                        .replace(QStringLiteral("FROM ZEP.FACTURACIONKELD K WHERE"),
                                 QStringLiteral("FROM GKA JOIN ZEP.FACTURACIONKELD K ON K.SucCve = GKA.SucCve AND "
                                                "K.UopCve = GKA.UopCve AND K.numalm = GKA.numalm AND "
                                                "K.numfactsc = GKA.numfactsc AND K.numseriesc = GKA.numseriesc "
                                                "WHERE (SELECT few FROM GK) AND"))
                        .arg(copiesByKey.where.join(QStringLiteral(" AND ")) + afterCopy + bound);
            keys << QStringLiteral("SELECT * FROM (%1 LIMIT (SELECT CASE WHEN GK.few THEN 0 ELSE ? END FROM GK)) KB")
                        .arg(copiesKeys);
        } else {
            keys << copiesKeys;
        }
        parts << copiesSql;
        name += u'K' + copies.shape;
        if (copiesGated)
            name += u'G' + QString::number(singleWarehouse ? 3 : singleUnit ? 2 : 1);
    }
    if (parts.isEmpty())
        return {};   // no source can have such rows
    if (continued)
        name += u'k';
    // The keys of one page of the documents in the list's order (X: only
    // the key and order columns, which an index of the period can give
    // without reading the rows), then the page's rows by their keys (P,
    // read once); the amounts of the own documents of the page from
    // their lines, summed in one pass over those lines (L, kept aside: as a
    // set joined to the page's rows, a plan that takes the page for a few
    // rows would sum the lines again for each of them), and the names
    // of what they refer to: the branch, warehouse, channel and bank each
    // looked up by its key for the page's rows, since as many joins would
    // leave the engine weighing their orders each time the statement is
    // planned, which costs more than the page's look-ups; the units stay a
    // join, their catalog read once rather than whole for every row. A
    // warehouse's name is the first of those under its key (the catalog of
    // warehouses has no key of its own).
    const QString pageOrder = QString::fromLatin1(PageOrder);
    const QString sql =
        (walks.isEmpty() && !seriesWalk ? QStringLiteral("WITH ") : QStringLiteral("WITH RECURSIVE "))
        + (ctes + gateCtes + walks).join(QStringLiteral(", "))
        + (ctes.isEmpty() && gateCtes.isEmpty() && walks.isEmpty() ? QString() : QStringLiteral(", "))
        + (bounded ? QStringLiteral("XO AS MATERIALIZED (SELECT * FROM (") + keys.mid(0, ownParts).join(QStringLiteral(" UNION ALL "))
                         + QStringLiteral(") WO ORDER BY ") + pageOrder + QStringLiteral(" LIMIT ?), X AS MATERIALIZED (SELECT * FROM (SELECT * FROM XO UNION ALL ")
                         + keys.mid(ownParts).join(QStringLiteral(" UNION ALL "))
                   : QStringLiteral("X AS MATERIALIZED (SELECT * FROM (") + keys.join(QStringLiteral(" UNION ALL ")))
        + QStringLiteral(") W ORDER BY ") + pageOrder + QStringLiteral(" LIMIT ?), P AS MATERIALIZED (")
        + parts.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral("), L AS MATERIALIZED (SELECT P.SUCCVE_V01, P.UOPCVE_V01, P.NUMALM_V01, P.SERIE_V01, "
                         "P.FOLIO_V01, P.TIPCTE_V01, P.TIPDOC_V01, SUM(%1) AS NET, SUM(%2) AS VAT, SUM(%3) AS IEPS, "
                         "SUM(%4) AS WITHHELD FROM P JOIN ZEP.FACT1 D ON D.emfc = P.SUCCVE_V01 "
                         "AND D.scfc = P.UOPCVE_V01 AND D.alfc = P.NUMALM_V01 AND D.numser = P.SERIE_V01 "
                         "AND D.numfact = P.FOLIO_V01 AND D.tipcte = P.TIPCTE_V01 AND D.tipdoc = P.TIPDOC_V01 "
                         "WHERE P.SISCVE_V01 = 2 GROUP BY P.SUCCVE_V01, P.UOPCVE_V01, P.NUMALM_V01, "
                         "P.SERIE_V01, P.FOLIO_V01, P.TIPCTE_V01, P.TIPDOC_V01) "
                         "SELECT P.SISNOM_V01, P.SISCVE_V01, P.SUCCVE_V01, COALESCE((SELECT S.SucDesc FROM "
                         "ZEP.VW_SUCURSAL_VOSK S WHERE S.SucCve = P.SUCCVE_V01), ' '), P.UOPCVE_V01, "
                         "COALESCE(U.UopRazon, ' '), P.NUMALM_V01, COALESCE((SELECT MIN(A.AlmDes) FROM "
                         "ZEP.VW_ALM_VOSK A WHERE A.SucCve = P.SUCCVE_V01 AND A.UopCve = P.UOPCVE_V01 "
                         "AND A.AlmCve = P.NUMALM_V01), ' '), P.TIPCTE_V01, "
                         "P.TIPDOC_V01, P.SERIE_V01, P.FOLIO_V01, P.FECHA_V01, P.CTECVE_V01, P.RFC_V01, "
                         "P.CTENOM_V01, CASE WHEN P.SISCVE_V01 = 2 THEN COALESCE(L.NET, 0) ELSE P.SUBTOTAL_V01 END, "
                         "CASE WHEN P.SISCVE_V01 = 2 THEN COALESCE(L.VAT, 0) ELSE P.IVA_V01 END, "
                         "CASE WHEN P.SISCVE_V01 = 2 THEN COALESCE(L.WITHHELD, 0) ELSE P.RETENCION_V01 END, "
                         "CASE WHEN P.SISCVE_V01 = 2 THEN COALESCE(L.NET, 0) + COALESCE(L.VAT, 0) "
                         "+ COALESCE(L.IEPS, 0) - COALESCE(L.WITHHELD, 0) ELSE P.TOTAL_V01 END, "
                         "P.FECHAREVISION_V01, P.CANCVE_V01, (SELECT C.CanalDes FROM CATALOGOS.CANAL C "
                         "WHERE C.CanalCve = P.CANCVE_V01), P.FECHAPAGO_V01, P.FORMAPAGO_V01, "
                         "P.REFPAGO_V01, P.CVEBANPAGO_V01, COALESCE((SELECT B.bnomban FROM ZEP.BCBANCO B "
                         "WHERE B.bnumban = P.CVEBANPAGO_V01), ' '), P.CUENTAPAGO_V01, "
                         "P.STATUS_V01, P.NUMSERX_V01, P.NUMFACTX_V01 FROM P "
                         "LEFT JOIN L ON P.SISCVE_V01 = 2 AND L.SUCCVE_V01 = P.SUCCVE_V01 AND L.UOPCVE_V01 = P.UOPCVE_V01 "
                         "AND L.NUMALM_V01 = P.NUMALM_V01 AND L.SERIE_V01 = P.SERIE_V01 "
                         "AND L.FOLIO_V01 = P.FOLIO_V01 AND L.TIPCTE_V01 = P.TIPCTE_V01 "
                         "AND L.TIPDOC_V01 = P.TIPDOC_V01 "
                         "LEFT JOIN ZEP.BCUOPERATIVAS U ON U.SucCve = P.SUCCVE_V01 AND U.UopCve = P.UOPCVE_V01 "
                         "ORDER BY P.%5")
              .arg(LineAmount("net"), LineAmount("vat"), LineAmount("ieps"), LineAmount("withheld"),
                   QString(pageOrder).replace(QStringLiteral(", "), QStringLiteral(", P.")));
    const GridConditions ownCopy = own, copiesCopy = copies;
    const qv::Date periodFrom = b_.fecIni, periodTo = b_.fecFin;
    const ListFilters area = b_;
    const QList<int> yearsRead = years;
    return [name, sql, ownCopy, copiesCopy, ownWholeYear, years = yearsRead, reads, gates, gaps, seriesWalk, allSeries, folioEnds,
            periodFrom, periodTo, copiesGated, bounded, singleUnit, singleWarehouse,
            area](int limit, const ListKey* after) -> Cursor& {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, ListObject, sql);
        // A page (the statement holds its limit) is read whole, on one plan
        // for the session: planning it costs the server more than reading
        // the page, and the statement's shape, chosen above, fixes how its
        // rows are found for every value of it: what decides the way in is
        // in the shape (the period's years that hold documents and how each
        // is read, the filters given, an RFC, the page's place after a row
        // or at the list's start) or decided by the statement itself, each
        // part's way in its own (what a filter selects of a year read
        // through the filter's index when it is few, walked in the list's
        // order among the year's documents otherwise). The rest of a long list
        // comes through a cursor of the session, a page of rows at a time.
        const bool page = limit <= PageSize;
        c.SetFetchSize(page ? 0 : PageSize + 1).SetPlannedOnce(page);
        int p = 0;
        const std::int32_t most = std::numeric_limits<std::int32_t>::max();
        // The rows after the row given, of the own documents or the copies.
        const auto afterOwn = [&] {
            if (after)
                BindAfter(c, p, *after, true);
        };
        const auto afterCopy = [&] {
            if (after)
                BindAfter(c, p, *after, false);
        };
        // The period of a year read by its dates within that year.
        const auto periodOf = [&](int n) {
            return std::pair{std::max(periodFrom, qv::Date::fromYmd(years[n], 1, 1)),
                             std::min(periodTo, qv::Date::fromYmd(years[n], 12, 31)).addDays(1)};
        };
        const auto bind = [&](const GridConditions& g) {
            for (const auto& value : g.values)
                value(c, p);
        };
        // The area's first keys of its copies.
        if (copiesGated) {
            c.SetLong(++p, area.sucLo);
            if (singleUnit)
                c.SetLong(++p, area.uopLo);
            if (singleWarehouse)
                c.SetLong(++p, area.almLo);
        }
        // The series there are (of the series given), and each year's first
        // entries of each gate.
        if (seriesWalk && !allSeries) {
            const QString lo = OneBlankIfEmpty(area.serLo), hi = OneBlankIfEmpty(area.serHi);
            c.SetText(p + 1, lo).SetText(p + 2, hi).SetText(p + 3, hi);
            p += 3;
        }
        if (!folioEnds.isEmpty()) {
            c.SetText(p + 1, Folio8(area.folLo)).SetText(p + 2, Folio8(area.folHi));
            p += 2;
        }
        // What a gate selects of a year.
        const auto gateValues = [&](char g, int n) {
            c.SetLong(++p, years[n]);
            if (g == 'f') {
                c.SetText(p + 1, Folio8(area.folLo)).SetText(p + 2, Folio8(area.folHi));
                p += 2;
            } else if (g == 'r') {
                if (area.revIni.isEmpty() || area.revFin.isEmpty()) {
                    c.SetDate(++p, area.revIni.isEmpty() ? area.revFin : area.revIni);
                } else {
                    c.SetDate(p + 1, area.revIni).SetDate(p + 2, area.revFin);
                    p += 2;
                }
            } else {
                c.SetLong(++p, area.sucLo);
                if (singleUnit)
                    c.SetLong(++p, area.uopLo);
                if (singleWarehouse)
                    c.SetLong(++p, area.almLo);
            }
        };
        for (int n = 0; n < years.size(); ++n)
            for (const char g : gates)
                gateValues(g, n);
        // The days of each year read by its dates, walked first; after a
        // row, the days looked at for the page's last row (from the row's
        // date), and each one's last row the page may take of it.
        if (!ownCopy.none)
            for (int n = 0; n < years.size(); ++n)
                if (reads[n] == YearRead::DayByDay) {
                    const auto [first, end] = periodOf(n);
                    c.SetDate(p + 1, first).SetDate(p + 2, end).SetDate(p + 3, end);
                    p += 3;
                    if (after)
                        c.SetDateTime(++p, after->fecha);
                    if (after)
                        for (int twice = 0; twice < 2; ++twice) {
                            bind(ownWholeYear);
                            afterOwn();
                            c.SetLong(++p, limit - 1);
                        }
                }
        if (!ownCopy.none && years.isEmpty()) {
            bind(ownCopy);
            afterOwn();
        }
        // Each year's first rows (what a gate lets through first); a year
        // read by its dates as a set apart.
        if (!ownCopy.none)
            for (int n = 0; n < years.size(); ++n) {
                for (const char g : gates) {
                    gateValues(g, n);
                    bind(ownWholeYear);
                    if (reads[n] != YearRead::Whole) {
                        const auto [first, end] = periodOf(n);
                        c.SetDate(p + 1, first).SetDate(p + 2, end);
                        p += 2;
                    }
                    afterOwn();
                    c.SetLong(++p, limit);
                }
                if (reads[n] == YearRead::ByDate) {
                    bind(ownWholeYear);
                    afterOwn();
                    const auto [first, end] = periodOf(n);
                    c.SetDate(p + 1, first).SetDate(p + 2, end);
                    p += 2;
                    // The last row the page may take from the first day, twice.
                    for (int twice = 0; twice < 2; ++twice) {
                        bind(ownWholeYear);
                        afterOwn();
                        c.SetDate(++p, first);
                        c.SetLong(++p, limit - 1);
                    }
                    c.SetLong(++p, most);
                    c.SetLong(++p, limit);
                    continue;
                }
                if (reads[n] == YearRead::DayByDay) {
                    const auto [first, end] = periodOf(n);
                    if (after) {
                        // The days' rows up to the least of their last rows.
                        afterOwn();
                        bind(ownWholeYear);
                        afterOwn();
                        c.SetLong(++p, most);
                        c.SetLong(++p, limit);
                        continue;
                    }
                    // The last row the page may take from the first day.
                    const auto lastOfFirstDay = [&] {
                        bind(ownWholeYear);
                        c.SetLong(++p, limit - 1);
                    };
                    // The period's days up to that row; every document of the
                    // period when there is none.
                    for (const bool walked : {true, false}) {
                        if (walked)
                            lastOfFirstDay();   // the days that reach it
                        bind(ownWholeYear);
                        if (!walked) {
                            c.SetDate(p + 1, first).SetDate(p + 2, end);
                            p += 2;
                        }
                        lastOfFirstDay();
                        c.SetLong(++p, most);
                        c.SetLong(++p, limit);
                    }
                    continue;
                }
                bind(reads[n] == YearRead::InOrder ? ownCopy : ownWholeYear);
                for (const char* const end : folioEnds)
                    c.SetText(++p, Folio8(end[0] == 'l' ? area.folLo : area.folHi));
                c.SetLong(++p, years[n]);
                afterOwn();
                c.SetLong(++p, limit);
            }
        // The days in no year read.
        if (!ownCopy.none && !gaps.isEmpty()) {
            bind(ownWholeYear);
            for (const auto& [from, to] : gaps)
                c.SetDate(p + 1, from).SetDate(p + 2, to), p += 2;
            afterOwn();
            c.SetLong(++p, most);
            c.SetLong(++p, limit);
        }
        // As many own documents as the page may take; then the copies (by the
        // area's key, and by their dates), none after the last of those.
        if (bounded)
            c.SetLong(++p, limit);
        for (int way = 0; way < (copiesGated ? 2 : 1); ++way)
            if (!copiesCopy.none) {
                bind(copiesCopy);
                afterCopy();
                if (bounded)
                    c.SetLong(++p, limit);
                if (copiesGated && way == 1)
                    c.SetLong(++p, most);
            }
        c.SetLong(p + 1, limit);
        return c;
    };
}

} // namespace

ListPage ListPages(ListKind kind, const ListFilters& filters)
{
    const QList<int> years = PeriodYears(filters.fecIni, filters.fecFin);
    ListPage first = PageStatement(kind, filters, false, years);
    if (!first)
        return {};
    // The statement of the pages after a row, written when a page first
    // follows one.
    auto next = std::make_shared<ListPage>();
    return [first = std::move(first), next, kind, filters, years](int limit, const ListKey* after) -> Cursor& {
        if (!after)
            return first(limit, nullptr);
        if (!*next)
            *next = PageStatement(kind, filters, true, years);
        return (*next)(limit, after);
    };
}

ListKey ListRowKey(Cursor& c)
{
    return {.serie = c.GetText(11), .folio = c.GetText(12), .sistema = c.GetShort(2), .sucursal = c.GetShort(3),
            .unidad = c.GetShort(5), .almacen = c.GetShort(7), .tipcte = c.GetShort(9), .tipdoc = c.GetShort(10),
            .fecha = c.GetDateValue(13)};
}

QVariantList ListRow(Cursor& c)
{
    const int tipdoc = c.GetShort(10), form = c.GetShort(25), status = c.GetShort(30);
    return {c.GetText(1), int(c.GetShort(2)), int(c.GetShort(3)), c.GetText(4), int(c.GetShort(5)),
            c.GetText(6), int(c.GetShort(7)), c.GetText(8), int(c.GetShort(9)), 0, TipdocText(tipdoc),
            c.GetText(11), c.GetText(12), PanelGridModel::DateValue(c.GetDate(13)), c.GetLong(14),
            c.GetText(15), c.GetText(16), PanelGridModel::MoneyValue(c.GetCurrency(17)),
            PanelGridModel::MoneyValue(c.GetCurrency(18)), PanelGridModel::MoneyValue(c.GetCurrency(19)),
            PanelGridModel::MoneyValue(c.GetCurrency(20)), PanelGridModel::DateValue(c.GetDate(21)),
            int(c.GetShort(22)), c.GetText(23), PanelGridModel::DateValue(c.GetDate(24)), FormText(form),
            PanelGridModel::MoneyValue(c.GetCurrency(26)), int(c.GetShort(27)), c.GetText(28),
            c.GetText(29), StatusText(status), tipdoc, form, status, c.GetText(31), c.GetText(32)};
}

} // namespace revenue::collections
