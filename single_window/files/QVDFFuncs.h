#pragma once
// The delimited files as plain functions over two instances that live for the
// whole program, one for writing and one for reading, so that a procedure can
// read one file while it writes another. Each answers the result code of the
// QVDF call it forwards to.
//
//     QVDFFuncs::DFWOpen(path, "|", "", 0, "");
//     QVDFFuncs::DFWPutText(value, value.size());   // one per field
//     QVDFFuncs::DFWNext();                         // one per record
//     QVDFFuncs::DFWClose();

#include <QDate>
#include <QString>

namespace single_window {
class QVDF;
}

namespace QVDFFuncs {

single_window::QVDF& Writer();
single_window::QVDF& Reader();

[[nodiscard]] short DFWOpen(const QString& fileName, const QString& separator, const QString& stringDelimiter, int append,
              const QString& encoding);
[[nodiscard]] short DFWPutText(const QString& text, int length = -1);
[[nodiscard]] short DFWPutNumber(double value, int scale);
[[nodiscard]] short DFWPutDate(const QDate& date, const QString& formatCode, const QString& separator);
[[nodiscard]] short DFWNext();
[[nodiscard]] short DFWClose();

[[nodiscard]] short DFROpen(const QString& fileName, int lineLength, const QString& separator, const QString& stringDelimiter);
[[nodiscard]] short DFRNext();
[[nodiscard]] short DFRGetText(QString& text, int size);
// value keeps its previous value when the read fails.
[[nodiscard]] short DFRGetNumber(double& value);
[[nodiscard]] short DFRGetDate(QDate& date, const QString& formatCode, const QString& separator);
[[nodiscard]] short DFRClose();

} // namespace QVDFFuncs
