#pragma once
// The list of the collections' panels: the receivable documents of ZEP.FACT
// and of the commercial system's copies (ZEP.FACTURACIONKELD) that pass the
// filters given, a page at a time in the list's order (series, folio). The
// statement is written for the filters actually given (a filter at "all" adds
// no condition) and declared once per combination under its own name; every
// value is bound.

#include "runtime/core/Date.h"

#include <QString>
#include <QVariantList>

#include <functional>

namespace qv::data {
class Cursor;
}

namespace revenue::collections {

// Which documents the list holds: those neither cancelled nor collected
// (the collections control), those besides without review date (the
// follow-up), or all of them (the query).
enum class ListKind { Collections, FollowUp, Query };

// How the list finds its rows (CollectionsList.cpp states each way in once,
// as YearWays and Gates): the system's own documents are read one year of
// the period at a time, those years that hold documents, however many the
// period spans (the days of the years around them that held none as a set
// of their own; an open period's documents all at once). A year is read
// - with a client's RFC given: by the RFC and its dates, whole or part;
// - covered whole by the period: by its year, in the list's order;
// - in part, a part at least as long as the days of the year before it: by
//   its year in the list's order (folios are handed out in date order);
// - in a shorter part, with a review period given: by its dates, sorted;
// - in a shorter part otherwise: day by day, each day's first rows in the
//   list's order.
// Before that, what a filter given (a folio range, a review period, a branch
// with its unit and warehouse given as one value; none with an RFC) selects
// of the year is read through the filter's own index when it is fewer than
// this, and walked in the list's order among the year's documents otherwise
// (then at least one in FewDocuments / the year's documents passes, so that
// the walk meets its page soon): either way a year costs at most some
// thousand index entries, whatever the filter's size. The commercial
// system's copies of a branch (unit, warehouse) given are read by their key
// when fewer than this over all years, by their dates otherwise.
constexpr int FewDocuments = 2000;
// A review period selects documents by their dates: walked in the list's
// order (folios are handed out in date order), a year would be passed up to
// the first of them. What it selects of a year is read through its index up
// to this many (some nine months' reviews of the organisation's year), and
// the year walked beyond that (then most of its documents lie among them).
constexpr int FewReviewed = 10000;

// The filters' ranges; a range at its widest bounds is "all".
struct ListFilters {
    short sisLo = 0, sisHi = 99, sucLo = 0, sucHi = 99, uopLo = 0, uopHi = 99, almLo = 0, almHi = 9999;
    short stLo = -1, stHi = 9;
    int docLo = 0, docHi = 99999, canLo = 0, canHi = 99999;
    int folLo = 0, folHi = 9999999;
    QString serLo, serHi = QStringLiteral("ZZZZZZZ"), cteLo, cteHi;
    qv::Date fecIni, fecFin, revIni, revFin;
    QString rfc;   // "" any
};

// A row's place in the list's order: series, folio, then what makes each row
// one (the system, the branch, unit and warehouse, the client and document
// types), the order being total.
struct ListKey {
    QString serie, folio;
    short sistema = 0, sucursal = 0, unidad = 0, almacen = 0, tipcte = 0, tipdoc = 0;
    qv::Date fecha;   // the row's date (where the rows after it are looked for first)
};

// The statement of one page of the list, declared and bound: its first
// `limit` rows, or given `after` (a row the list gave) the `limit` rows that
// follow that row in the list's order, so that a page far down the list is
// found from where the page before it ends, as the first one is, and a row
// that came into the list or left it meanwhile moves no other row across
// the page's edge.
using ListPage = std::function<qv::data::Cursor&(int limit, const ListKey* after)>;

// The pages of the list for the filters given; empty when no source can have
// such rows.
ListPage ListPages(ListKind kind, const ListFilters& filters);

// The current row's place in the list (where the next page begins).
ListKey ListRowKey(qv::data::Cursor& page);

// The current row of a page as the grid's columns hold it, its tick cleared.
QVariantList ListRow(qv::data::Cursor& page);

// A text filter's value without its trailing blanks; one blank when nothing
// is left (how an empty text compares).
QString OneBlankIfEmpty(const QString& s);

} // namespace revenue::collections
