#include "runtime/ui/StartProbe.h"

#include "runtime/ui/QVScreen.h"
#include "runtime/ui/StartStamp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace qv {

namespace {

bool probing()
{
    static const bool on = qEnvironmentVariableIsSet("ZEP_START_PROBE");
    return on;
}

// Watches the application's events for the next screen's paint while it has
// something to do then: the probe's marks, the work waiting for it.
class FirstScreenPaint : public QObject {
public:
    using QObject::QObject;

    void probe()
    {
        probe_ = true;
        arm();
    }

    void add(QObject* context, std::function<void()> work)
    {
        works_.emplace_back(context, std::move(work));
        arm();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QVScreen*>(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            armed_ = false;
            const bool probed = std::exchange(probe_, false);
            if (probed)
                WriteStartStamp("zep-start-phase", "login");
            // The window's contents go to the display after the paint, before
            // the event loop takes the next event.
            QTimer::singleShot(0, this, [probed, works = std::exchange(works_, {})] {
                if (probed)
                    WriteStartStamp("zep-start-painted", nullptr);
                for (const auto& [context, work] : works)
                    if (context)
                        work();
            });
        }
        return false;
    }

private:
    void arm()
    {
        if (std::exchange(armed_, true))
            return;
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool probe_ = false;
    bool armed_ = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> works_;
};

FirstScreenPaint* watcher()
{
    static QPointer<FirstScreenPaint> w;
    if (!w)
        w = new FirstScreenPaint(QCoreApplication::instance());
    return w;
}

} // namespace

void MarkStartPhase(const char* phase)
{
    if (probing())
        WriteStartStamp("zep-start-phase", phase);
}

void WatchStartPaint()
{
    if (probing())
        watcher()->probe();
}

void AfterFirstScreenPaint(QObject* context, std::function<void()> work)
{
    watcher()->add(context, std::move(work));
}

} // namespace qv
