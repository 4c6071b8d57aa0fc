#pragma once
// The selection shared by the payments report and its spreadsheet: the
// contra-recibos paid (type 2: paid directly, neither discounted nor paid at
// the bank) or paid or discounted (type 9) within the dates, of the branch,
// unit, supplier, status, scope, resource and flow asked.

#include "payables/validation_reports/PaymentsRequest.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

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

// The heading of a resource in the summaries: "" for a code without one.
QString ResourceName(short code);

} // namespace payables::payments
