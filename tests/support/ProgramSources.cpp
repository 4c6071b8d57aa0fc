/*
 * Reads the programs' source files into lines and scans them with regular expressions.
 * ThroughOnePlace reads the tree anew at each call, takes the comment off each line with CodeOf
 * and tests what is left against both patterns.
 */
#include "tests/support/ProgramSources.h"

#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace zeptest {

QList<SourceText> ProgramSources() {
    const QDir root(SourceFile(QStringLiteral(".")));
    QList<SourceText> out;
    for (const char* folder : {"revenue", "payables", "single_window", "treasury", "common", "security", "runtime", "apps"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            // Blank lines are kept, so index i is line i + 1 of the file.
            out << SourceText{root.relativeFilePath(path), QString::fromUtf8(f.readAll()).split(u'\n')};
        }
    }
    return out;
}

// Keeps what stands before the first "//": "a; // b" gives "a; ", and a line without one comes
// back whole.
QString CodeOf(const QString& line) { return line.section(QStringLiteral("//"), 0, 0); }

OnePlace ThroughOnePlace(const QRegularExpression& own, const QRegularExpression& through,
                         const QStringList& placeFiles) {
    OnePlace out;
    for (const SourceText& source : ProgramSources()) {
        if (placeFiles.contains(source.file)) continue;
        for (int i = 0; i < source.lines.size(); ++i) {
            const QString code = CodeOf(source.lines[i]);
            // Lines are counted, not matches, and a line matching both patterns is counted here
            // and listed below too.
            if (code.contains(through)) ++out.through;
            if (code.contains(own))
                out.outside << QStringLiteral("  %1:%2  %3").arg(source.file).arg(i + 1).arg(source.lines[i].trimmed());
        }
    }
    return out;
}

} // namespace zeptest
