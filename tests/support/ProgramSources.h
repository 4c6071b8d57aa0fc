#pragma once
// The sources of the four programs and what they share (the folders a class
// test over the code lists its members from), each file with its lines.

#include <QList>
#include <QString>
#include <QStringList>

namespace zeptest {

struct SourceText {
    QString file;        // relative to the source tree ("runtime/ui/Dialogs.cpp")
    QStringList lines;
};

// Every .cpp and .h of revenue, payables, single_window, treasury, common,
// security, runtime and apps; empty when the source tree is not found.
QList<SourceText> ProgramSources();

// The code of a line, without its comment.
QString CodeOf(const QString& line);

} // namespace zeptest
