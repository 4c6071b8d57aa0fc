#pragma once
// The collections workbook loaded into ZEP.PASECFDIPAGO: the first sheet of a
// chosen .xls or .xlsx, one line per row with the line's identifier, the
// invoice's series and its number in the first three columns (a first row
// whose number cell holds no digit is a title row; empty rows are skipped; a
// number written as a number, e.g. 202, is the folio "00000202").
//
// The lines replace the table's content as one unit of work: every row is
// checked first, and a bad row (identifier, series or number missing or too
// long, a number that is not digits, an identifier already used) is named
// and nothing is loaded. While the rows are written the progress callback is
// told how far it is; when it answers false the load is cancelled and
// nothing is written.

#include <QString>
#include <functional>

class QWidget;

namespace revenue::collected {

enum class Loaded {
    Done,          // the table holds the workbook's lines
    Unreadable,    // the file could not be read: nothing written
    BadRow,        // a row is not valid: nothing written
    Empty,         // no line in the workbook: nothing written
    Cancelled,     // the user cancelled: nothing written
    NotSaved,      // the database refused a write or the commit: nothing written
};

struct LoadResult {
    int lines = 0;        // lines loaded
    int row = 0;          // the sheet row (from 1) that stopped the load
    QString reason;       // why it stopped
};

// progress(done, total): true to go on.
Loaded LoadWorkbook(const QString& path, LoadResult& result,
                    const std::function<bool(int done, int total)>& progress = {});

// "Carga Excel": asks for the workbook, loads it with a progress window the
// user may cancel, and tells the outcome.
void ChooseAndLoadWorkbook(QWidget* parent);

} // namespace revenue::collected
