#include "runtime/ui/StartProbe.h"

#include "runtime/ui/QVScreen.h"
#include "runtime/ui/StartStamp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace qv {

namespace {

bool probing()
{
    static const bool on = qEnvironmentVariableIsSet("ZEP_START_PROBE");
    return on;
}

class FirstScreenPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QVScreen*>(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            WriteStartStamp("zep-start-phase", "login");
            // The window's contents go to the display after the paint, before
            // the event loop takes the next event.
            QTimer::singleShot(0, this, [this] {
                WriteStartStamp("zep-start-painted", nullptr);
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
        WriteStartStamp("zep-start-phase", phase);
}

void WatchStartPaint()
{
    if (probing())
        QCoreApplication::instance()->installEventFilter(new FirstScreenPaint(QCoreApplication::instance()));
}

} // namespace qv
