#include "revenue/collections/CollectionsList.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/screens/PanelGrid.h"

#include <QLatin1Char>
#include <QLatin1String>
#include <QList>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace revenue::collections {

using qv::data::Cursor;
using qv::screens::PanelGridModel;

namespace {

const QString ListObject = QStringLiteral("WWPCONTROLCOBRANZAVW");
// Rows a page of the list holds, as the panels read it.
constexpr int PageSize = 100;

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

// --- The statement's pieces ---------------------------------------------------
//
// The page's statement is made of pieces, each its text and the values of
// its markers in their order, written together: a piece binds exactly where
// it wrote, and pieces put together (Fill, Join, +) keep each one's values
// with its text, so that the statement's values are in its markers' order
// by construction.

// What a page's reading gives its statement besides the filters: the rows it
// takes, and the row it follows (none on the list's first page).
struct PageRun {
    int limit = 0;
    const ListKey* after = nullptr;
};

// The value of one marker, bound at its place when a page is read.
using Value = std::function<void(Cursor&, int place, const PageRun&)>;

struct Sql {
    QString text;
    QList<Value> values;   // one for each "?" of the text, in its order

    Sql() = default;
    Sql(const QString& t, QList<Value> v = {}) : text(t), values(std::move(v)) {}
    Sql& operator+=(const Sql& s)
    {
        text += s.text;
        values += s.values;
        return *this;
    }
};

Sql operator+(Sql a, const Sql& b) { return a += b; }

// The pattern (without markers of its own) with each %1 ... %9 replaced by
// the piece of that number: a piece written twice binds twice.
Sql Fill(const QString& pattern, std::initializer_list<Sql> pieces)
{
    const std::vector<Sql> given(pieces);
    Sql out;
    qsizetype from = 0;
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        const int n = pattern[i] == u'%' ? pattern[i + 1].digitValue() : -1;
        if (n < 1 || n > int(given.size()))
            continue;
        out += Sql(pattern.mid(from, i - from));
        out += given[std::size_t(n - 1)];
        from = ++i + 1;
    }
    return out += Sql(pattern.mid(from));
}

Sql Join(const QList<Sql>& pieces, const QString& separator = QStringLiteral(" AND "))
{
    Sql out;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        out += i == 0 ? pieces[i] : Sql(separator) + pieces[i];
    return out;
}

Value LongValue(std::int32_t v)
{
    return [v](Cursor& c, int at, const PageRun&) { c.SetLong(at, v); };
}
Value TextValue(const QString& v)
{
    return [v](Cursor& c, int at, const PageRun&) { c.SetText(at, v); };
}
Value DateValue(const qv::Date& v)
{
    return [v](Cursor& c, int at, const PageRun&) { c.SetDate(at, v); };
}

// One marker.
Sql Marker(Value v) { return Sql(QStringLiteral("?"), {std::move(v)}); }
// The rows the page takes, and the offset of the last of them.
Sql PageLimit()
{
    return Marker([](Cursor& c, int at, const PageRun& r) { c.SetLong(at, r.limit); });
}
Sql LastRowOffset()
{
    return Marker([](Cursor& c, int at, const PageRun& r) { c.SetLong(at, r.limit - 1); });
}
// The limit of a set read whole (a limit is taken before the rows are read,
// a condition on each one).
Sql NoLimit() { return Marker(LongValue(std::numeric_limits<std::int32_t>::max())); }
// The date of the row the page follows.
Sql DayOfRowAfter()
{
    return Marker([](Cursor& c, int at, const PageRun& r) { c.SetDateTime(at, r.after->fecha); });
}

// --- The sources ----------------------------------------------------------------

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
// The same of the own documents with the series compared as an expression
// of itself (a folio range's documents read from the range's first folio of
// each series, the row only filtering them).
const char* const AfterOwnFiltered = "(COALESCE(F.numser, F.numser), F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, "
                                     "F.tipdoc) > (?, ?, ?, ?, ?, ?, ?)";

// The comparison with the row the page follows, and its values.
Sql RowAfter(bool ownDocuments, const char* comparison = nullptr)
{
    const int system = (ownDocuments ? OwnDocuments() : CommercialCopies()).system;
    const auto text = [](QString ListKey::*field) -> Value {
        return [field](Cursor& c, int at, const PageRun& r) { c.SetText(at, OneBlankIfEmpty(r.after->*field)); };
    };
    const auto rest = [system](short ListKey::*field) -> Value {
        return [system, field](Cursor& c, int at, const PageRun& r) {
            const ListKey& a = *r.after;
            c.SetLong(at, std::int32_t(a.sistema < system ? -1 : a.sistema > system ? 99999 : a.*field));
        };
    };
    QList<Value> values = {text(&ListKey::serie), text(&ListKey::folio), rest(&ListKey::sucursal),
                           rest(&ListKey::unidad), rest(&ListKey::almacen)};
    if (ownDocuments)
        values << rest(&ListKey::tipcte) << rest(&ListKey::tipdoc);
    return Sql(QString::fromLatin1(comparison ? comparison : ownDocuments ? AfterOwn : AfterCopy), values);
}

