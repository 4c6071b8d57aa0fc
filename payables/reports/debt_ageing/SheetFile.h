#pragma once
// The spreadsheet files of the ageing reports: every spreadsheet row is an
// HTML table of its own, one cell a text line, written through the report
// engine's text-file output (line height 17, 8 units a character column).

#include "payables/reports/debt_ageing/DebtAgeing.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace qv::report {
class ReportRun;
}

namespace payables::debt_ageing {

struct Cell {
    QString text;
    int right = 0;   // right edge of a right-aligned value (0: left-aligned)
};

// One row: "<TABLE border = 1>", a "<TD>" line per cell with its text
// (escaped, so that a name holding "<" or "&" stays text), "</TABLE>".
void TableRow(qv::report::ReportRun& run, const QList<Cell>& cells);

// The amount cells of columns, right-aligned at column 24.
QList<Cell> AmountCells(const Amounts& a, const QList<Column>& columns);

// Writes a report file named `name` in the output folder through `write`
// (answering whether it was written), then tells the user where it is and
// opens it. A file the user keeps, or one not written, is not announced or
// opened (the report engine's message says why).
bool SaveAndOpen(const QString& name, QWidget* owner, const std::function<bool(const QString& path)>& write);

// Opens the file for writing; false when the engine refuses it.
bool OpenSheetFile(qv::report::ReportRun& run, const QString& path);

} // namespace payables::debt_ageing
