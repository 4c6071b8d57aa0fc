#pragma once
// The maize document lines that the two maize query panels list and that
// their viewer reports and spreadsheets print: one selection over ZEP.MAIZ1
// and one search test, shared by the grid and every print so that they list
// the same lines.
//
// The two families differ as data (MaizeFamily): the concept family filters
// by maize concept and rounds the net amount to two decimals for the
// "Importe" search; the budget-item family filters by budget item, cuts the
// net amount, and adds the CECOPRE and fiscal-folio searches.
//
//   MaizeFilter f{.status = "P", .from = d1, .to = d2};
//   for (const MaizeLine& l : SelectMaizeLines(ConceptFamily(), f)) ...

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace qv::data {
class Cursor;
}

namespace single_window::maize_queries {

struct MaizeFamily {
    QString object;          // the statement's owner
    bool byItem = false;     // false: `maconcepto`; true: `mapartida`
    bool cutNet = false;     // "Importe" search: false rounds, true cuts to 2 decimals
    short lastKind = 5;      // the last search kind offered
};
const MaizeFamily& ConceptFamily();   // WMAREPORTES and its reports
const MaizeFamily& ItemFamily();      // WMAREPORTES1 and its reports

struct MaizeFilter {
    QString status = QStringLiteral("P");   // "P" paid (payment date), "C" owed (document date)
    qv::Date from, to;
    std::int32_t supplier = 0;               // 0 every supplier
    short type = 0;                          // 0 every type above 0
    short kind = 0;                          // search kind, 0 none
    QString text;                            // search text
    std::int32_t conceptKey = 0;             // concept or budget item, 0 every one (0 included)
};

struct MaizeLine {
    short branch = 0, unit = 0, warehouse = 0, kindOfDocument = 0, sequence = 0;
    QString contract;
    std::int32_t supplier = 0;
    short type = 0;
    QString document;
    qv::Date documentDate, receptionDate, dueDate, paymentDate;
    std::int32_t contraRecibo = 0;
    short crBranch = 0, crUnit = 0;
    qv::Currency volume, unitCost, vat, retention, ieps, paid, cheque;
    std::int32_t request = 0;
    short bank = 0;
    QString account;
    short conceptKey = 0;
    std::int32_t item = 0;
    std::int32_t cecopre = 0;
    QString fiscalFolio;
    QString status;
    short paymentType = 0;
    QString branchName, unitName;

    qv::Currency net() const;
};

// True when the line passes the search test of the filter's kind.
[[nodiscard]] bool PassesSearch(const MaizeFamily& family, const MaizeFilter& filter, const MaizeLine& line);

// The order of the lines: the panels' (contract, branch, unit, warehouse,
// supplier, document kind, document, line, type) or the reports' (supplier
// first, then contract, branch, unit, warehouse, document kind, document).
enum class MaizeOrder { Contract, Supplier };

// The lines of the selection that pass the search, in the order asked.
QList<MaizeLine> SelectMaizeLines(const MaizeFamily& family, const MaizeFilter& filter,
                                  MaizeOrder order = MaizeOrder::Contract);

// Without a search (kind 0, no type below 0) the statement alone makes the
// selection, so a panel can read its lines a page at a time
// (DeclareMaizeLines, ReadMaizeLine) and their count and net total in one
// statement (SumMaizeLines).
[[nodiscard]] bool SelectsInStatement(const MaizeFilter& filter);
// The selection's statement in the panels' order, bound; nullptr when the
// filter selects nothing.
qv::data::Cursor* DeclareMaizeLines(const MaizeFamily& family, const MaizeFilter& filter);
// The line at the statement's current row.
MaizeLine ReadMaizeLine(qv::data::Cursor& c);
struct MaizeTotals {
    int lines = 0;
    qv::Currency net;
};
// How many lines the selection holds and their net total.
MaizeTotals SumMaizeLines(const MaizeFamily& family, const MaizeFilter& filter);

// The report title of a document type; "" for a type without one.
QString TitleOfType(const MaizeFamily& family, short type);

} // namespace single_window::maize_queries
