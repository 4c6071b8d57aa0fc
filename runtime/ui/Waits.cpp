/*
 * Waits in a nested event loop for an outside program or a pause in milliseconds, and by blocking
 * the thread for whole seconds. RunAndWait does the work for ShellWait, which turns its -1 into a
 * raised error and drops any exit code.
 */
#include "runtime/ui/Waits.h"

#include "runtime/core/Error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <QTimer>

namespace qv {
namespace {
// A count rather than a flag: events handled during one wait can start another inside it.
int g_waiting = 0;
}

int OutsideProgramsWaiting() { return g_waiting; }

int RunAndWait(const QString& program, const QStringList& arguments) {
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(arguments);
    proc.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    bool failed = false;
    QObject::connect(&proc, &QProcess::finished, &loop, &QEventLoop::quit);
    // finished is not emitted for a program that never started, so this handler has to end the
    // loop.
    QObject::connect(&proc, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) { failed = true; loop.quit(); }
    });
    ++g_waiting;
    proc.start();
    // A failure inside start() comes before the loop runs, when quit() has no effect; entering the
    // loop then would wait forever.
    if (!failed && proc.state() != QProcess::NotRunning) loop.exec();
    else if (!failed && proc.state() == QProcess::NotRunning && proc.error() == QProcess::FailedToStart)
        failed = true;
    --g_waiting;
    if (failed) return -1;
    return proc.exitCode();
}
} // namespace qv

namespace qv_stdfu_mod {

int ShellWait(const QString& program, const QString& parameters) {
    const QStringList args = QProcess::splitCommand(parameters);
    if (qv::RunAndWait(program.trimmed(), args) == -1)
        qv::RaiseError(53, QStringLiteral("File not found: ") + program.trimmed());
    return 0;
}

void SleepMs(int ms) {
    if (ms <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Key presses and clicks stay queued until the timer has ended the loop.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace qv_stdfu_mod

namespace qv_sysfn_mod {
int Sleep(int seconds) {
    if (seconds < 0 || seconds > 32768) return 1;
    QThread::sleep(static_cast<unsigned long>(seconds));
    return 0;
}
} // namespace qv_sysfn_mod
