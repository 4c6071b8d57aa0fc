/*
 * Runs openbox as a child process for the object's lifetime; the constructor blocks until the root
 * window announces a window manager, or leaves the reason in error_.
 */
#include "WindowManager.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <csignal>

#include <sys/types.h>

namespace userpath {

WindowManager::WindowManager() {
    wm_.setProgram(QStringLiteral("openbox"));
    wm_.setArguments({QStringLiteral("--sm-disable")});
    wm_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wm_.start();
    if (!wm_.waitForStarted(5000)) {
        error_ = QStringLiteral("openbox did not start (scripts/setup installs it): ") + wm_.errorString();
        return;
    }
    // running once it has claimed the display's window manager selection
    for (const QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(50)) {
        // The deadline is checked only between probes, so a hanging xprop can stretch the wait to
        // about 15 seconds.
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id")) return;
    }
    error_ = QStringLiteral("openbox did not take the display");
}

void WindowManager::Pause() {
    // processId() is 0 when openbox is not running, and kill() with 0 would stop the test's own
    // process group.
    if (wm_.processId() > 0) ::kill(pid_t(wm_.processId()), SIGSTOP);
}

void WindowManager::Resume() {
    if (wm_.processId() > 0) ::kill(pid_t(wm_.processId()), SIGCONT);
}

WindowManager::~WindowManager() {
    // A stopped process acts on SIGTERM only once continued; left paused, it would use up the 5
    // seconds and be killed.
    Resume();
    wm_.terminate();
    if (!wm_.waitForFinished(5000)) wm_.kill();
    wm_.waitForFinished(5000);
}

} // namespace userpath
