#pragma once
// The open, stamped documents of one client (by RFC) in one branch and
// operative unit over a period, with the amounts the receivables panels and
// the ageing report show: subtotal, discount, IEPS, VAT, retention, total,
// collected and still to collect. One reading for the ageing panels' grid and
// the ageing report, so that both list the same documents with the same
// figures.
//
// Selected: invoices, credit notes and charge notes (tipdoc 1, 3, 4) dated
// within the period (both ends included), stamped (a fiscal folio of more
// than 30 characters), not cancelled, not paid in one payment ("PUE"), whose
// RFC equals the client's whatever the case and the blanks around it. Listed:
// those with an amount still to collect.
//
//   AgeingQuery q{.branch = 1, .unit = 3, .first = from, .last = to, .rfc = rfc};
//   for (const AgeingDocument& d : LoadAgeingDocuments(q, AgeingStatements::CutOffPanel()))
//       ...

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <vector>

namespace qv::data {
class Cursor;
} // namespace qv::data

namespace revenue::receivables {

// The cursor names of one reader (each panel and report has its own).
struct AgeingStatements {
    QString object;     // object name given to the cursor layer
    QString documents;  // the documents of the client with their lines
    QString pages;      // the same, only those with a balance (the panels' paged grid)
    QString balances;   // the totals of those with a balance
    static AgeingStatements CutOffPanel();    // WCONSULTA_CXC1
    static AgeingStatements RangePanel();     // WCONSULTA_CXC3
    static AgeingStatements CutOffReport();   // RSALDOVENCIDOCTE1_MOD
    static AgeingStatements RangeReport();    // RSALDOVENCIDOCTE3_MOD
};

struct AgeingQuery {
    short branch = 0;
    short unit = 0;
    qv::Date first;
    qv::Date last;
    QString rfc;
};

struct AgeingDocument {
    short emfc = 0, scfc = 0, alfc = 0, tipcte = 0, tipdoc = 0;
    QString numser, numfact;
    qv::Date fecfact;
    QString folioFiscal;
    int ncliente = 0;
    QString nomcliente;
    short formaPago = 0;
    QString metodoPago;
    short retban = 0, factreten = 0;
    qv::Currency subtotal, discount, ieps, vat;
    qv::Currency retention;       // deducted from the total: 4 % of the subtotal, or the VAT
    qv::Currency total;           // subtotal + VAT + IEPS - retention - discount
    qv::Currency collected;       // FactSaldoAct
    qv::Currency outstanding;     // total - collected
    // The retention the ageing report shows: the 4 % when retban is 1, else 0.
    qv::Currency retentionShown() const;
};

// The client's listed documents, ordered by date and folio.
std::vector<AgeingDocument> LoadAgeingDocuments(const AgeingQuery& query, const AgeingStatements& names);

// The same documents a page at a time, for a panel's grid: one statement,
// kept open while the grid scrolls, that reads only the documents whose
// stored receivables total (FACT.TotalCxc) leaves a balance; each page's
// amounts are worked out from its lines as LoadAgeingDocuments does.
class AgeingPages {
public:
    AgeingPages(const AgeingQuery& query, const AgeingStatements& names);
    ~AgeingPages();
    AgeingPages(const AgeingPages&) = delete;
    AgeingPages& operator=(const AgeingPages&) = delete;
    // Up to `count` further documents; fewer at the end.
    std::vector<AgeingDocument> Next(int count);
    bool AtEnd() const { return !cursor_; }

private:
    void close();
    qv::data::Cursor* cursor_ = nullptr;
};

// What the panels' boxes total over the listed documents, from one aggregate
// statement over their stored receivables totals: the balance of the charges
// (invoices and charge notes) and of the credit notes, as positive amounts.
struct AgeingBalances {
    qv::Currency charges;
    qv::Currency credits;
};
// That statement sent ahead: the server sums while the program fills the
// grid's first page (the session's next use takes the sums first, so any
// later reading still comes after them); Take gives them, zero for no RFC.
class AgeingBalancesAhead {
public:
    AgeingBalancesAhead(const AgeingQuery& query, const AgeingStatements& names);
    ~AgeingBalancesAhead();
    AgeingBalancesAhead(const AgeingBalancesAhead&) = delete;
    AgeingBalancesAhead& operator=(const AgeingBalancesAhead&) = delete;
    AgeingBalances Take();

private:
    qv::data::Cursor* cursor_ = nullptr;
};
// The panel's two readings of the query (its boxes, its first page) planned
// ahead on the server (qv::data::Cursor::PlanAhead).
void PlanAgeingAhead(const AgeingQuery& query, const AgeingStatements& names);

// The ageing column of a document so many days old: 1 (0 to 30 days) ... 12
// (331 to 364), 13 (365 and more); 0 for a document dated after the day,
// which goes in no column.
[[nodiscard]] int AgeingColumn(int days);

// The database server's date (without time), for the days overdue.
qv::Date ServerToday();

} // namespace revenue::receivables
