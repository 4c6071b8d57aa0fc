#pragma once
// What the provider debt ageing reports share: the week columns around a
// cut-off date, the sets of amounts a supplier, a group and the whole report
// add up, and the selections of the ageing sheets and of the total debts
// report. The screen reports and their spreadsheet twins draw what these
// compute, so both show the same figures for the same values.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace payables::debt_ageing {

// The amount columns: A to D overdue, E their sum, F to K to fall due, L
// their sum, M delivery-note lines without contra-recibo, N = E + L + M.
enum Column { A, B, C, D, E, F, G, H, I, J, K, L, M, N, kColumns };

// The column of an ageing date: whole weeks of seven days, bounds included,
// without gaps (A up to D-28, B D-27 to D-21, ... F D-6 to D, G D+1 to D+7,
// ... K from D+29). The empty date falls in A.
Column ColumnOf(const qv::Date& ageing, const qv::Date& cutoff);

// The window dates the headings print over B to K: the first day (D-25, ...,
// D+31) and the last day (D-21, ..., D+28; none over K), "dd/mm/yyyy"; empty
// for the columns that carry none.
struct WindowDates {
    std::array<QString, kColumns> first, last;
};
WindowDates WindowDatesOf(const qv::Date& cutoff);

struct Amounts {
    std::array<qv::Currency, kColumns> v{};
    // Adds to one of A-D, F-K or M and keeps E, L and N the sums of their parts.
    void Add(Column column, qv::Currency amount);
    void Add(const Amounts& other);
    const qv::Currency& operator[](Column c) const { return v[c]; }
    bool IsNil() const { return v[N].isZero(); }
};

// The values a sheet receives from the reports panel.
struct SheetArgs {
    short kind = 1;
    qv::Date cutoff;
    QString payment = QStringLiteral("T");
    QString status = QStringLiteral("C");
    QString branchName, unitName;
    short branchFrom = 1, branchTo = 99, unitFrom = 1, unitTo = 9;
    short bank = 99;
};

struct SupplierLine {
    std::int32_t number = 0;
    QString name;
    Amounts amounts;
};

struct SheetTotals {
    Amounts total;
    int count = 0;      // the taken contra-recibos
    QString bankName;   // sheet 06: the bank of the run
};

// One of the sheets 01 to 06: every taken contra-recibo in the column of its
// ageing date, one line per supplier number whose total is not nil (in
// supplier order, handed to `line` as it closes), and the totals.
SheetTotals ComputeSheet(const SheetArgs& args, const std::function<void(const SupplierLine&)>& line);

// The total debts with and without contra-recibo: the groups in order.
enum class Group { Central, Local, Factoring };
struct TotalsArgs {
    qv::Date cutoff;
    QString branchName, unitName;
    short branchFrom = 1, branchTo = 99, unitFrom = 1, unitTo = 9;
};
struct TotalsSink {
    std::function<void(Group)> groupStart;
    std::function<void(Group, const SupplierLine&)> line;     // a supplier whose total is not nil
    std::function<void(Group, const Amounts&)> subtotal;
};
// Answers the general total.
Amounts ComputeTotals(const TotalsArgs& args, const TotalsSink& sink, const QString& object);

QString GroupLabel(Group g);      // "CENTRAL:", "LOCAL:", "FACTORAJE:"
QString SubtotalLabel(Group g);   // "SUBTOTAL CENTRALIZADO", ...

// Amount and supplier-number pictures of every ageing report.
inline const QString kAmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
inline const QString kSupplierPicture = QStringLiteral("###0;-##0");

// The title of a payment identification: "CENTRAL", "LOCAL", "DAZ",
// "CONSOLIDADO", else empty.
QString PaymentTitle(const QString& payment);

} // namespace payables::debt_ageing

namespace qv::data {
class Cursor;
}

namespace payables::debt_ageing {
// The entries of a panel list read from a statement: key and caption
// columns of every row (only the rows of `onlyKey` when it is not -1); the
// statement is then marked closable.
QList<QPair<int, QString>> ListEntries(qv::data::Cursor& c, int keyCol, int captionCol, int onlyKey = -1);
} // namespace payables::debt_ageing