QString Folio8(int n)
{
    return n < 0 ? QStringLiteral("-") + QStringLiteral("%1").arg(-qint64(n), 7, 10, QLatin1Char('0'))
                 : QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// What the filters give, as the ways in below ask it.
bool AllSeries(const ListFilters& f) { return f.serLo.isEmpty() && f.serHi == QStringLiteral("ZZZZZZZ"); }
bool OneSeries(const ListFilters& f)
{
    return !AllSeries(f) && OneBlankIfEmpty(f.serLo) == OneBlankIfEmpty(f.serHi);
}
bool AllFolios(const ListFilters& f) { return f.folLo <= 0 && f.folHi >= 99999999; }
bool ReviewGiven(const ListFilters& f) { return !f.revIni.isEmpty() || !f.revFin.isEmpty(); }
bool OneBranch(const ListFilters& f) { return f.sucLo == f.sucHi; }
bool OneUnit(const ListFilters& f) { return OneBranch(f) && f.uopLo == f.uopHi; }
bool OneWarehouse(const ListFilters& f) { return OneUnit(f) && f.almLo == f.almHi; }

// The review period given over the review dates' expression: a single date
// when only one end is given.
Sql ReviewPeriod(const ListFilters& f, const QString& e)
{
    if (f.revIni.isEmpty() || f.revFin.isEmpty())
        return Sql(e + QStringLiteral(" = ?"), {DateValue(f.revIni.isEmpty() ? f.revFin : f.revIni)});
    return Sql(e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?"),
               {DateValue(f.revIni), DateValue(f.revFin)});
}

// The branch given, with the unit and warehouse given as one value with it,
// over the source's columns of them.
Sql OneArea(const ListFilters& f, const char* branch, const char* unit, const char* warehouse)
{
    QList<Sql> given = {Sql(QLatin1String(branch) + QStringLiteral(" = ?"), {LongValue(f.sucLo)})};
    if (OneUnit(f))
        given << Sql(QLatin1String(unit) + QStringLiteral(" = ?"), {LongValue(f.uopLo)});
    if (OneWarehouse(f))
        given << Sql(QLatin1String(warehouse) + QStringLiteral(" = ?"), {LongValue(f.almLo)});
    return Join(given);
}

// The conditions of one source.
struct Conditions {
    QList<Sql> where;
    QString shape;       // one letter per condition: the statement's part of the cursor name
    bool none = false;   // no row of the source can pass
    Sql all() const { return Join(where); }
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

Conditions ConditionsOf(const ListFilters& b_, ListKind kind, bool ownDocuments, Written written = {})
{
    const Source& src = ownDocuments ? OwnDocuments() : CommercialCopies();
    Conditions g;
    const auto expr = [&](const char* column) { return src.columns.value(QString::fromLatin1(column)); };
    // One value, or a range of two.
    const auto compared = [&](const QString& e, bool single, const Value& lo, const Value& hi) {
        if (single)
            g.where << Sql(e + QStringLiteral(" = ?"), {lo});
        else
            g.where << Sql(e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?"), {lo, hi});
    };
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
        compared(e, lo == hi, LongValue(lo), LongValue(hi));
    };
    const auto texts = [&](const char* column, const QString& lo, const QString& hi, bool all, char letter) {
        if (all) {
            g.shape += u'-';
            return;
        }
        g.shape += QLatin1Char(lo == hi ? Single(letter) : letter);
        compared(expr(column), lo == hi, TextValue(lo), TextValue(hi));
    };
    numbers("SISCVE_V01", b_.sisLo, b_.sisHi, 0, 99, 'Y');
    // The documents' dates: from the first day to the last one, whatever the time stored.
    if (written.withPeriod) {
        QString e = expr("FECHA_V01");
        if (written.periodAsFilter)
            e = QStringLiteral("COALESCE(%1, %1)").arg(e);
        g.where << Sql(e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" < ?"),
                       {DateValue(b_.fecIni), DateValue(b_.fecFin.addDays(1))});
    }
    numbers("SUCCVE_V01", b_.sucLo, b_.sucHi, 0, 99, 'S', written.areaAsFilter);
    numbers("UOPCVE_V01", b_.uopLo, b_.uopHi, 0, 99, 'U', written.areaAsFilter);
    numbers("NUMALM_V01", b_.almLo, b_.almHi, 0, 9999, 'A', written.areaAsFilter);
    numbers("TIPDOC_V01", b_.docLo, b_.docHi, 0, 99999, 'D');
    numbers("STATUS_V01", b_.stLo, b_.stHi, -1, 9, 'E');
    numbers("CANCVE_V01", b_.canLo, b_.canHi, 0, 99999, 'P');
    // Series and folio as text; the commercial system's folio is a number.
    texts("SERIE_V01", OneBlankIfEmpty(b_.serLo), OneBlankIfEmpty(b_.serHi), AllSeries(b_), 'R');
    if (AllFolios(b_)) {
        g.shape += u'-';
    } else if (ownDocuments && b_.folLo != b_.folHi) {
        // A folio range is checked on the rows of the period, never walked
        // through the series-and-folio index: that index would give the list's
        // order but read every folio of the series, whatever the period. The
        // folio is compared as an expression of itself (the same value and
        // comparison) so that no index serves it; a trim of each folio would
        // cost a third of the statement over a month of documents. (A year
        // walked in the list's order for one series goes to the range's
        // first folio in the year's index at once.)
        g.shape += u'F';
        const QString e = written.areaAsFilter && OneSeries(b_) ? QStringLiteral("F.numfact")
                                                                : QStringLiteral("COALESCE(F.numfact, F.numfact)");
        g.where << Sql(e + QStringLiteral(" >= ? AND ") + e + QStringLiteral(" <= ?"),
                       {TextValue(Folio8(b_.folLo)), TextValue(Folio8(b_.folHi))});
    } else if (ownDocuments) {
        texts("FOLIO_V01", Folio8(b_.folLo), Folio8(b_.folHi), false, 'F');
    } else {
        numbers("FOLIO_V01", b_.folLo, b_.folHi, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                'F');
    }
    texts("CTENOM_V01", OneBlankIfEmpty(b_.cteLo), OneBlankIfEmpty(b_.cteHi),
          b_.cteLo.isEmpty() && b_.cteHi == QString(300, QLatin1Char('Z')), 'N');
    if (ownDocuments)
        g.where << Sql(QStringLiteral("F.tipdoc <> 2"));
    const qv::Date noDate = qv::Date::fromYmd(1, 1, 2);   // below it: the empty date
    if (kind != ListKind::Query) {
        // Neither cancelled nor collected.
        g.where << Sql(expr("STATUS_V01") + QStringLiteral(" <> -1"));
        g.where << Sql(QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(expr("FECHAPAGO_V01")), {DateValue(noDate)});
    }
    if (kind == ListKind::FollowUp) {
        // Without review date (most documents: compared as an expression of
        // itself, so that no engine takes the review dates' index for it).
        g.where << Sql(QStringLiteral("(COALESCE(%1, %1) IS NULL OR COALESCE(%1, %1) < ?)").arg(expr("FECHAREVISION_V01")),
                       {DateValue(noDate)});
    }
    g.shape += b_.rfc.isEmpty() ? u'-' : u'T';
    if (!b_.rfc.isEmpty())
        g.where << Sql(expr("RFC_V01") + QStringLiteral(" = ?"), {TextValue(b_.rfc)});
    if (ReviewGiven(b_)) {
        const QString e = expr("FECHAREVISION_V01");
        g.shape += b_.revIni.isEmpty() || b_.revFin.isEmpty() ? u'V' : u'W';
        g.where << ReviewPeriod(b_, written.areaAsFilter ? QStringLiteral("COALESCE(%1, %1)").arg(e) : e);
    } else {
        g.shape += u'-';
    }
    return g;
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

// --- The ways in ------------------------------------------------------------------
//
// How the list reads its documents for the values given, decided here and
// only here (the header tells the same): the own documents one year of the
// period at a time, the years being those that hold documents (read before
// the statement is written, PeriodYears); each year read as the first row of
// YearWays that fits it says; and before the year's own reading, each gate
// given (Gates: a filter whose own index leads to what it selects of a year)
// counted there, its documents read through it when they are few.

// How the own documents of one year of the period are read: the whole year
// by its year (FACT_ANIO, in the list's order); a part of it by its year in
// the list's order from its first day's folios, by its dates (FACT_FECFACT,
// or the client's RFC or the review dates with them) as a set sorted apart,
// or by its dates walked day by day (each day's first rows in the list's
// order, only the first day's read whole).
enum class YearRead { Whole, InOrder, ByDate, DayByDay };

// What part of a year the period covers: all of it, a part of at least as
// many days as the year has before it (walked in folio order, which is date
// order, it passes few documents before its own), or a shorter one.
enum class Span { Whole, Long, Short, Any };
enum class Given { Yes, No, Any };

struct YearWay {
    Span span;
    Given rfc;      // a client's RFC
    Given review;   // a review period
    YearRead read;
};

constexpr YearWay YearWays[] = {
    // A client's documents by their RFC and dates, whole year or part:
    // walked in the year's order, a client of thousands of documents would
    // be looked for among every document of the year.
    {Span::Any, Given::Yes, Given::Any, YearRead::ByDate},
    {Span::Whole, Given::No, Given::Any, YearRead::Whole},
    {Span::Long, Given::No, Given::Any, YearRead::InOrder},
    // The review period's index serves the part of the year.
    {Span::Short, Given::No, Given::Yes, YearRead::ByDate},
    {Span::Short, Given::No, Given::No, YearRead::DayByDay},
};

// A gate: a filter given whose own index leads to what it selects of a year,
// in the order one is taken when it selects few (fewer than `few` of its
// first entries there); none with an RFC, whose index reads the client's
// documents already. `copies`: the commercial system's copies of the filter
// are taken from their key alike (counted over all years).
struct Gate {
    char letter;
    bool (*given)(const ListFilters&);
    int few;
    bool copies;
};

constexpr Gate Gates[] = {
    // A folio range: the year's index from each series' first folio of the
    // range (the series there are, DS).
    {'f', [](const ListFilters& f) { return !AllFolios(f); }, FewDocuments, false},
    // A review period: FACT_REVISION, by year and review date.
    {'r', ReviewGiven, FewReviewed, false},
    // The branch (unit, warehouse) given as one value: FACT_ANIO_AREA, by
    // year and area; its copies by their key.
    {'a', OneBranch, FewDocuments, true},
};

const Gate& GateOf(char letter)
{
    return *std::find_if(std::begin(Gates), std::end(Gates), [letter](const Gate& g) { return g.letter == letter; });
}

YearRead ReadOfYear(const ListFilters& f, int year)
{
    const qv::Date first = qv::Date::fromYmd(year, 1, 1), last = qv::Date::fromYmd(year, 12, 31);
    const qv::Date start = std::max(f.fecIni, first), end = std::min(f.fecFin, last);
    const Span span = f.fecIni <= first && f.fecFin >= last              ? Span::Whole
                      : start.daysTo(end) + 1 < first.daysTo(start) ? Span::Short
                                                                    : Span::Long;
    const auto fits = [](Given g, bool given) { return g == Given::Any || (g == Given::Yes) == given; };
    for (const YearWay& w : YearWays)
        if ((w.span == Span::Any || w.span == span) && fits(w.rfc, !f.rfc.isEmpty()) && fits(w.review, ReviewGiven(f)))
            return w.read;
    return YearRead::InOrder;   // (every case has its row above)
}

// The way in of one statement.
struct WayIn {
    QList<int> years;          // the period's years that hold own documents (none: an open period, read whole)
    QList<YearRead> reads;     // how each of them is read
    QList<char> gates;         // the gates given, in the order one is taken
    bool copiesByArea = false;   // the area's copies taken from their key first (GKA)
    bool seriesWalk = false;     // the folio range's series looked up (DS)
    // The ends of a folio range of any series that bound a year's walk in
    // the list's order ("lo", "hi"; after a row, the row bounds it below).
    QList<const char*> folioEnds;
    // The days of the period in no year read (each range from its first day
    // to the day after its last).
    QList<std::pair<qv::Date, qv::Date>> gaps;
};

WayIn WayInto(const ListFilters& f, const QList<int>& years, bool continued, bool ownNone, bool copiesNone)
{
    WayIn w;
    w.years = years;
    for (const int y : years)
        w.reads << ReadOfYear(f, y);
    for (const Gate& g : Gates) {
        if (!ownNone && f.rfc.isEmpty() && g.given(f))
            w.gates << g.letter;
        if (g.copies && !copiesNone && g.given(f))
            w.copiesByArea = true;
    }
    w.seriesWalk = w.gates.contains('f') && !years.isEmpty();
    if (w.seriesWalk && !OneSeries(f)) {
        if (!continued)
            w.folioEnds << "lo";
        w.folioEnds << "hi";
    }
    if (!years.isEmpty())
        for (int y = f.fecIni.year(); y <= f.fecFin.year(); ++y) {
            if (years.contains(y))
                continue;
            const qv::Date from = std::max(f.fecIni, qv::Date::fromYmd(y, 1, 1));
            const qv::Date to = y == f.fecFin.year() ? f.fecFin.addDays(1) : qv::Date::fromYmd(y + 1, 1, 1);
            if (!w.gaps.isEmpty() && w.gaps.back().second == from)
                w.gaps.back().second = to;
            else
                w.gaps.append({from, to});
        }
    return w;
}

// One statement being written: the filters, its way in and the conditions
// of each source as its parts write them.
struct Reading {
    ListKind kind;
    const ListFilters& f;
    bool continued;   // the pages after a row of the list
    Conditions own, copies;
    Conditions ownWholeYear;   // without the period (a year read by its year, its part bound apart)
    // A year walked in the list's order: the area only filters what the
    // year's index gives.
    Conditions ownWalked, ownWalkedYear;
    // A small area's copies read by their key: the period only filters them.
    Conditions copiesByKey;
    WayIn way;

    Reading(ListKind k, const ListFilters& filters, bool after, const QList<int>& years)
        : kind(k), f(filters), continued(after), own(ConditionsOf(f, k, true)), copies(ConditionsOf(f, k, false)),
          ownWholeYear(ConditionsOf(f, k, true, {.withPeriod = false})),
          ownWalked(ConditionsOf(f, k, true, {.areaAsFilter = true})),
          ownWalkedYear(ConditionsOf(f, k, true, {.withPeriod = false, .areaAsFilter = true})),
          copiesByKey(ConditionsOf(f, k, false, {.periodAsFilter = true})),
          way(WayInto(f, years, after, own.none, copies.none))
    {
    }
    int year(int n) const { return way.years[n]; }
    // The period within year n: its first day and the day after its last.
    std::pair<qv::Date, qv::Date> periodOf(int n) const
    {
        return {std::max(f.fecIni, qv::Date::fromYmd(year(n), 1, 1)),
                std::min(f.fecFin, qv::Date::fromYmd(year(n), 12, 31)).addDays(1)};
    }
    Sql periodIn(int n) const
    {
        const auto [first, end] = periodOf(n);
        return Sql(QStringLiteral("F.fecfact >= ? AND F.fecfact < ?"), {DateValue(first), DateValue(end)});
    }
};

// --- The parts of the statement ---------------------------------------------------

// The keys of the own documents as the page's keys carry them (X).
const char* const OwnKeysWhere = "SELECT 2 AS SISCVE_V01, F.emfc AS SUCCVE_V01, F.scfc AS UOPCVE_V01, F.alfc AS NUMALM_V01, "
                                 "F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01, F.numser AS SERIE_V01, "
                                 "F.numfact AS FOLIO_V01, 0 AS KFOLIO_V01 FROM ZEP.FACT F WHERE ";
// The own documents' key columns of a set read apart, series and folio first
// (what its sort compares most), the constants added after.
const char* const KeyColumns = "F.numser AS SERIE_V01, F.numfact AS FOLIO_V01, F.emfc AS SUCCVE_V01, F.scfc AS "
                               "UOPCVE_V01, F.alfc AS NUMALM_V01, F.tipcte AS TIPCTE_V01, F.tipdoc AS TIPDOC_V01";
// The list's order of the own documents' index.
const char* const OwnOrder = "F.numser, F.numfact, F.emfc, F.scfc, F.alfc, F.tipcte, F.tipdoc";

// A set of own documents read apart (kept apart from the statement's order by
// a limit, `inner`, so that the engine reads the set by the way its
// conditions give, never by an index in the list's order) and ordered, its
// first `outer` rows taken.
Sql SetApart(const Sql& from, const Sql& where, const Sql& inner, const QString& innerName, const Sql& outer,
             const QString& outerName)
{
    return Fill(QStringLiteral("SELECT 2 AS SISCVE_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, TIPCTE_V01, TIPDOC_V01, "
                               "SERIE_V01, FOLIO_V01, 0 AS KFOLIO_V01 FROM (SELECT * FROM (SELECT %1 FROM %2 WHERE %3 "
                               "LIMIT %4) %5 ORDER BY SERIE_V01, FOLIO_V01, SUCCVE_V01, UOPCVE_V01, NUMALM_V01, "
                               "TIPCTE_V01, TIPDOC_V01 LIMIT %7) %6"),
                {QString::fromLatin1(KeyColumns), from, where, inner, innerName, outerName, outer});
}

// The commercial system's copies of the area: its first FewDocuments keys
// taken from its key (GKA, never more of its entries than that), and whether
// they are all it holds (GK).
QList<Sql> CopiesOfTheArea(const Reading& r)
{
    const QString columns = QStringLiteral("K.SucCve, K.UopCve, K.numalm, K.numfactsc, K.numseriesc");
    const QString few = QString::number(GateOf('a').few);
    return {Fill(QStringLiteral("GKA AS MATERIALIZED (SELECT %1 FROM ZEP.FACTURACIONKELD K WHERE %2 ORDER BY %1 "
                                "LIMIT %3)"),
                 {columns, OneArea(r.f, "K.SucCve", "K.UopCve", "K.numalm"), few}),
            Sql(QStringLiteral("GK AS MATERIALIZED (SELECT COUNT(*) < %1 AS few FROM GKA)").arg(few))};
}

// The series there are of the series given (DS), each looked up once.
Sql SeriesThereAre(const Reading& r)
{
    if (AllSeries(r.f))
        return Sql(QStringLiteral("DS(s) AS (SELECT MIN(F.numser) FROM ZEP.FACT F UNION ALL SELECT (SELECT "
                                  "MIN(F.numser) FROM ZEP.FACT F WHERE F.numser > DS.s) FROM DS WHERE DS.s IS NOT NULL)"));
    const QString lo = OneBlankIfEmpty(r.f.serLo), hi = OneBlankIfEmpty(r.f.serHi);
    return Sql(QStringLiteral("DS(s) AS (SELECT MIN(F.numser) FROM ZEP.FACT F WHERE F.numser >= ? AND F.numser <= ? "
                              "UNION ALL SELECT (SELECT MIN(F.numser) FROM ZEP.FACT F WHERE F.numser > DS.s AND "
                              "F.numser <= ?) FROM DS WHERE DS.s IS NOT NULL)"),
               {TextValue(lo), TextValue(hi), TextValue(hi)});
}

// The first and the last series that hold one of the folio range's folios
// (FB), which bound a year's walk of a folio range of any series.
Sql FolioEnds(const Reading& r)
{
    return Sql(QStringLiteral("FB AS MATERIALIZED (SELECT MIN(DS.s) AS lo, MAX(DS.s) AS hi FROM DS WHERE EXISTS "
                              "(SELECT 1 FROM ZEP.FACT G WHERE G.numser = DS.s AND G.numfact >= ? AND "
                              "G.numfact <= ?))"),
               {TextValue(Folio8(r.f.folLo)), TextValue(Folio8(r.f.folHi))});
}

// What a gate selects of year n. The series are a list the engine looks up
// one by one (joined, the embedded engine would first read the whole index
// to filter the join).
Sql GateSelects(const Reading& r, char gate, int n)
{
    const Sql year(QStringLiteral("F.AnioFact = ?"), {LongValue(r.year(n))});
    if (gate == 'f')
        return year + Sql(QStringLiteral(" AND F.numser IN (SELECT DS.s FROM DS) AND F.numfact >= ? AND F.numfact <= ?"),
                          {TextValue(Folio8(r.f.folLo)), TextValue(Folio8(r.f.folHi))});
    if (gate == 'r')
        return year + Sql(QStringLiteral(" AND ")) + ReviewPeriod(r.f, QStringLiteral("F.fecrevision"));
    return year + Sql(QStringLiteral(" AND ")) + OneArea(r.f, "F.emfc", "F.scfc", "F.alfc");
}

// (An area's documents read in its index's order: the server's plan for any
// area cannot know how few a branch holds, and would walk the year's index
// as well for it, filtering the area.)
QString GateOrder(char gate)
{
    return gate == 'a' ? QStringLiteral(" ORDER BY F.AnioFact, F.emfc, F.scfc, F.alfc") : QString();
}

QString GateName(char gate, int n) { return QStringLiteral("%1%2").arg(QLatin1Char(gate)).arg(n); }

// Whether a gate selects few of year n: its first entries there counted from
// its index alone (C).
Sql GateCount(const Reading& r, char gate, int n)
{
    return Fill(QStringLiteral("C%1 AS MATERIALIZED (SELECT COUNT(*) < %2 AS few FROM (SELECT 1 AS one FROM "
                               "ZEP.FACT F WHERE %3%4 LIMIT %2) Q)"),
                {GateName(gate, n), QString::number(GateOf(gate).few), GateSelects(r, gate, n), GateOrder(gate)});
}

// The year's documents the k-th gate lets through, when it is the first of
// the year's gates that finds few: read by it as a set apart, filtered and
// ordered (B, as many as the page takes). The gate is the set's limit: none
// unless it is taken, so that neither engine reads the gate's index then.
Sql GateSet(const Reading& r, int k, int n)
{
    const char gate = r.way.gates[k];
    QStringList taken = {QStringLiteral("(SELECT few FROM C%1)").arg(GateName(gate, n))};
    for (int j = 0; j < k; ++j)
        taken << QStringLiteral("NOT (SELECT few FROM C%1)").arg(GateName(r.way.gates[j], n));
    QList<Sql> where = {GateSelects(r, gate, n)};
    where += r.ownWholeYear.where;
    if (r.way.reads[n] != YearRead::Whole)
        where << r.periodIn(n);
    // After a row of the list, a folio range's documents are still read from
    // each series' first folio of the range to its last, that row only
    // filtering them: the row compared with the year's index itself would
    // start the server's reading of each series at the row's bound, not at
    // the range's, and end it at the series' end, passing the whole of the
    // series' year.
    if (r.continued)
        where << RowAfter(true, gate == 'f' ? AfterOwnFiltered : AfterOwn);
    const QString limit = QStringLiteral("(SELECT CASE WHEN %1 THEN %2 ELSE 0 END)")
                              .arg(taken.join(QStringLiteral(" AND ")))
                              .arg(GateOf(gate).few);
    return SetApart(Sql(QStringLiteral("ZEP.FACT F")), Join(where) + Sql(GateOrder(gate)), Sql(limit),
                    QStringLiteral("A") + GateName(gate, n), PageLimit(), QStringLiteral("B") + GateName(gate, n));
}

// The limit of year n's own reading: none when a gate of it selects few.
Sql YearLimit(const Reading& r, int n)
{
    if (r.way.gates.isEmpty())
        return PageLimit();
    QStringList few;
    for (const char gate : r.way.gates)
        few << QStringLiteral("(SELECT few FROM C%1)").arg(GateName(gate, n));
    return Fill(QStringLiteral("(SELECT CASE WHEN %1 THEN 0 ELSE %2 END)"),
                {few.join(QStringLiteral(" OR ")), PageLimit()});
}

// Year n in the list's order, straight from the year's index (FACT_ANIO):
// as many of its first rows as the page may take from it, the page being
// then ordered among those few. A year the period covers whole is read by
// its year alone, so that nothing but the year's index serves it.
Sql YearInOrder(const Reading& r, int n)
{
    QList<Sql> where = (r.way.reads[n] == YearRead::InOrder ? r.ownWalked : r.ownWalkedYear).where;
    // A folio range of any series: the year's index from the range's first
    // folio in the first series that has one of its folios (the first page;
    // after a row, from that row) to its last folio in the last such series
    // (the series there are each looked up there), not through every series
    // (one series given bounds the range itself).
    for (const char* const end : r.way.folioEnds)
        where << Sql(QStringLiteral("(F.numser, F.numfact) %1 ((SELECT FB.%2 FROM FB), ?)")
                         .arg(QLatin1String(end[0] == 'l' ? ">=" : "<="), QLatin1String(end)),
                     {TextValue(Folio8(end[0] == 'l' ? r.f.folLo : r.f.folHi))});
    where << Sql(QStringLiteral("F.AnioFact = ?"), {LongValue(r.year(n))});
    // After a row of the list: the year's index from that row on.
    if (r.continued)
        where << RowAfter(true);
    return Fill(QStringLiteral("SELECT * FROM (%1%2 ORDER BY %3 LIMIT %5) Y%4"),
                {QString::fromLatin1(OwnKeysWhere), Join(where), QString::fromLatin1(OwnOrder), QString::number(n),
                 YearLimit(r, n)});
}

// Year n by its dates, read whole as a set of its own (D, kept apart by a
// limit no period reaches) and ordered: ordering it in the statement would
// let the engine walk an index in the list's order instead (the branch's
// key, say), filtering every document dated before the period on its way to
// the period's. (A set apart costs less than a set kept aside, MATERIALIZED,
// which PostgreSQL writes out before ordering it.) Only the documents that
// can be among the page's rows go into the sort: the documents of the
// period's first day come from the index in the list's order, so the last
// row the page may take from them is read at once, and no document after it
// in the list's order can be on the page. A first day with fewer documents
// than that leaves every one to the sort. After a row of the list, only what
// follows that row (its first day's last row the page may take too).
Sql YearByDate(const Reading& r, int n)
{
    QList<Sql> where = r.ownWholeYear.where;
    if (r.continued)
        where << RowAfter(true);
    const Sql lastOfFirstDay = Fill(QStringLiteral("(SELECT %1 FROM ZEP.FACT F WHERE %2 AND F.fecfact = %3 ORDER BY "
                                                   "%1 LIMIT 1 OFFSET %4)"),
                                    {QString::fromLatin1(OwnOrder), Join(where), Marker(DateValue(r.periodOf(n).first)),
                                     LastRowOffset()});
    where << r.periodIn(n);
    where << Fill(QStringLiteral("(NOT EXISTS %1 OR (%2) <= %1)"), {lastOfFirstDay, QString::fromLatin1(OwnOrder)});
    return SetApart(Sql(QStringLiteral("ZEP.FACT F")), Join(where), NoLimit(), QStringLiteral("D%1").arg(n),
                    YearLimit(r, n), QStringLiteral("Y%1").arg(n));
}

// What a year's reading writes: the sets it walks first (in the statement's
// WITH, after the gates) and its keys.
struct YearPart {
    QList<Sql> walks;
    QList<Sql> keys;
};

// The days of year n's part of the period, each the next date of the date
// index (V: a look-up each).
Sql DaysOf(const Reading& r, int n)
{
    const auto [first, end] = r.periodOf(n);
    return Fill(QStringLiteral("%1(d) AS (SELECT MIN(F.fecfact) FROM ZEP.FACT F WHERE F.fecfact >= %2 AND "
                               "F.fecfact < %3 UNION ALL SELECT (SELECT MIN(F.fecfact) FROM ZEP.FACT F WHERE "
                               "F.fecfact > %1.d AND F.fecfact < %3) FROM %1 WHERE %1.d IS NOT NULL)"),
                {QStringLiteral("V%1").arg(n), Marker(DateValue(first)), Marker(DateValue(end))});
}

// Year n by its dates without reading the whole period: the page's rows come
// first in the list's order among the period's documents, so none of them
// comes after the row that many rows take of any part of the period, the
// first day with documents here (its rows read from the index in the list's
// order). The period's days are walked one by one, and each day gives from
// the index only its rows up to that one, without reading the rest of the
// day: folios are handed out in date order, so that the days after the
// first give few or none. A first day with fewer documents than the page
// takes gives no such row: then every document of the period goes to the
// sort (E, read only then).
YearPart YearDayByDay(const Reading& r, int n)
{
    const QString days = QStringLiteral("V%1").arg(n);
    const Sql conditions = r.ownWholeYear.all();
    // (Its values as expressions of themselves: compared with the key, they
    // bound the index's range on every column of the key on both engines,
    // where the columns themselves would bound it on the series alone on the
    // embedded engine.)
    const Sql lastOfFirstDay = Fill(
        QStringLiteral("(SELECT COALESCE(F.numser, F.numser), COALESCE(F.numfact, F.numfact), COALESCE(F.emfc, "
                       "F.emfc), COALESCE(F.scfc, F.scfc), COALESCE(F.alfc, F.alfc), COALESCE(F.tipcte, F.tipcte), "
                       "COALESCE(F.tipdoc, F.tipdoc) FROM ZEP.FACT F WHERE %1 AND F.fecfact = (SELECT MIN(%2.d) FROM "
                       "%2) ORDER BY %3 LIMIT 1 OFFSET %4)"),
        {conditions, days, QString::fromLatin1(OwnOrder), LastRowOffset()});
    // Only the days whose first row (of any document: one entry of the
    // index) is not past that row: the server's index gives a day's rows up
    // to a row of several columns only to its end, past the row.
    const Sql reaching = Fill(QStringLiteral("(SELECT %1.d FROM %1 WHERE EXISTS (SELECT 1 FROM (SELECT %2 FROM "
                                             "ZEP.FACT F WHERE F.fecfact = %1.d ORDER BY %2 LIMIT 1) Q WHERE (Q.numser, "
                                             "Q.numfact, Q.emfc, Q.scfc, Q.alfc, Q.tipcte, Q.tipdoc) <= %3)) T%4 JOIN "
                                             "ZEP.FACT F ON F.fecfact = T%4.d"),
                              {days, QString::fromLatin1(OwnOrder), lastOfFirstDay, QString::number(n)});
    const Sql upToIt = Fill(QStringLiteral(" AND (%1) <= %2"), {QString::fromLatin1(OwnOrder), lastOfFirstDay});
    YearPart part{.walks = {DaysOf(r, n)}};
    // The set apart's limit: no limit for the walk; none or no row at all for
    // the whole period.
    part.keys << SetApart(reaching, conditions + upToIt, NoLimit(), QStringLiteral("D%1").arg(n), YearLimit(r, n),
                          QStringLiteral("Y%1").arg(n));
    part.keys << SetApart(Sql(QStringLiteral("ZEP.FACT F")), conditions + Sql(QStringLiteral(" AND ")) + r.periodIn(n),
                          Fill(QStringLiteral("(SELECT CASE WHEN EXISTS %1 THEN 0 ELSE %2 END)"),
                               {lastOfFirstDay, NoLimit()}),
                          QStringLiteral("E%1").arg(n), YearLimit(r, n), QStringLiteral("Z%1").arg(n));
    return part;
}

// The same after a row of the list, where the first day's rows alone bound
// the page no longer: the rows after that row are of its day and the days
// after it, or of a later series of every day from the first. A day's own
// last row the page may take of it bounds the page (B: its series and
// folio, read from the index in the list's order, none for a day of fewer
// rows after that row than the page takes), of the first day, the row's day
// and the two after it (C), the least of them (R) the closest; and every day
// gives from the index only its rows up to R (the days whose rows after that
// row all lie past R left out at their first). Without such a day R is the
// last series and folio there is (the series-and-folio index's last entry),
// and every day gives all its rows after that row (fewer, on the days looked
// at, than the page takes; as many as the period's first page reads when no
// day bounds it). (The area is a filter of what the index gives, as for a
// year walked in the list's order: the embedded engine's index then gives a
// day's rows in the list's order, which it would sort otherwise.)
YearPart YearDayByDayAfterRow(const Reading& r, int n)
{
    const QString days = QStringLiteral("V%1").arg(n), bounds = QStringLiteral("B%1").arg(n),
                  bounding = QStringLiteral("C%1").arg(n);
    const Sql walked = Join(r.ownWalkedYear.where + QList<Sql>{RowAfter(true)});
    const auto nthOfDay = [&](const char* column) {
        return Fill(QStringLiteral("(SELECT F.%1 FROM ZEP.FACT F WHERE %2 AND F.fecfact = %3.d ORDER BY %4 LIMIT 1 "
                                   "OFFSET %5)"),
                    {QString::fromLatin1(column), walked, bounding, QString::fromLatin1(OwnOrder), LastRowOffset()});
    };
    YearPart part;
    part.walks << DaysOf(r, n)
               << Fill(QStringLiteral("%1 AS MATERIALIZED (SELECT d FROM (SELECT %2.d FROM %2 WHERE %2.d >= %3 ORDER BY "
                                      "%2.d LIMIT 3) C UNION SELECT MIN(%2.d) FROM %2)"),
                       {bounding, days, DayOfRowAfter()})
               << Fill(QStringLiteral("%1 AS MATERIALIZED (SELECT %2 AS s, %3 AS f FROM %4 WHERE %4.d IS NOT NULL)"),
                       {bounds, nthOfDay("numser"), nthOfDay("numfact"), bounding});
    const QString least = QStringLiteral("(SELECT COALESCE(R.s, R.s), COALESCE(R.f, R.f) FROM (SELECT %1.s, %1.f FROM "
                                         "%1 WHERE %1.s IS NOT NULL UNION ALL SELECT * FROM (SELECT F.numser, F.numfact "
                                         "FROM ZEP.FACT F ORDER BY F.numser DESC, F.numfact DESC LIMIT 1) H) R ORDER BY "
                                         "R.s, R.f LIMIT 1)")
                              .arg(bounds);
    // The days whose first row after that row (of any document: one entry
    // of the index) is not past R.
    const Sql reaching = Fill(QStringLiteral("(SELECT %1.d FROM %1 WHERE EXISTS (SELECT 1 FROM (SELECT F.numser, "
                                             "F.numfact FROM ZEP.FACT F WHERE F.fecfact = %1.d AND %2 ORDER BY %3 LIMIT "
                                             "1) Q WHERE (Q.numser, Q.numfact) <= %4)) T%5 JOIN ZEP.FACT F ON "
                                             "F.fecfact = T%5.d"),
                              {days, RowAfter(true), QString::fromLatin1(OwnOrder), least, QString::number(n)});
    part.keys << SetApart(reaching, walked + Sql(QStringLiteral(" AND (F.numser, F.numfact) <= ") + least), NoLimit(),
                          QStringLiteral("D%1").arg(n), YearLimit(r, n), QStringLiteral("Y%1").arg(n));
    return part;
}

// The reading of year n of the period: the documents each gate lets through
// when they are few (the first gate that finds few), then the year's own
// reading, and the letter of that reading in the statement's name.
YearPart YearOf(const Reading& r, int n, QString* name)
{
    YearPart part;
    for (int k = 0; k < r.way.gates.size(); ++k)
        part.keys << GateSet(r, k, n);
    YearPart own;
    switch (r.way.reads[n]) {
    case YearRead::Whole:
    case YearRead::InOrder: own.keys << YearInOrder(r, n); break;
    case YearRead::ByDate: own.keys << YearByDate(r, n); break;
    case YearRead::DayByDay: own = r.continued ? YearDayByDayAfterRow(r, n) : YearDayByDay(r, n); break;
    }
    part.walks = own.walks;
    part.keys += own.keys;
    *name += r.way.reads[n] == YearRead::Whole      ? u'y'
             : r.way.reads[n] == YearRead::ByDate   ? u'd'
             : r.way.reads[n] == YearRead::DayByDay ? u'w'
                                                    : u'p';
    return part;
}

// The days of the period in no year read, as a set apart (by their dates),
// ordered: no document was there when the years were read.
Sql DaysOfNoYear(const Reading& r)
{
    QList<Sql> ranges;
    for (const auto& [from, to] : r.way.gaps)
        ranges << Sql(QStringLiteral("(F.fecfact >= ? AND F.fecfact < ?)"), {DateValue(from), DateValue(to)});
    Sql where = r.ownWholeYear.all() + Sql(QStringLiteral(" AND (")) + Join(ranges, QStringLiteral(" OR "))
                + Sql(QStringLiteral(")"));
    if (r.continued)
        where += Sql(QStringLiteral(" AND ")) + RowAfter(true);
    return SetApart(Sql(QStringLiteral("ZEP.FACT F")), where, NoLimit(), QStringLiteral("O0"), PageLimit(),
                    QStringLiteral("OY"));
}

// The copies' keys: of a small area by its key, its period only filtering
// them, and of a larger one by their dates (KB, its limit none when the
// area's keys are all it holds); any other by their dates. When the own
// documents give a page of their own (`bounded`, XO: as many as the page may
// take, in the list's order), none after the last of them in the list's
// order (the copies of a period read by their dates are looked at in their
// index, not sorted, beside a long period's own documents).
QList<Sql> CopiesKeys(const Reading& r, bool bounded)
{
    const QString select = QStringLiteral(
        "SELECT 1 AS SISCVE_V01, K.SucCve AS SUCCVE_V01, K.UopCve AS UOPCVE_V01, K.numalm AS NUMALM_V01, "
        "0 AS TIPCTE_V01, 1 AS TIPDOC_V01, K.numseriesc AS SERIE_V01, "
        "CAST(LPAD(CAST(K.numfactsc AS varchar(8)), 8, '0') AS char(8)) AS FOLIO_V01, K.numfactsc AS KFOLIO_V01 "
        "FROM ");
    Sql tail;
    if (r.continued)
        tail += Sql(QStringLiteral(" AND ")) + RowAfter(false);
    if (bounded)
        tail += Fill(QStringLiteral(" AND ((SELECT COUNT(*) FROM XO) < %1 OR (K.numseriesc, CAST(LPAD(CAST("
                                    "K.numfactsc AS varchar(8)), 8, '0') AS char(8))) <= (SELECT SERIE_V01, "
                                    "FOLIO_V01 FROM XO ORDER BY SERIE_V01 DESC, FOLIO_V01 DESC LIMIT 1))"),
                     {PageLimit()});
    const Sql byDates = Sql(select + QStringLiteral("ZEP.FACTURACIONKELD K WHERE ")) + r.copies.all() + tail;
    if (!r.way.copiesByArea)
        return {byDates};
    return {Sql(select + QStringLiteral("GKA JOIN ZEP.FACTURACIONKELD K ON K.SucCve = GKA.SucCve AND K.UopCve = "
                                        "GKA.UopCve AND K.numalm = GKA.numalm AND K.numfactsc = GKA.numfactsc AND "
                                        "K.numseriesc = GKA.numseriesc WHERE (SELECT few FROM GK) AND "))
                + r.copiesByKey.all() + tail,
            Fill(QStringLiteral("SELECT * FROM (%1 LIMIT (SELECT CASE WHEN GK.few THEN 0 ELSE %2 END FROM GK)) KB"),
                 {byDates, NoLimit()})};
}

// The rows of the page by their keys (P, read once: the own documents' and
// the copies'), their amounts and the names of what they refer to.
const QString& OwnRows()
{
    static const QString sql = QStringLiteral(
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
    return sql;
}

const QString& CopyRows()
{
    static const QString sql = QStringLiteral(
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
    return sql;
}

// The amounts of the own documents of the page from their lines, summed in
// one pass over those lines (L, kept aside: as a set joined to the page's
// rows, a plan that takes the page for a few rows would sum the lines again
// for each of them), and the names of what they refer to: the branch,
// warehouse, channel and bank each looked up by its key for the page's rows,
// since as many joins would leave the engine weighing their orders each time
// the statement is planned, which costs more than the page's look-ups; the
// units stay a join, their catalog read once rather than whole for every
// row. A warehouse's name is the first of those under its key (the catalog
// of warehouses has no key of its own).
const QString& AmountsAndNames()
{
    static const QString sql =
        QStringLiteral("), L AS MATERIALIZED (SELECT P.SUCCVE_V01, P.UOPCVE_V01, P.NUMALM_V01, P.SERIE_V01, "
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
                 QString::fromLatin1(PageOrder).replace(QStringLiteral(", "), QStringLiteral(", P.")));
    return sql;
}

// The page: the sets its keys read first (`with`), the keys of one page of
// the documents in the list's order (X: only the key and order columns,
// which an index of the period can give without reading the rows; when the
// own documents bound the copies, theirs first on their own, XO), then the
// page's rows by their keys (P, read once) with their amounts and names.
Sql PageOf(const QList<Sql>& with, bool recursive, const QList<Sql>& ownKeys, const QList<Sql>& copyKeys,
           bool bounded, const QStringList& rows)
{
    const QString order = QString::fromLatin1(PageOrder);
    const QString unionAll = QStringLiteral(" UNION ALL ");
    Sql sql(recursive ? QStringLiteral("WITH RECURSIVE ") : QStringLiteral("WITH "));
    sql += Join(with, QStringLiteral(", "));
    if (!with.isEmpty())
        sql += Sql(QStringLiteral(", "));
    if (bounded)
        sql += Fill(QStringLiteral("XO AS MATERIALIZED (SELECT * FROM (%1) WO ORDER BY %2 LIMIT %3), X AS "
                                   "MATERIALIZED (SELECT * FROM (SELECT * FROM XO UNION ALL %4"),
                    {Join(ownKeys, unionAll), order, PageLimit(), Join(copyKeys, unionAll)});
    else
        sql += Sql(QStringLiteral("X AS MATERIALIZED (SELECT * FROM (")) + Join(ownKeys + copyKeys, unionAll);
    return sql
           + Fill(QStringLiteral(") W ORDER BY %1 LIMIT %2), P AS MATERIALIZED (%3"),
                  {order, PageLimit(), rows.join(unionAll)})
           + Sql(AmountsAndNames());
}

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
// the list's reading the same, its rows after that row only. Its name holds
// its shape: what decides how its rows are found (the period's years that
// hold documents and how each is read, the filters given, an RFC, the
// page's place after a row or at the list's start); the rest is decided by
// the statement itself, each part's way in its own (what a filter selects
// of a year read through the filter's index when it is few, walked in the
// list's order among the year's documents otherwise).
ListPage PageStatement(ListKind kind, const ListFilters& filters, bool continued, const QList<int>& listedYears)
{
    const Reading r(kind, filters, continued, listedYears);
    const WayIn& way = r.way;
    QString name = QStringLiteral("W06002") + (kind == ListKind::Collections ? u'C'
                                               : kind == ListKind::FollowUp  ? u'S'
                                                                             : u'Q');
    QList<Sql> with, walks, ownKeys, copyKeys;
    QStringList rows;
    if (way.copiesByArea)
        with += CopiesOfTheArea(r);
    if (way.seriesWalk)
        with << SeriesThereAre(r);
    if (!way.folioEnds.isEmpty())
        with << FolioEnds(r);
    for (int n = 0; n < way.years.size(); ++n)
        for (const char gate : way.gates)
            with << GateCount(r, gate, n);
    if (!r.own.none) {
        name += u'Z' + r.own.shape;
        // An open period reads its documents whole and orders them.
        if (way.years.isEmpty())
            ownKeys << Sql(QString::fromLatin1(OwnKeysWhere)) + r.own.all()
                           + (continued ? Sql(QStringLiteral(" AND ")) + RowAfter(true) : Sql());
        for (int n = 0; n < way.years.size(); ++n) {
            const YearPart year = YearOf(r, n, &name);
            walks += year.walks;
            ownKeys += year.keys;
        }
        if (!way.gaps.isEmpty()) {
            ownKeys << DaysOfNoYear(r);
            name += u'o' + QString::number(way.gaps.size());
        }
        rows << OwnRows();
    }
    const bool bounded = !r.own.none && !r.copies.none;
    if (!r.copies.none) {
        copyKeys = CopiesKeys(r, bounded);
        rows << CopyRows();
        name += u'K' + r.copies.shape;
        if (way.copiesByArea)
            name += u'G' + QString::number(OneWarehouse(filters) ? 3 : OneUnit(filters) ? 2 : 1);
    }
    if (rows.isEmpty())
        return {};   // no source can have such rows
    if (continued)
        name += u'k';
    const Sql sql = PageOf(with + walks, !walks.isEmpty() || way.seriesWalk, ownKeys, copyKeys, bounded, rows);
    return [name, text = sql.text, values = sql.values](int limit, const ListKey* after) -> Cursor& {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, ListObject, text);
        // A page (the statement holds its limit) is read whole, on one plan
        // for the session: planning it costs the server more than reading
        // the page, and the statement's shape fixes how its rows are found
        // for every value of it. The rest of a long list comes through a
        // cursor of the session, a page of rows at a time.
        const bool page = limit <= PageSize;
        c.SetFetchSize(page ? 0 : PageSize + 1).SetPlannedOnce(page);
        const PageRun run{.limit = limit, .after = after};
        for (int at = 0; at < values.size(); ++at)
            values[at](c, at + 1, run);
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
