#include "runtime/ui/PressGuard.h"

#include "runtime/ui/BoxFocus.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/ServerTime.h"
#include "runtime/ui/WorkingWindow.h"

#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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

// The screens a running press belongs to, with how many.
QHash<const QVScreen*, int>& screensPressed() {
    static QHash<const QVScreen*, int> r;
    return r;
}

// The presses running, innermost last: the screen each belongs to, else its
// owner.
std::vector<QPointer<QObject>>& pressesRunning() {
    static std::vector<QPointer<QObject>> r;
    return r;
}

// The windows and screens whose press is at its end, taking in what was
// queued while it ran.
QHash<const QObject*, int>& ending() {
    static QHash<const QObject*, int> r;
    return r;
}

template <class K>
void release(QHash<K, int>& counts, K key) {
    if (--counts[key] <= 0)
        counts.remove(key);
}

// The screen a press's owner is or lies in (a window of its own, such as a
// dialog, is no part of the screen that opened it).
QVScreen* screenOf(QObject* owner) { return QVScreen::ScreenOf(owner); }

// What a clerk gave with the mouse or the keys while the action ran: while
// the queue is drained at the action's end, it is thrown away. What the
// clerk gives once the end is there (on X: input of a time after the
// server's time at the end, as the drain takes it in: the screen as the
// action left it is drawn during the drain, and a key typed at it goes
// where the screen put the keyboard) is taken as it comes; without the
// server's time all of it is thrown away. Input of the end's own
// millisecond counts as given before it: a press the server held and hands
// over late may have been given then, and no clerk answers what the end
// shows within the millisecond it was asked. A queued call the drain comes to
// runs as it would have, with what it sends itself: that is the program's
// own doing, given now, not what the clerk gave meanwhile.
class DropInput : public QObject {
public:
    explicit DropInput(std::optional<std::uint32_t> end) : end_(end) {}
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
            if (givenAfterTheEnd(event))
                return false;
            // taken, so that no shortcut of the key runs either
            event->accept();
            return true;
        case QEvent::Shortcut:
            // the shortcut of a key given after the end runs
            return !after_;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
            return !givenAfterTheEnd(event);
        default:
            return false;
        }
    }

private:
    // Whether the clerk gave this input after the action's end (by the
    // server's time each input carries); kept for the shortcut it makes.
    bool givenAfterTheEnd(const QEvent* event) {
        after_ = end_ && ServerTimeAfter(std::uint32_t(static_cast<const QInputEvent*>(event)->timestamp()), *end_);
        return after_;
    }
    std::optional<std::uint32_t> end_;   // the server's time at the end
    bool after_ = false;                 // the last input taken was given after it
    int calls_ = 0;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> later_;
};

// On X, the presses the server hands over after an action's end that the
// clerk gave before it, by the server's own clock: a press the server held
// (a window manager's grab that focuses a window on its click gives the
// click on only once it is done) or the program's reader of the server
// passed on late. Each press carries the server's time of it; the action's
// end asks the server its time now (the SYNC extension's server-time
// counter, a reply on the program's own connection: no event is awaited), and
// every key or button press of a time not after it is dropped, until the
// first input of a later time shows that the server has handed over all it
// had. Nothing is waited for, so a press given after the end is never held
// back.
class ServerTimeRule : public QAbstractNativeEventFilter {
public:
    static ServerTimeRule& Instance() {
        static ServerTimeRule rule;
        return rule;
    }

    // The action ended now: presses given up to now are dropped when they
    // come. The server's time now, when it can be asked.
    std::optional<std::uint32_t> ActionEnded() {
        // a new application (a test program may make several) has a
        // connection of its own: the filter goes into it, the server asked anew
        if (app_ != QCoreApplication::instance()) {
            held_[0] = held_[1] = Held();
            failed_ = false;
            counter_ = 0;
            input_ = 0;
            app_ = QCoreApplication::instance();
            app_->installNativeEventFilter(this);
        }
        std::uint32_t now = 0;
        if (!serverTime(now))
            return std::nullopt;
        for (Held& h : held_) {
            if (!h.armed || ServerTimeAfter(now, h.end))
                h.end = now;
            h.armed = true;
        }
        return now;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if ((!held_[0].armed && !held_[1].armed) || type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        std::uint32_t time = 0;
        bool press = false;
        bool keys = false;
        switch (e->response_type & 0x7f) {
        case XCB_KEY_PRESS:
            keys = press = true;
            break;
        case XCB_KEY_RELEASE:
            keys = true;
            break;
        case XCB_BUTTON_PRESS:
            press = true;
            break;
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
            break;
        case XCB_GE_GENERIC: {
            // the input extension's device events: event type at 8, time at 12
            const auto* g = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
            if (input_ == 0 || g->extension != input_)
                return false;
            const std::uint16_t kind = g->event_type;
            if (kind < kXiKeyPress || kind > kXiMotion)
                return false;
            press = kind == kXiKeyPress || kind == kXiButtonPress;
            keys = kind == kXiKeyPress || kind == kXiKeyRelease;
            std::memcpy(&time, reinterpret_cast<const char*>(e) + 12, sizeof time);
            break;
        }
        default:
            return false;
        }
        if ((e->response_type & 0x7f) != XCB_GE_GENERIC)
            time = reinterpret_cast<const xcb_button_press_event_t*>(e)->time;   // the same place in each
        // The keyboard and the pointer each: a device's events come in the
        // order it gave them, the other's may pass them (a pointer held by a
        // grab while keys go on).
        Held& h = held_[keys ? 1 : 0];
        if (!h.armed)
            return false;
        if (ServerTimeAfter(time, h.end)) {
            h.armed = false;   // the server has handed over what this device gave before the end
            return false;
        }
        return press;
    }

private:
    static constexpr std::uint16_t kXiKeyPress = 2;
    static constexpr std::uint16_t kXiKeyRelease = 3;
    static constexpr std::uint16_t kXiButtonPress = 4;
    static constexpr std::uint16_t kXiMotion = 6;

    xcb_connection_t* connection() const {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        return c && !xcb_connection_has_error(c) ? c : nullptr;
    }

    // The server's time now; false (and never again asked) where the server
    // has no such counter, or the platform is not X.
    bool serverTime(std::uint32_t& now) {
        if (failed_)
            return false;
        xcb_connection_t* c = connection();
        if (!c || (counter_ == 0 && !findCounter(c)) || !QueryServerTime(c, counter_, now)) {
            failed_ = true;
            return false;
        }
        return true;
    }

    // The server-time counter, and the input extension whose device events
    // carry the presses' times.
    bool findCounter(xcb_connection_t* c) {
        counter_ = FindServerTimeCounter(c);
        if (counter_ == 0)
            return false;
        static const char inputName[] = "XInputExtension";
        xcb_query_extension_reply_t* input =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof inputName - 1, inputName), nullptr);
        if (input && input->present)
            input_ = input->major_opcode;
        std::free(input);
        return true;
    }

    struct Held {
        bool armed = false;
        std::uint32_t end = 0;   // the server's time of the last action's end
    };
    Held held_[2];   // the pointer's, the keyboard's
    QPointer<QCoreApplication> app_;   // the application the filter is installed in
    bool failed_ = false;
    std::uint32_t counter_ = 0;
    std::uint8_t input_ = 0;
};

