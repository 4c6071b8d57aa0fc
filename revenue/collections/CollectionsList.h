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

// The statement of one page of the list (rows, first row), declared and
// bound; empty when no source can have such rows.
std::function<qv::data::Cursor&(int limit, int offset)> ListPages(ListKind kind, const ListFilters& filters);

// The current row of a page as the grid's columns hold it, its tick cleared.
QVariantList ListRow(qv::data::Cursor& page);

// A text filter's value without its trailing blanks; one blank when nothing
// is left (how an empty text compares).
QString OneBlankIfEmpty(const QString& s);

} // namespace revenue::collections
