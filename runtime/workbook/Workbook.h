#pragma once
// A workbook of one sheet, filled cell by cell and written as an Office Open
// XML spreadsheet package (.xlsx) through libxlsxwriter: texts in the
// shared-string table (blanks at either end kept), numbers as numbers, dates
// as day serials shown "dd/mm/yyyy", and a bold style for title cells.
//
//   qv::workbook::Workbook book;
//   book.SetText(1, 1, "Serie");  book.SetHeader(1, 1);
//   book.SetNumber(2, 1, 12.5);   book.SetDate(2, 2, QDate(2026, 11, 20));
//   QString error;
//   if (!book.Save(path, &error)) ...
//
// Rows and columns count from 1. Writing a cell again replaces its value and
// keeps its emphasis. Save writes the whole file or nothing: the package is
// written to a temporary file in the target's folder and renamed over the
// target only when it was written completely.

#include <QByteArray>
#include <QDate>
#include <QString>

#include <map>
#include <utility>

namespace qv::workbook {

// "A", "B", ... "Z", "AA" ... for column 1, 2, ...
QString ColumnName(int column);

class Workbook {
public:
    explicit Workbook(QString sheetName = QStringLiteral("Hoja1"));

    // An empty text leaves the cell empty.
    void SetText(int row, int column, const QString& text);
    void SetNumber(int row, int column, double value);
    // An invalid date, or one before 1900-01-01 (the empty date among them),
    // leaves the cell empty.
    void SetDate(int row, int column, const QDate& date);
    // The title emphasis (bold) on that cell.
    void SetHeader(int row, int column);
    // Forgets every cell.
    void Clear();

    int RowCount() const;

    // The package's bytes; empty when it could not be made (*error says why).
    QByteArray Package(QString* error = nullptr) const;
    // Writes the package to the path, replacing a file there only once the
    // new one is complete. On failure, false and the reason in *error.
    bool Save(const QString& path, QString* error = nullptr) const;

private:
    enum class Kind { Empty, Text, Number, Date };
    struct Cell {
        Kind kind = Kind::Empty;
        QString text;
        double number = 0;
        bool header = false;
    };
    Cell& cell(int row, int column);
    // Writes the package to that file (created or overwritten).
    bool writeFile(const QString& file, QString* error) const;

    QString sheetName_;
    std::map<std::pair<int, int>, Cell> cells_;
};

} // namespace qv::workbook
