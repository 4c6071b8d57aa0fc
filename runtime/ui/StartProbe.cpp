#include "runtime/ui/StartProbe.h"

#include "runtime/ui/QVScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace qv {

namespace {

bool probing()
{
    static const bool on = qEnvironmentVariableIsSet("ZEP_START_PROBE");
    return on;
}

void writeStamp(const char* tag, const char* name)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    if (name)
        std::printf("%s %s %lld\n", tag, name, ns);
    else
        std::printf("%s %lld\n", tag, ns);
    std::fflush(stdout);
}

class FirstScreenPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QVScreen*>(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            writeStamp("zep-start-phase", "login");
            // The window's contents go to the display after the paint, before
            // the event loop takes the next event.
            QTimer::singleShot(0, this, [this] {
                writeStamp("zep-start-painted", nullptr);
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void MarkStartPhase(const char* phase)
{
    if (probing())
        writeStamp("zep-start-phase", phase);
}

void WatchStartPaint()
{
    if (probing())
        QCoreApplication::instance()->installEventFilter(new FirstScreenPaint(QCoreApplication::instance()));
}

} // namespace qv
