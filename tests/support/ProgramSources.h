#pragma once
// The sources of the four programs and what they share (the folders a class
// test over the code lists its members from), each file with its lines.

#include <QList>
#include <QRegularExpression>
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

// A class of the programs' code that goes through one place: how many lines
// go `through` it, and each line doing it by itself (`own`), "file:line
// text", outside the files of the place itself.
struct OnePlace {
    int through = 0;
    QStringList outside;
};
OnePlace ThroughOnePlace(const QRegularExpression& own, const QRegularExpression& through,
                         const QStringList& placeFiles);

} // namespace zeptest
