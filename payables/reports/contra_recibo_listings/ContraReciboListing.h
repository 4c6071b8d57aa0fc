#pragma once
// The six contra-recibo detail listings (universe of debts, paper pending,
// with paper, electronic, published and discounted at Nafin) are one listing:
// what sets them apart (the rows they take, their texts and positions) is a
// table of members. Each runs to the report viewer, grouped by supplier with
// a count and a total per supplier, the general count and total and the
// general total in words.

#include "payables/reports/ContraReciboListings.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace payables::reports {

// One contra-recibo as the listings read it.
struct ListingRow {
    short flow = 0, bank = 0, branch = 0, unit = 0, week = 0;
    QString iden, status, paper, crossing, supplierName;
    qv::Currency net, vat, gross, discount;
    qv::Date paidByBank, nafinDue, published, issued, due, discounted, paid;
    std::int32_t number = 0, supplier = 0;
};

// The payment scope as headings print it: "CENTRAL", "LOCAL", "DAZ",
// "CONSOLIDADO", or "" for any other letter.
QString ListingScopeText(const QString& payment);
// The document name of a listing kind (1 to 6); "" for any other kind.
QString ListingDocumentName(int kind);
// Whether a contra-recibo enters the listing of `kind` (1 to 6).
bool ListingTakes(int kind, const ListingArgs& args, const ListingRow& row);
// The contra-recibos the listing of `kind` prints, in supplier order.
QList<ListingRow> ListingRows(int kind, const ListingArgs& args);
// The general total in words as printed: the amount in words, upper-cased.
QString ListingAmountInWords(const qv::Currency& total);

} // namespace payables::reports
