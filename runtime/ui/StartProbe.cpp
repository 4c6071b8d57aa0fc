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

class FirstScreenPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QVScreen*>(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The window's contents go to the display after the paint, before
            // the event loop takes the next event.
            QTimer::singleShot(0, this, [this] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("zep-start-painted %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void WatchStartPaint()
{
    if (qEnvironmentVariableIsSet("ZEP_START_PROBE"))
        QCoreApplication::instance()->installEventFilter(new FirstScreenPaint(QCoreApplication::instance()));
}

} // namespace qv
