/*
 * Runs pdftotext on a file and returns its standard output as text, with a process failure, a
 * timeout or a blank result recorded against the running test.
 */
#include "tests/support/PdfText.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace zeptest {

QString PdfText(const QString& pdf, const QStringList& options)
{
    QProcess p;
    // An output name of "-" sends the text to standard output, where it is read below.
    p.start(QStringLiteral("pdftotext"), QStringList(options) << pdf << QStringLiteral("-"));
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "pdftotext could not be started: " << p.errorString().toStdString();
        return {};
    }
    if (!p.waitForFinished(30000)) {
        // The short wait after the kill lets the process end before p is destroyed.
        p.kill();
        p.waitForFinished(2000);
        ADD_FAILURE() << "pdftotext did not finish within 30 s on " << pdf.toStdString();
        return {};
    }
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
    else if (text.trimmed().isEmpty())
        ADD_FAILURE() << "pdftotext read no text from " << pdf.toStdString();
    return text;
}

} // namespace zeptest
