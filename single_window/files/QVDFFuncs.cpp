/*
 * Forwards delimited-file calls to one of two shared QVDF objects and returns their result codes
 * unchanged. The open file, the separator and the record under way live in those objects, so
 * callers share them: a procedure must finish its open, fields, next and close sequence before
 * another uses the same side.
 */
#include "single_window/files/QVDFFuncs.h"

#include "single_window/files/QVDF.h"

namespace QVDFFuncs {

single_window::QVDF& Writer()
{
    // Built on the first call and kept until the program ends, so a file opened in one call is
    // still open in the next.
    static single_window::QVDF writer;
    return writer;
}

single_window::QVDF& Reader()
{
    static single_window::QVDF reader;
    return reader;
}

short DFWOpen(const QString& fileName, const QString& separator, const QString& stringDelimiter, int append,
              const QString& encoding)
{
    return Writer().CQVDFWOpen(fileName, separator, stringDelimiter, append, encoding);
}
short DFWPutText(const QString& text, int length) { return Writer().CQVDFWPutText(text, length); }
// The scale must fit a short, since the cast keeps just the low 16 bits: 65538 would arrive as 2.
short DFWPutNumber(double value, int scale) { return Writer().CQVDFWPutNumber(value, short(scale)); }
short DFWPutDate(const QDate& date, const QString& formatCode, const QString& separator)
{
    return Writer().CQVDFWPutDate(date, formatCode, separator);
}
short DFWNext() { return Writer().CQVDFWNext(); }
short DFWClose() { return Writer().CQVDFWClose(); }

short DFROpen(const QString& fileName, int lineLength, const QString& separator, const QString& stringDelimiter)
{
    return Reader().CQVDFROpen(fileName, lineLength, separator, stringDelimiter);
}
short DFRNext() { return Reader().CQVDFRNext(); }
short DFRGetText(QString& text, int size) { return Reader().CQVDFRGetText(text, size); }
short DFRGetNumber(double& value) { return Reader().CQVDFRGetNumber(value); }
short DFRGetDate(QDate& date, const QString& formatCode, const QString& separator)
{
    return Reader().CQVDFRGetDate(date, formatCode, separator);
}
short DFRClose() { return Reader().CQVDFRClose(); }

} // namespace QVDFFuncs
