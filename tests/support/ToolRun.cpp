/*
 * Runs the tool as a child process with a time limit and gathers its result, with a helper to
 * quote names.
 */
#include "tests/support/ToolRun.h"

#include "tests/support/BuildPaths.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace zeptest {

ToolRun RunZepdb(const QStringList& args, int limitMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(BuildFile(QStringLiteral("db/zepdb")), args);
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        // Waits for the killed process to be gone before its status is read.
        p.waitForFinished();
        ADD_FAILURE() << "zepdb did not end in time";
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Inner quotes are doubled: a"b gives "a""b".
QString QuotedName(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

} // namespace zeptest
