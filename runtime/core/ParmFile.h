#pragma once
// The parameter file through which programs hand values to each other and back
// (start values, values passed to outside programs), and the command-line form
// of the same values.
//
// File format (ANSI code page, CR LF after each line, one value per line):
//   number   12   -3   1234.5 (point decimals whatever the machine's settings)
//   text     "text"  (a double quote inside is written as @\qt)
//   date     #2024-01-31#
//   Boolean  #TRUE#  #FALSE#
// Reading takes one field at a time: a field ends at a comma or at the end of a
// line; a quoted field keeps commas and blanks and loses its quotes; blanks
// around an unquoted field are dropped.

#include <QList>
#include <QString>

#include <variant>
#include <vector>

namespace qv {
class Currency;
class Date;
}

namespace qv_stdfu_mod {

// A reference to one variable that ParmFile reads into or writes from: a
// scalar, a one-dimensional array (QList<T>) or a two-dimensional array
// (QList<QList<T>>, outer index first; every inner list the same length).
// The referenced variables must outlive the ParmFile call and must not be
// resized while the reference exists.
class ParmRef {
public:
    using Slot = std::variant<QString*, short*, int*, long*, long long*, double*, bool*,
                              qv::Currency*, qv::Date*>;

    ParmRef(QString& v) : slots_{Slot(&v)} {}
    ParmRef(short& v) : slots_{Slot(&v)} {}
    ParmRef(int& v) : slots_{Slot(&v)} {}
    ParmRef(long& v) : slots_{Slot(&v)} {}
    ParmRef(long long& v) : slots_{Slot(&v)} {}
    ParmRef(double& v) : slots_{Slot(&v)} {}
    ParmRef(bool& v) : slots_{Slot(&v)} {}
    ParmRef(qv::Currency& v) : slots_{Slot(&v)} {}
    ParmRef(qv::Date& v) : slots_{Slot(&v)} {}

    // One-dimensional array: elements in index order.
    template <typename T>
    ParmRef(QList<T>& a) {
        slots_.reserve(a.size());
        for (qsizetype i = 0; i < a.size(); ++i) slots_.push_back(Slot(&a[i]));
    }

    // Two-dimensional array a[i][j]: the elements in the array's storage
    // order, the first index varying fastest, for both writing and reading,
    // so that what is written reads back into the same places.
    template <typename T>
    ParmRef(QList<QList<T>>& a) {
        const qsizetype rows = a.size();
        const qsizetype cols = rows ? a[0].size() : 0;
        slots_.reserve(rows * cols);
        for (qsizetype j = 0; j < cols; ++j)
            for (qsizetype i = 0; i < rows; ++i)
                if (j < a[i].size()) slots_.push_back(Slot(&a[i][j]));
    }

    const std::vector<Slot>& items() const { return slots_; }

private:
    std::vector<Slot> slots_;
};

enum : short { ParmWrite = 0, ParmRead = 1 };

// Reads (mode 1) or writes (mode 0) the values.
//
// Write: unless createFlag is -1, nothing is written when path is "" or names
// no existing file. With createFlag -1 and path "", a new temporary file name
// is taken and returned in path.
//
// Read: when path names an existing file (see ParmFilePath), the values are
// read from it (and the file is deleted afterwards when deleteFlag is not 0);
// otherwise path is taken as a command-line text of blank-separated values
// (see NextToken). A missing field or one that does not convert ends the
// reading there: values read so far keep their new contents, the rest keep
// their old ones. No message is shown.
void ParmFile(QString& path, short mode, short deleteFlag, short createFlag,
              const QList<ParmRef>& values);

// The file a parameter-file path names: the path itself when a file matches
// it, or, for a path the command line wrote between double quotes (because it
// holds blanks), the path without them; "" when no file matches.
QString ParmFilePath(const QString& path);

// Rewrites the file with the field at index (from 0, counted as the reading
// counts them) as an empty text, every other field as it was written (one per
// line). For a secret read from the file: it is blanked whether or not the
// reading got that far. False when the file holds no such field or it is
// empty already.
bool BlankParmField(const QString& path, int index);

// Takes the next value off a command-line text. A value in double quotes may
// contain blanks; inside it a doubled double quote stands for one. The text
// becomes the rest, trimmed, with one blank appended. Without a blank (or a
// closing quote) the value is "" and the text is left as it is.
QString NextToken(QString& text);

// The name (without its folder) of the first file that matches the path, whose
// last part may hold the wildcards * and ?; "" when nothing matches.
QString FindFile(const QString& path);

// Every double quote as "@\qt", and back.
QString EncodeQuotes(const QString& value);
QString DecodeQuotes(const QString& value);

} // namespace qv_stdfu_mod
