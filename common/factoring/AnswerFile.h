#pragma once
// The answer files of the factoring platform, read whole before anything is
// applied: a pipe text (.txt) or a workbook (.xlsx, .xls) of the same
// columns.
//
// Pipe text: a line ends at CR LF or at a CR alone (a LF alone does not end
// it); field n is the text between the (n-1)-th and the n-th "|", taken as it
// stands; text after the last "|" belongs to no field. Every line is a
// record; an empty line is passed over. Workbook: the first sheet, from row 2
// up to the first row whose column 1 is blank; cell n is field n.
//
//   AnswerFile file;
//   if (!ReadAnswerFile(path, {.fields = 15, .dates = {2, 8}, ...}, file, &error)) ... error names the file and line
//   for (const AnswerRecord& r : file.records) { r.Text(6); r.Whole(4); r.Amount(10); r.DateOf(2); }
//
// A file is refused whole, with the file and the line (or row) named, when a
// text line lacks one of the fields the caller needs, when a date field holds
// a text that is no date, or when a number is beyond its type (a whole number
// beyond 32 bits, an identifier beyond 15 digits, an amount beyond 12 digits).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qv::factoring {

// What the caller reads of each record; the fields are numbered from 1.
struct AnswerLayout {
    int fields = 0;               // a text line must close at least this many fields
    // A text line closing fewer fields than this is no document: kept as a
    // passed-over record, unchecked (0: every line is a document).
    int documentFrom = 0;
    QList<int> dates;             // "dd/mm/yy" (four-digit years too); in a workbook also a date cell
    QList<int> wholes;            // whole numbers of 32 bits
    QList<int> identifiers;       // whole numbers of up to 15 digits
    QList<int> amounts;           // amounts of up to 12 digits, four decimals kept
};

struct AnswerRecord {
    int line = 0;                 // the line of the text, the row of the sheet
    QStringList fields;
    bool fromWorkbook = false;
    bool passedOver = false;      // fewer fields than the layout's documentFrom

    QString Text(int n) const { return n >= 1 && n <= fields.size() ? fields.at(n - 1) : QString(); }
    // Whole numbers are the leading number rounded to the nearest integer.
    qint64 Whole(int n) const;
    qv::Currency Amount(int n) const;
    // The empty date for a blank field; the time is dropped.
    qv::Date DateOf(int n) const;
};

struct AnswerFile {
    QString name;                 // the file's name without its folder
    QList<AnswerRecord> records;
};

// False, with the reason in *error, when the file cannot be read or is
// refused; file then holds nothing. A file that is missing or cannot be
// opened is told as the import's own "El sistema NO valido la información
// del archivo..." with the file named below it.
[[nodiscard]] bool ReadAnswerFile(const QString& path, const AnswerLayout& layout, AnswerFile& file, QString* error);

// Splits a text into lines at CR LF or CR.
QStringList AnswerLines(const QString& text);
// The fields of one line: each closed by "|".
QStringList AnswerFields(const QString& line);

} // namespace qv::factoring
