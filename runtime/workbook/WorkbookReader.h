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
#include <QtGlobal>
#include <QString>
#include <QStringList>

namespace qv::workbook {

// What a workbook may hold; a file past any of these is refused whole, with a
// message naming the file and, where there is one, the cell.
inline constexpr int MaxRows = 1048576;             // rows 1 .. 1048576
inline constexpr int MaxColumns = 16384;            // columns A .. XFD
// Positions of the rows read, counting the empty ones before a filled cell.
inline constexpr int MaxCells = 4000000;
inline constexpr int MaxSharedStrings = 1000000;
// The parts of an .xlsx together unpack to at most this many times the
// file's size, never less than the first figure nor more than the second.
inline constexpr qint64 UnpackedPerPackedByte = 100;
inline constexpr qint64 MinUnpackedBytes = 16ll * 1024 * 1024;
inline constexpr qint64 MaxUnpackedBytes = 128ll * 1024 * 1024;
// An .xls is decoded by a child process (the program "zepxls" beside the
// programs) limited to 1 GB of memory, and given this many seconds.
inline constexpr int XlsSeconds = 30;

// Reads the first sheet into rows; false with the reason in *error (which
// names the file) when it cannot be read or is past the limits above.
bool ReadFirstSheet(const QString& path, QList<QStringList>& rows, QString* error = nullptr);

// The text a number cell is read as.
QString NumberText(double value);

// A date cell's day serial (days since 1899-12-30, the time as a fraction,
// 1900-03-01 being 61): from the serial an .xlsx gives as the cell's number,
// or from the "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" an .xls gives. False for
// an empty cell, a text that is neither, or a serial outside 1 .. 2958465
// (9999-12-31).
bool CellDaySerial(const QString& cell, double* serial);

} // namespace qv::workbook
