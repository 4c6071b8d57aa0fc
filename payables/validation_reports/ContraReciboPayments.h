#pragma once
// The selection shared by the payments report and its spreadsheet: the
// contra-recibos paid (type 2: paid directly, neither discounted nor paid at
// the bank) or paid or discounted (type 9) within the dates, of the branch,
// unit, supplier, status, scope, resource and flow asked.

#include "payables/validation_reports/PaymentsRequest.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace payables::payments {

// Gross, IEPS, VAT, adjustment, its VAT, rounding, bonus, its VAT, net.
using Sums = std::array<qv::Currency, 9>;
void Add(Sums& to, const Sums& row);

struct PaymentRow {
    short flow = 0, resource = 0, branch = 0, unit = 0, year = 0, period = 0, bank = 0;
    QString scope, status, provider, unitName, account;
    std::int32_t provnum = 0, number = 0, direct = 0, discounted = 0, factoring = 0;
    double nafin = 0;
    qv::Date issued, due, published, discountedOn, paid, paidAtBank;
    Sums amounts{};
    qv::Currency paidAmount;
};

// The detail (joined with the unit and the supplier, by supplier and unit;
// its cursor name `cursor`) or the summary (joined with the unit only, by
// resource and unit). `each` gets every row in order.
void ForEachPayment(const PaymentsRequest& r, bool summary, const QString& cursor, const QString& object,
                    const std::function<void(const PaymentRow&)>& each);

// The selection of the payments to financial institutions (report type 4):
// paid at the bank within the dates, of the bank asked (99 every one), of
// some resource (9) or the one asked, of the DAZ flow ("P") or of the others.
void ForEachInstitutionPayment(const PaymentsRequest& r, bool summary, const QString& cursor, const QString& object,
                               const std::function<void(const PaymentRow&)>& each);

// The order numbers of a contra-recibo's delivery-note lines of supplier
// class 1, "A1 -A2 - ": each added after trimming the text so far.
QString OrderNumbers(const PaymentRow& row, const QString& cursor, const QString& object);

// A cell of the payment spreadsheets: its text (escaped where it comes from
// the database), its width in characters, right-aligned when a number.
struct SheetCell {
    QString text;
    int width = 0;
    bool number = false;
};
// The 29 cells of a contra-recibo's row, `orders` its order numbers.
QList<SheetCell> DetailCells(const PaymentRow& row, const QString& orders);
// A supplier's (`grand` false) or the grand total row: the title, the count
// under "F/VENTO." and the nine sums, then empty cells up to `cells`.
QList<SheetCell> TotalCells(const QString& title, int count, const Sums& sums, bool grand, int cells);
// A row of the summary: two cells, then the nine sums.
QList<SheetCell> SummaryCells(const SheetCell& first, const SheetCell& second, const Sums& sums);

// The heading of a resource in the summaries: "" for a code without one.
QString ResourceName(short code);

// The summary by resource and unit over the rows of a summary selection (by
// resource, branch and unit): `title` at the first row and at each change of
// resource, `unitLine` (number, name, sums) at each change of unit or of
// resource, so that a unit under two resources gets a line under each, and
// once more after the last row (unit 0, no name, zero sums when none).
// Answers the overall sums.
Sums WalkSummary(const std::function<void(const std::function<void(const PaymentRow&)>&)>& rows,
                 const std::function<void(short resource)>& title,
                 const std::function<void(short unit, const QString& name, const Sums& sums)>& unitLine);

} // namespace payables::payments
