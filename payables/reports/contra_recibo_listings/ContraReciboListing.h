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

namespace qv::data {
class Cursor;
}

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
// The conditions on ZEP.CORE1 (as T1) of the contra-recibos that a listing
// or a debt sheet of a kind takes, for its statement beside the branch and
// unit ranges: what each kind, payment scope and bank choice keeps, so that
// the statement reads only the rows it prints.
struct CoreSelection {
    struct Value {
        enum Kind { Text, Whole, DateTime } kind = Text;
        QString text;
        std::int32_t number = 0;
        qv::Date date;   // a DateTime value given as a date (without text)
    };
    QString conditions;   // " AND ..." over T1
    QString tag;          // tells the statements of different conditions apart
    QList<Value> values;  // the conditions' parameters, in their order
    bool none = false;    // the choices take no contra-recibo: nothing to ask

    // Binds the values from parameter `first` on.
    void Bind(qv::data::Cursor& c, int first) const;
};
// The contra-recibos the listing of `kind` (1 to 6) takes.
CoreSelection ListingSelection(int kind, const ListingArgs& args);
// The contra-recibos the debt sheet of `kind` (1 to 6) takes, for a payment
// scope and a bank (sheet 6).
CoreSelection SheetSelection(int kind, const QString& payment, short bank);
// The contra-recibos the listing of `kind` prints, in supplier order.
QList<ListingRow> ListingRows(int kind, const ListingArgs& args);
// The general total in words as printed: the amount in words, upper-cased.
QString ListingAmountInWords(const qv::Currency& total);

} // namespace payables::reports
