#pragma once
// The collections panels' lists written to a workbook: one title row in bold
// and one row per listed document, in the list's order, marked or not.
//
// Three layouts: the collections control list (25 columns, amounts as
// 20-character texts), the follow-up list (21 columns, review and
// cancellation data) and the query list (25 columns, collection data and
// status), the last two with amounts as numbers.

#include "runtime/core/Currency.h"
#include "runtime/screens/GridStore.h"

#include <QList>
#include <QString>

namespace qv::workbook {
class Workbook;
}

namespace revenue::collections {

enum class ExportLayout { Collections, FollowUp, Query };

// The amount rounded to two decimals, right-aligned in 20 characters.
QString AmountText20(const qv::Currency& amount);
// The collection reference as a whole number without blanks ("0" for none).
QString ReferenceText(const qv::Currency& reference);

// Fills the workbook (emptied first) with the titles and the rows.
void FillWorkbook(qv::workbook::Workbook& book, ExportLayout layout, const qv::screens::GridStore& store,
                  const QList<qv::screens::Bookmark>& rows);

// The file name the save dialog gave, made a workbook's: ".xlsx" added when
// it has no extension. Empty (blanks only) stays empty: cancelled.
QString WorkbookPath(const QString& chosen);

} // namespace revenue::collections
