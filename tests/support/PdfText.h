#pragma once
// The text of a PDF written by a test, read back with pdftotext.

#include <QString>
#include <QStringList>

namespace zeptest {

// The converter's output for the file, with the given options ("-layout",
// "-bbox"). A converter that does not finish, fails or writes nothing fails the
// calling test, so a check on the text never passes on an empty reading.
QString PdfText(const QString& pdf, const QStringList& options = {});

} // namespace zeptest
