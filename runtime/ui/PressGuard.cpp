#include "runtime/ui/PressGuard.h"

#include "runtime/ui/QVScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>

#include <memory>
#include <utility>
#include <vector>

namespace qv {

namespace {

// The windows whose action is running, with how many runs (a window's own
// nested call of RunPressed is refused, so it is one; kept as a count all
// the same).
QHash<const QObject*, int>& running() {
    static QHash<const QObject*, int> r;
    return r;
}

// What a clerk gives with the mouse or the keys: while the queue is drained
// at an action's end, all of it is thrown away. A queued call the drain
// comes to runs as it would have, with what it sends itself: that is the
// program's own doing, given now, not what the clerk gave meanwhile.
class DropInput : public QObject {
public:
    // What the action left for later (a screen's own events, posted to run
    // after the event loop has drawn it) goes back to the queue, as it was
    // meant to run: after the press, not inside it.
    ~DropInput() override {
        for (auto& [to, e] : later_)
            if (to) QCoreApplication::postEvent(to, e.release(), Qt::LowEventPriority);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (calls_ > 0) return false;
        if (event->type() >= QEvent::User && event->type() <= QEvent::MaxUser) {
            later_.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
            return true;
        }
        switch (event->type()) {
        case QEvent::MetaCall: {
            ++calls_;
            const auto done = qScopeGuard([this] { --calls_; });
            watched->event(event);
            return true;
        }
        case QEvent::ShortcutOverride:
            // taken, so that no shortcut of the key runs either
            event->accept();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

private:
    int calls_ = 0;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> later_;
};

// Takes in what the window system queued until now (the events of the time
// the action held the thread) and drops its input.
void dropQueuedInput() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    DropInput drop;
    QCoreApplication::instance()->installEventFilter(&drop);
    const auto removed = qScopeGuard([&] { QCoreApplication::instance()->removeEventFilter(&drop); });
    QGuiApplication::sync();
    // the action's own timers run later, as they were set to
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

const char* const kRunning = QVScreen::ActionRunningProperty;

// The second press of a double click (and the release that ends it), and any
// press or key while the button's action runs, do nothing.
class OnePressAtATime : public QObject {
public:
    OnePressAtATime(QAbstractButton* button, QObject* owner) : QObject(button), owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* b = static_cast<QAbstractButton*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            swallowRelease_ = true;
            b->setDown(false);
            return true;
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const bool second = lastRelease_ != 0 && m->timestamp() >= lastRelease_
                && m->timestamp() - lastRelease_ < quint64(QApplication::doubleClickInterval());
            if (second || busy(b)) {
                swallowRelease_ = true;
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (swallowRelease_) {
                swallowRelease_ = false;
                b->setDown(false);
                return true;
            }
            lastRelease_ = static_cast<QMouseEvent*>(event)->timestamp();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (busy(b)) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select)
                    return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool busy(const QAbstractButton* b) const {
        return b->property(kRunning).toBool() || (owner_ && IsPressRunning(owner_));
    }
    QPointer<QObject> owner_;
    quint64 lastRelease_ = 0;
    bool swallowRelease_ = false;
};

} // namespace

bool IsPressRunning(const QObject* owner) { return owner && running().value(owner) > 0; }

bool RunPressed(QObject* owner, const std::function<void()>& action) {
    if (IsPressRunning(owner))
        return false;
    const QObject* key = owner;
    ++running()[key];
    const auto done = qScopeGuard([key] {
        if (--running()[key] <= 0)
            running().remove(key);
        // What was queued before the end is dropped: nothing given while it
        // ran starts it again.
        dropQueuedInput();
    });
    action();
    return true;
}

void GuardPresses(QAbstractButton* button, QObject* owner, std::function<void()> action) {
    button->installEventFilter(new OnePressAtATime(button, owner));
    QObject::connect(button, &QAbstractButton::clicked, owner ? owner : button,
                     [b = QPointer<QAbstractButton>(button), owner = QPointer<QObject>(owner),
                      action = std::move(action)] {
                         if (!b || b->property(kRunning).toBool())
                             return;
                         QObject* o = owner ? owner.data() : b.data();
                         RunPressed(o, [&] {
                             b->setProperty(kRunning, true);
                             const auto done = qScopeGuard([&] {
                                 if (b)
                                     b->setProperty(kRunning, false);
                             });
                             action();
                         });
                     });
}

} // namespace qv
