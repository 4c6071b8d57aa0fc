#pragma once
// What the concentration reports share: the two dates asked in their prompt
// and the page-header stamp; and what the two "Resúmen de Concentración de
// Fondos" (of one unit, of head office's ranges) share: their run on the
// viewer, the names of a branch and unit, the band naming them, and the
// concept and total lines (the page headings are each report's own).

#include "runtime/core/Date.h"

#include <QString>

namespace qv {
class Currency;
}

namespace qv::data {
class Cursor;
}

namespace qv::report {
class ReportRun;
}

namespace treasury::concentration {

// Asks the first and last date under the caption, with the labels given;
// false when the user cancels. Blank or impossible text gives the empty date.
bool AskDates(const QString& caption, const QString& firstLabel, const QString& lastLabel, qv::Date& first,
              qv::Date& last);
// A date as "dd/mm/yyyy" ("" for the empty date).
QString DayText(const qv::Date& d);

namespace summary {

inline const QString kTitle = QStringLiteral("Resúmen de Concentración de Fondos");

// Opens the run (portrait letter) on the viewer; false when refused: nothing to draw.
bool Open(qv::report::ReportRun& run);
// The first row's text column of a statement with its parameters set ("" when none).
QString FirstText(qv::data::Cursor& c, int column);
// The branch's and the unit's names in capitals ("" when not found), through
// the module's statements of those names.
QString BranchName(const QString& cursor, const QString& object, short branch);
QString UnitName(const QString& cursor, const QString& object, short branch, short unit);
// The band of "Sucursal" and "U. Operativa" with their names; the unit's
// caption and name start at the columns given.
void UnitBand(qv::report::ReportRun& run, const QString& branchName, const QString& unitName, int unitCaptionLeft,
              int unitNameLeft);
// A concept's line: its number, description and amount.
void ConceptLine(qv::report::ReportRun& run, short conceptNo, const QString& description, const qv::Currency& amount);
// The "Total" line; the amount starts at the column given.
void TotalLine(qv::report::ReportRun& run, const qv::Currency& amount, int amountLeft);

} // namespace summary

} // namespace treasury::concentration
