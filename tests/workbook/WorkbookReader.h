#pragma once
// Reads back a .xlsx package as a spreadsheet program would: the zip's
// central directory, each entry (stored or deflated) checked against its
// CRC-32, then the first sheet's cells with their shared strings and styles.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace zeptest {

struct ReadCell {
    QString type;    // "s" shared string, "n" or "" number
    QString value;   // the text, or the number as written
    bool bold = false;
    bool date = false;   // shown with a date format
};

struct ReadBook {
    QString error;                  // empty when the package was sound
    QMap<QString, QByteArray> parts;
    QMap<QString, ReadCell> cells;  // by reference, "A1"
    int rows = 0;                   // highest row number with a cell
};

ReadBook ReadWorkbook(const QByteArray& package);
ReadBook ReadWorkbookFile(const QString& path);

} // namespace zeptest