std::function<std::optional<std::uint32_t>()>& pressEndClock() {
    static std::function<std::optional<std::uint32_t>()> clock;
    return clock;
}

// Takes in what the window system queued until now (the events of the time
// the action held the thread) and drops its input.
void dropQueuedInput() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    DropInput drop(pressEndClock() ? pressEndClock()() : ServerTimeRule::Instance().ActionEnded());
    QCoreApplication::instance()->installEventFilter(&drop);
    const auto removed = qScopeGuard([&] { QCoreApplication::instance()->removeEventFilter(&drop); });
    QGuiApplication::sync();
    // The window system's queue is taken in even when nothing woke the loop
    // since it was last read: what it read meanwhile (and what an earlier
    // pass that left the clerk's input for later set aside) is handed over
    // now, not after the end. The action's own timers run later, as they
    // were set to.
    if (QAbstractEventDispatcher* loop = QCoreApplication::eventDispatcher())
        loop->wakeUp();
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

bool IsPressRunning(const QObject* owner) {
    if (!owner)
        return false;
    if (running().value(owner) > 0)
        return true;
    const auto* screen = qobject_cast<const QVScreen*>(owner);
    return screen && (screensPressed().value(screen) > 0 || screen->isClosingAfterPress());
}

QWidget* RunningPressWidget() {
    for (auto it = pressesRunning().rbegin(); it != pressesRunning().rend(); ++it)
        if (auto* w = qobject_cast<QWidget*>(it->data()))
            return w;
    return nullptr;
}

bool IsPressEnding(const QObject* owner) { return owner && ending().value(owner) > 0; }

bool RunPressed(QObject* owner, const std::function<void()>& action) {
    QPointer<QVScreen> screen = screenOf(owner);
    if (IsPressRunning(owner) || (screen && IsPressRunning(screen)))
        return false;
    // A box the keyboard left without a word (the press a click on a window
    // that did not have the keyboard) is left first, as the keyboard moving
    // to the button leaves it: its value taken and its rule run. A leave
    // that told the clerk something stops the press, as its message box
    // would have taken the click.
    if (auto* w = screen ? static_cast<QWidget*>(screen.data()) : qobject_cast<QWidget*>(owner)) {
        const QPointer<QObject> alive(owner);
        const bool hadScreen = !screen.isNull();
        const int told = MessagesShown();
        FinishLeaves(w);
        if (!alive || MessagesShown() != told || (hadScreen && (!screen || !screen->isOpen())))
            return false;
    }
    const QObject* key = owner;
    const QVScreen* screenKey = screen.data();
    ++running()[key];
    if (screenKey)
        ++screensPressed()[screenKey];
    pressesRunning().emplace_back(screen ? static_cast<QObject*>(screen.data()) : owner);
    // a wait given up in the action is not waited again before it ends
    std::optional<qv::data::ClerkAction> clerk(std::in_place);
    const auto done = qScopeGuard([key, screenKey, screen, &clerk] {
        clerk.reset();
        pressesRunning().pop_back();
        release(running(), key);
        if (screenKey)
            release(screensPressed(), screenKey);
        // What was queued before the end is dropped: nothing given while it
        // ran starts it again (a queued call of the program's own runs, and
        // may press again, unless the press closes its screen).
        ++ending()[key];
        if (screenKey && screenKey != key)
            ++ending()[screenKey];
        dropQueuedInput();
        release(ending(), key);
        if (screenKey && screenKey != key)
            release(ending(), static_cast<const QObject*>(screenKey));
        // Over: the close the action asked for is made now.
        if (screen && screensPressed().value(screenKey) == 0)
            screen->PressEnded();
    });
    // the press is its screen's work (its statements its window's unit's) while it runs
    std::optional<working::Acting> acting;
    if (screen)
        acting.emplace(screen.data());
    action();
    return true;
}

void SetPressEndClock(std::function<std::optional<std::uint32_t>()> clock) { pressEndClock() = std::move(clock); }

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
