#pragma once
// The database tool as the tests run it: the build's zepdb with the
// arguments given, its standard output and errors together, and how it
// ended; a run over its limit is killed and fails the test.

#include <QString>
#include <QStringList>

namespace zeptest {

struct ToolRun {
    int exitCode = -1;   // -1 when it did not end by itself
    QString out;
};

ToolRun RunZepdb(const QStringList& args, int limitMs = 100000);

// A name as the server's statements write it between double quotes.
QString QuotedName(const QString& name);

} // namespace zeptest
