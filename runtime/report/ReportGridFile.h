#pragma once
// The file of a character-grid output. Each text lands on line top / cell
// height at column left / cell width of its page; each page's lines are
// written in order, the texts of a line in column order with blanks between
// them, lines ended by CR LF. Texts are written as given (HTML fragments of
// the spreadsheet outputs included), in the ANSI code page. A text that would
// start inside the one before it is moved right, one blank after it, so that
// nothing is overwritten. Pages of a plain text file are separated by a form
// feed; the HTML format (2) runs its pages on without a separator.

#include <QByteArray>
#include <QString>

namespace qv::report {

class ReportDocument;

QString GridText(const ReportDocument& doc);
QByteArray GridFileBytes(const ReportDocument& doc);

} // namespace qv::report
