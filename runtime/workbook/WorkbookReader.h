#pragma once
// Reads the first sheet of a spreadsheet file as rows of cell texts: an Excel
// 97-2003 workbook (.xls) or an Office Open XML workbook (.xlsx), chosen by
// the file's extension.
//
//   QList<QStringList> rows;
//   QString error;
//   if (!qv::workbook::ReadFirstSheet(path, rows, &error)) ... tell the user why
//
// Rows and cells keep their places: an empty row is an empty list, an empty
// cell before a filled one an empty text. Texts come as written (shared and
// inline strings alike); numbers as plain decimal text without exponent or
// trailing zeros (202 gives "202", 12.5 gives "12.5"); booleans as "1" / "0";
// dates of an .xls as "yyyy-mm-dd" (an .xlsx gives its day serial number).

#include <QList>
#include <QString>
#include <QStringList>

namespace qv::workbook {

bool ReadFirstSheet(const QString& path, QList<QStringList>& rows, QString* error = nullptr);

// The text a number cell is read as.
QString NumberText(double value);

} // namespace qv::workbook
