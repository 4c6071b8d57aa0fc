#include "User.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/WindowActivation.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyleOptionFrame>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace userpath {

namespace {

using namespace std::chrono_literals;

// The turns of the program's event loops: each time one is about to wait
// for events (a press's end, which takes in what was queued, waits for
// nothing and is no turn), and whether the program has ended.
std::mutex& loopMutex() {
    static std::mutex m;
    return m;
}
std::condition_variable& loopTurned() {
    static std::condition_variable cv;
    return cv;
}
std::uint64_t turns = 0;
bool ended = false;
std::uint64_t loopTurns() { return turns; }
bool programEnded() { return ended; }
void setEnded(bool on) {
    {
        std::lock_guard<std::mutex> lk(loopMutex());
        ended = on;
    }
    loopTurned().notify_all();
}
// Counts the turns of the program thread's loops (called on it).
void watchLoops() {
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* loops = QAbstractEventDispatcher::instance();
    if (!loops || loops == watched) return;
    watched = loops;
    QObject::connect(loops, &QAbstractEventDispatcher::aboutToBlock, loops, [] {
        {
            std::lock_guard<std::mutex> lk(loopMutex());
            ++turns;
        }
        loopTurned().notify_all();
    }, Qt::DirectConnection);
}

void post(std::function<void()> fn) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

[[noreturn]] void fail(const QString& what) {
    ADD_FAILURE() << what.toStdString();
    throw Abort{};
}

QString plain(QString caption) {
    caption.remove(QLatin1Char('&'));
    return caption.section(QLatin1Char('\t'), 0, 0).trimmed();
}

QAction* byCaption(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() && plain(a->text()) == caption) return a;
    return nullptr;
}

QStringList captions(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator()) out << plain(a->text());
    return out;
}

qv::QVScreen* activeScreen() {
    qv::MainForm* frame = qv::MainForm::Instance();
    return frame ? frame->ActiveScreen() : nullptr;
}

// The pop-up menu reached through the captions (the menu bar's entry first).
QMenu* popupOf(const QStringList& path) {
    qv::MainForm* frame = qv::MainForm::Instance();
    if (!frame || path.isEmpty()) return nullptr;
    QAction* a = byCaption(frame->menuBar()->actions(), path.first());
    QMenu* m = a ? a->menu<QMenu*>() : nullptr;
    for (int i = 1; m && i < path.size(); ++i) {
        a = byCaption(m->actions(), path[i]);
        m = a ? a->menu<QMenu*>() : nullptr;
    }
    return m;
}

QAbstractButton* buttonIn(QWidget* root, const QString& name) {
    if (!root) return nullptr;
    const auto buttons = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (!b->isVisible()) continue;
        if (b->objectName() == name || plain(b->text()) == name || plain(b->toolTip()) == name) return b;
    }
    return nullptr;
}

QString buttonNames(QWidget* root) {
    QStringList out;
    if (!root) return {};
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisible()) out << (b->objectName() + QLatin1Char('"') + plain(b->text()) + QLatin1Char('"'));
    return out.join(QStringLiteral(", "));
}

// The title bar of a window as the program's style lays it out: over the
// window's outer width, with the buttons its flags give it (the menu box,
// minimise, maximise, close, help) and its title.
QStyleOptionTitleBar titleBarOf(QWidget* w) {
    QStyleOptionTitleBar opt;
    opt.initFrom(w);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = w->windowFlags();
    opt.titleBarState = w->windowState();
    opt.state |= QStyle::State_Active;
    opt.titleBarState |= QStyle::State_Active;
    opt.text = w->windowTitle();
    opt.icon = w->windowIcon();
    QStyle* style = w->style();
    const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, w) ? 0 : 4;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, w) - border;
    opt.rect = QRect(border, border, w->frameGeometry().width() - 2 * border, height);
    return opt;
}

// Where the close box of a window of the frame lies in its title bar, in the
// window's coordinates (null: it has none).
QRect closeBox(QMdiSubWindow* sub) {
    const QStyleOptionTitleBar opt = titleBarOf(sub);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub);
}

// A screen that is shown and has something to show: its window and its
// own widgets visible, with room.
bool shownWithContent(qv::QVScreen* s) {
    if (!s || !s->subWindow() || !s->subWindow()->isVisible() || !s->isVisible()) return false;
    if (s->width() < 20 || s->height() < 20) return false;
    for (QWidget* w : s->findChildren<QWidget*>())
        if (w->isVisible() && w->width() > 0 && w->height() > 0) return true;
    return false;
}

} // namespace

void User::run(const std::function<void()>& fn) {
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool started = false, done = false, cancelled = false;
    };
    auto st = std::make_shared<State>();
    post([st, &fn] {
        {
            std::lock_guard<std::mutex> lk(st->m);
            if (st->cancelled) return;
            st->started = true;
        }
        fn();
        {
            std::lock_guard<std::mutex> lk(st->m);
            st->done = true;
        }
        st->cv.notify_all();
    });
    std::unique_lock<std::mutex> lk(st->m);
    if (st->cv.wait_for(lk, 30s, [&] { return st->done; })) return;
    if (!st->started) {
        st->cancelled = true;
        lk.unlock();
        fail(QStringLiteral("the program did not answer for 30 s"));
    }
    st->cv.wait(lk, [&] { return st->done; });
}

void User::Act(std::function<QString()> input, const QString& what) {
    struct State {
        bool started = false, done = false;
        std::uint64_t turnsAtStart = 0, turnsAtDone = 0;
        QString error;
        std::function<QString()> input;
    };
    // The user's steps go to the test's output: a failure shows how far it got.
    std::fprintf(stderr, "user: %s\n", qUtf8Printable(what));
    auto st = std::make_shared<State>();
    st->input = std::move(input);
    post([st] {
        {
            std::lock_guard<std::mutex> lk(loopMutex());
            st->started = true;
            st->turnsAtStart = loopTurns();
        }
        const QString error = st->input();
        {
            std::lock_guard<std::mutex> lk(loopMutex());
            st->error = error;
            st->done = true;
            st->turnsAtDone = loopTurns();
        }
        loopTurned().notify_all();
    });
    // The input has been taken once the program, done with it, waits for
    // the user's next one: its event loop turns again, after the end of
    // the press it gave (what that took in, the screen it closed, the call
    // that returned). An input still being handled when a loop turns waits
    // in a nested loop of its own (a screen or dialog it opened now waits
    // for the user). A press's end turns no loop, so neither counts there.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::unique_lock<std::mutex> lk(loopMutex());
    const bool taken = loopTurned().wait_until(lk, deadline, [&] {
        return programEnded() || (st->done && loopTurns() > st->turnsAtDone) ||
               (st->started && !st->done && loopTurns() > st->turnsAtStart);
    });
    if (!st->done && (!taken || !st->started)) {
        const bool started = st->started;
        lk.unlock();
        fail((started    ? QStringLiteral("the program did not take the input: ")
              : taken    ? QStringLiteral("the program has ended: ")
                         : QStringLiteral("the program did not answer for 30 s: ")) + what);
    }
    if (st->done && !st->error.isEmpty()) {
        const QString e = st->error;
        lk.unlock();
        fail(what + QStringLiteral(": ") + e);
    }
}

void User::WaitUntil(const std::function<bool()>& condition, const QString& what,
                     std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (Ask(condition)) return;
        if (std::chrono::steady_clock::now() > deadline) {
            fail(QStringLiteral("waited in vain for ") + what + QStringLiteral(" (") + Ask([this] {
                     // What the user has in front of him.
                     QStringList screens;
                     if (qv::MainForm* frame = qv::MainForm::Instance())
                         for (qv::QVScreen* s : frame->Screens())
                             screens << s->screenName() + (s == frame->ActiveScreen() ? QStringLiteral("*") : QString()) +
                                            (s->isOpen() ? QString() : QStringLiteral(" not open")) +
                                            (s->isInSubCall() ? QStringLiteral(" waiting") : QString());
                     QStringList windows;
                     for (QWidget* w : QApplication::topLevelWidgets())
                         if (w->isVisible() && w != qv::MainForm::Instance())
                             windows << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->windowTitle();
                     // where the program has the keyboard: the widget, in the active window
                     QWidget* const f = QApplication::focusWidget();
                     QWidget* const active = QApplication::activeWindow();
                     const QString keyboard =
                         (f ? (f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className())
                                                         : f->objectName())
                            : QStringLiteral("none")) +
                         QStringLiteral(" in ") + (active ? u'"' + active->windowTitle() + u'"' : QStringLiteral("no active window"));
                     return QStringLiteral("screens: ") + screens.join(u',') + QStringLiteral("; windows: ") +
                            windows.join(u',') + QStringLiteral("; keyboard: ") + keyboard + QStringLiteral("; messages: ") +
                            messages_->mid(seen_).join(QStringLiteral(" | "));
                 }) + QLatin1Char(')'));
        }
        std::this_thread::sleep_for(20ms);
    }
}

void User::Idle() {
    // Queued calls run in the order they were posted, so a round trip returns
    // after everything queued before it; a timer started now fires after
    // every timer that was due before it. Twice, for what those queued or
    // started in turn.
    // Each round first has the X server handle what the program asked of it
    // and hand back what that caused (a window mapped, the focus moved), so
    // that those events are queued before the round trip.
    for (int round = 0; round < 2; ++round) {
        Ask([] { QGuiApplication::sync(); });
        auto fired = std::make_shared<std::atomic<bool>>(false);
        Ask([fired] {
            auto* timer = new QTimer(zeptest::ThisTest());
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer, &QTimer::timeout, timer, [timer, fired] {
                *fired = true;
                timer->deleteLater();
            });
            timer->start(0);
        });
        WaitUntil([fired] { return fired->load(); }, QStringLiteral("the program to handle its due timers"));
    }
    Ask([] {});
}

QString User::ActiveScreen() {
    return Ask([] {
        qv::QVScreen* s = activeScreen();
        return (s && s->isOpen()) ? s->screenName() : QString();
    });
}

void User::WaitScreen(const QString& name) {
    WaitUntil(
        [name] {
            qv::QVScreen* s = activeScreen();
            return s && s->screenName() == name && s->isOpen() && shownWithContent(s);
        },
        QStringLiteral("the screen ") + name + QStringLiteral(" shown with its fields"));
}

void User::WaitClosed(const QString& name) {
    WaitUntil(
        [name] {
            qv::MainForm* frame = qv::MainForm::Instance();
            if (!frame) return true;
            for (qv::QVScreen* s : frame->Screens())
                if (s->screenName() == name && s->isLoaded()) return false;
            return true;
        },
        name + QStringLiteral(" closed"));
}

QStringList User::NewMessages() {
    return Ask([this] {
        const QStringList out = messages_->mid(seen_);
        seen_ = int(messages_->size());
        return out;
    });
}

QStringList User::WaitMessage(const QString& fragment) {
    WaitUntil(
        [this, fragment] {
            for (int i = seen_; i < messages_->size(); ++i)
                if (messages_->at(i).contains(fragment)) return true;
            return false;
        },
        QStringLiteral("the message \"") + fragment + QLatin1Char('"'));
    return NewMessages();
}

QString User::Panel(int n) {
    return Ask([n] {
        qv::MainForm* frame = qv::MainForm::Instance();
        return frame ? frame->Panel(n) : QString();
    });
}

bool User::MenuBarShown() {
    return Ask([] {
        qv::MainForm* frame = qv::MainForm::Instance();
        return frame && frame->menuBar()->isVisible() && !captions(frame->menuBar()->actions()).isEmpty();
    });
}

QStringList User::MenuBarEntries() {
    return Ask([] {
        qv::MainForm* frame = qv::MainForm::Instance();
        return frame ? captions(frame->menuBar()->actions()) : QStringList();
    });
}

void User::Menu(const QStringList& path) {
    const QString where = path.join(QStringLiteral(" > "));
    Act(
        [first = path.first()]() -> QString {
            qv::MainForm* frame = qv::MainForm::Instance();
            if (!frame) return QStringLiteral("no main window");
            QMenuBar* bar = frame->menuBar();
            if (!bar->isVisible()) return QStringLiteral("the menu bar is not shown");
            QAction* a = byCaption(bar->actions(), first);
            if (!a) return QStringLiteral("no entry in the menu bar (") + captions(bar->actions()).join(u',') + u')';
            if (!a->isEnabled()) return QStringLiteral("the entry is disabled");
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
            return {};
        },
        QStringLiteral("menu ") + where);
    for (int i = 1; i < path.size(); ++i) {
        const QStringList above = path.mid(0, i);
        WaitUntil(
            [above] {
                QMenu* m = popupOf(above);
                return m && m->isVisible();
            },
            QStringLiteral("the pop-up of ") + above.join(QStringLiteral(" > ")));
        Act(
            [above, item = path[i]]() -> QString {
                QMenu* m = popupOf(above);
                if (!m) return QStringLiteral("the pop-up closed");
                QAction* a = byCaption(m->actions(), item);
                if (!a) return QStringLiteral("no such entry (") + captions(m->actions()).join(u',') + u')';
                if (!a->isEnabled()) return QStringLiteral("the entry is disabled");
                QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
                return {};
            },
            QStringLiteral("menu ") + where);
    }
}

// As a clerk waits for the screen to be done with what it was doing (the
// end of an action whose called screen just closed, a question it asked and
// was answered): a press given while an action of it runs, its close box
// too, does nothing.
void User::waitScreenIdle() {
    WaitUntil(
        [] {
            qv::QVScreen* s = activeScreen();
            // its end too: what is given while the end takes in the queue
            // (where this check itself may run) is dropped
            return !s || (!qv::IsPressRunning(s) && !qv::IsPressEnding(s));
        },
        QStringLiteral("the screen done with its action"));
}

void User::Click(const QString& button) {
    waitScreenIdle();
    Act(
        [button]() -> QString {
            qv::QVScreen* s = activeScreen();
            if (!s) return QStringLiteral("no active screen");
            QAbstractButton* b = buttonIn(s, button);
            if (!b) return QStringLiteral("no such button on ") + s->screenName() + QStringLiteral(" (") + buttonNames(s) + u')';
            if (!b->isEnabled()) return QStringLiteral("the button is disabled");
            QTest::mouseClick(b, Qt::LeftButton);
            return {};
        },
        QStringLiteral("button ") + button);
}

void User::ClickInWindow(const QString& button) {
    Act(
        [button]() -> QString {
            QWidget* top = QApplication::activeModalWidget();
            if (!top) {
                // the newest visible window of its own other than the frame
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w != qv::MainForm::Instance() && !qobject_cast<QMenu*>(w) &&
                        buttonIn(w, button))
                        top = w;
            }
            if (!top) return QStringLiteral("no window with that button");
            QAbstractButton* b = buttonIn(top, button);
            if (!b) return QStringLiteral("no such button (") + buttonNames(top) + u')';
            QTest::mouseClick(b, Qt::LeftButton);
            return {};
        },
        QStringLiteral("button ") + button);
}

void User::CloseBox() {
    waitScreenIdle();
    Act(
        []() -> QString {
            qv::QVScreen* s = activeScreen();
            if (!s || !s->subWindow()) return QStringLiteral("no active screen");
            QMdiSubWindow* sub = s->subWindow();
            if (!closeBox(sub).isValid()) return s->screenName() + QStringLiteral(" has no close box");
            const QPoint box = closeBox(sub).center();
            // The pointer comes over the box (the window follows the pointer
            // to light its title-bar buttons), then the click.
            QMouseEvent move(QEvent::MouseMove, QPointF(box), QPointF(sub->mapToGlobal(box)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(sub, &move);
            QTest::mouseClick(sub, Qt::LeftButton, {}, box);
            return {};
        },
        QStringLiteral("the close box"));
}

bool User::HasCloseBox() {
    return Ask([] {
        qv::QVScreen* s = activeScreen();
        return s && s->subWindow() && closeBox(s->subWindow()).isValid();
    });
}

// After a pop-up list or a dialog closes, the X server may take a moment to
// give the keyboard back to the program's window: a key waits for that, as a
// person's next key does, before the step fails for want of a focus.
void User::waitFocus() {
    // A key goes to the window shown over the others: a dialog just opened
    // takes it once its own field has the focus, not while the focus is
    // still in the window under it.
    WaitUntil(
        [] {
            QWidget* f = QApplication::focusWidget();
            QWidget* modal = QApplication::activeModalWidget();
            return f != nullptr && (modal == nullptr || f->window() == modal);
        },
        QStringLiteral("a widget with the keyboard focus"), std::chrono::seconds(5));
}

void User::TypeKeys(const QString& text) {
    for (const QChar ch : text)
        Act(
            [ch]() -> QString {
                QWidget* w = QApplication::focusWidget();
                if (!w)
                    return QStringLiteral("nothing has the focus");
                QTest::keyClick(w, ch.toLatin1());
                return {};
            },
            QStringLiteral("the key ") + ch);
}

void User::Type(const QString& text) {
    waitFocus();
    Act(
        [text]() -> QString {
            QWidget* w = QApplication::focusWidget();
            if (!w) return QStringLiteral("nothing has the focus");
            QTest::keyClicks(w, text);
            return {};
        },
        QStringLiteral("typing \"") + text + u'"');
}

void User::Press(int key, int modifiers) {
    waitFocus();
    Act(
        [key, modifiers]() -> QString {
            QWidget* w = QApplication::focusWidget();
            if (!w) return QStringLiteral("nothing has the focus");
            QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            return {};
        },
        QStringLiteral("key ") + QKeySequence(key | modifiers).toString());
}

QString User::FocusName() {
    return Ask([] {
        QWidget* w = QApplication::focusWidget();
        if (!w) return QString();
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    });
}

void User::TabTo(const QString& name) {
    for (int i = 0; i < 40; ++i) {
        const bool there = Ask([name] {
            QWidget* w = QApplication::focusWidget();
            if (!w) return false;
            auto* b = qobject_cast<QAbstractButton*>(w);
            return w->objectName() == name || (b && plain(b->text()) == name);
        });
        if (there) return;
        Press(Qt::Key_Tab);
    }
    fail(QStringLiteral("Tab never reached ") + name);
}

void User::ClickScreen(const QString& name) {
    waitScreenIdle();
    Act(
        [name]() -> QString {
            qv::MainForm* frame = qv::MainForm::Instance();
            if (!frame) return QStringLiteral("no main window");
            for (qv::QVScreen* s : frame->Screens()) {
                if (s->screenName() != name || !s->isLoaded() || !s->isVisible() || !s->subWindow()) continue;
                QMdiSubWindow* sub = s->subWindow();
                // its title where it has one (a click on a field would move
                // the focus, and the screen's level with it), else its corner
                if (!(sub->windowFlags() & Qt::FramelessWindowHint)) {
                    const QStyleOptionTitleBar opt = titleBarOf(sub);
                    const QRect title =
                        sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub);
                    QTest::mouseClick(sub, Qt::LeftButton, {}, title.center());
                } else {
                    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(4, 4));
                }
                return {};
            }
            return name + QStringLiteral(" is not open");
        },
        QStringLiteral("a click on the window of ") + name);
    WaitUntil([name] { return activeScreen() && activeScreen()->screenName() == name; },
              name + QStringLiteral(" the active screen"));
}

void User::ClickWidget(const QString& name, int x, int y) {
    // A real press in a window that has not the keyboard makes it the active
    // one (the platform asks for that on every press outside the focused
    // window); after a viewer or a dialog closed, a bare X server leaves no
    // window active, and the keys typed into the box would go nowhere.
    WaitUntil(
        [name] {
            qv::QVScreen* s = activeScreen();
            QWidget* w = s ? s->findChild<QWidget*>(name) : nullptr;
            if (!w || !w->isVisible() || QApplication::activeModalWidget())
                return true;   // the click tells what is missing; a dialog keeps the keyboard
            QWidget* window = w->window();
            if (!window->isActiveWindow())
                window->activateWindow();
            return window->isActiveWindow();
        },
        QStringLiteral("the window of ") + name + QStringLiteral(" active, as a click on it makes it"));
    Act(
        [name, x, y]() -> QString {
            qv::QVScreen* s = activeScreen();
            if (!s) return QStringLiteral("no active screen");
            auto* w = s->findChild<QWidget*>(name);
            if (!w || !w->isVisible()) return QStringLiteral("no such widget on ") + s->screenName();
            const QPoint p = x < 0 ? w->rect().center() : QPoint(x, y);
            QTest::mouseClick(w, Qt::LeftButton, {}, p);
            return {};
        },
        QStringLiteral("a click on ") + name);
    // A box the click gives the focus to takes the keys typed next only once
    // its window has the keyboard focus, which a loaded X server hands over
    // late. Wait a moment for it; a box whose entry moves the focus on, or a
    // message the click opened, ends the wait at once or after the moment.
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (std::chrono::steady_clock::now() < deadline && !Ask([name] {
               qv::QVScreen* s = activeScreen();
               QWidget* w = s ? s->findChild<QWidget*>(name) : nullptr;
               if (!w || !w->isEnabled() || !(w->focusPolicy() & Qt::ClickFocus) ||
                   QApplication::activeModalWidget())
                   return true;
               QWidget* f = QApplication::focusWidget();
               return f && (f == w || w->isAncestorOf(f));
           }))
        std::this_thread::sleep_for(20ms);
}

void User::TabToAndTypeOver(const QString& field, const QString& text) {
    TabTo(field);
    Press(Qt::Key_End);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    Type(text);
}

void User::TypeOver(const QString& field, const QString& text) {
    WaitProgramWindow();
    ClickWidget(field);
    Press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        Press(Qt::Key_Delete);
    else
        Type(text);
}

void User::SaveAs(const QString& path) {
    WaitUntil(
        [] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QWidget* f = QApplication::focusWidget();
            return d && d->isVisible() && f && f->objectName() == QLatin1String("fileNameEdit");
        },
        QStringLiteral("the save dialog, its file name field focused"));
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    // One key at a time: the dialog's completer reacts to each.
    for (const QChar ch : path)
        Type(QString(ch));
    Press(Qt::Key_Return);
}

void User::ClickTab(const QString& caption) {
    Act(
        [caption]() -> QString {
            qv::QVScreen* s = activeScreen();
            if (!s) return QStringLiteral("no active screen");
            for (QTabBar* bar : s->findChildren<QTabBar*>())
                for (int i = 0; bar->isVisible() && i < bar->count(); ++i)
                    if (plain(bar->tabText(i)) == caption) {
                        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                        return {};
                    }
            return QStringLiteral("no such tab on ") + s->screenName();
        },
        QStringLiteral("the tab ") + caption);
}

void User::ClickCell(const QString& grid, int row, int column) {
    Act(
        [grid, row, column]() -> QString {
            qv::QVScreen* s = activeScreen();
            auto* v = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
            if (!v || !v->isVisible()) return QStringLiteral("no such grid");
            const QModelIndex i = v->model()->index(row, column);
            if (!i.isValid()) return QStringLiteral("no such cell");
            v->scrollTo(i);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            return {};
        },
        QStringLiteral("a click on %1 row %2 column %3").arg(grid).arg(row).arg(column));
}

int User::WaitRow(const QString& grid, int column, const QString& text) {
    auto rowOf = [grid, column, text] {
        qv::QVScreen* s = activeScreen();
        auto* v = s ? s->findChild<QAbstractItemView*>(grid) : nullptr;
        if (!v) return -1;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            if (v->model()->index(r, column).data().toString().trimmed() == text) return r;
        return -1;
    };
    WaitUntil([rowOf] { return rowOf() >= 0; }, QStringLiteral("a row showing ") + text + QStringLiteral(" in ") + grid);
    return Ask(rowOf);
}

namespace {

// The width a grid paints a cell of that column in: the column's, less the
// grid line drawn on its last pixel when the grid shows its lines.
int cellRoom(const QTableView* v, int column) {
    return v->columnWidth(column) - (v->showGrid() ? 1 : 0);
}

// The whole pixels a text takes in a font: a text a fraction of a pixel wider
// than its room is elided as one a pixel wider is.
int widthOf(const QFontMetricsF& font, const QString& text) {
    return int(std::ceil(font.horizontalAdvance(text)));
}

} // namespace

QStringList User::Clipped(const QString& grid) {
    const QStringList out = Ask([grid] {
        qv::QVScreen* s = activeScreen();
        auto* v = s ? s->findChild<QTableView*>(grid) : nullptr;
        if (!v || !v->model()) return QStringList{QStringLiteral("no grid ") + grid};
        QAbstractItemModel* m = v->model();
        QHeaderView* h = v->horizontalHeader();
        QFont bold = h->font();   // headings are measured in bold, as the header draws the current one
        bold.setBold(true);
        const QFontMetricsF headingFont(bold), cellFont(v->font());
        const int headingMargin = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const int cellMargin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        QStringList clipped;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v->isColumnHidden(c)) continue;
            const QString caption = m->headerData(c, Qt::Horizontal).toString();
            if (h->sectionSize(c) < widthOf(headingFont, caption) + headingMargin)
                clipped << QStringLiteral("heading ") + caption;
            for (int r = 0; r < std::min(m->rowCount(), 100); ++r) {
                const QString text = m->index(r, c).data().toString();
                if (!text.isEmpty() && cellRoom(v, c) < widthOf(cellFont, text) + cellMargin)
                    clipped << caption + QStringLiteral(": ") + text;
            }
        }
        return clipped;
    });
    return out;
}

QStringList User::CutLabels() {
    return Ask([] {
        QStringList cut;
        qv::QVScreen* s = activeScreen();
        if (!s) return cut;
        for (QLabel* l : s->findChildren<QLabel*>()) {
            const QString text = l->text();
            if (!l->isVisibleTo(s) || l->wordWrap() || text.trimmed().isEmpty() || text.contains(u'\n') ||
                Qt::mightBeRichText(text) || !l->pixmap().isNull())
                continue;
            const int needed = l->fontMetrics().horizontalAdvance(QString(text).remove(u'&')) +
                               2 * (l->margin() + l->frameWidth()) + std::max(0, l->indent());
            if (l->contentsRect().width() + 2 * l->frameWidth() < needed)
                cut << text;
        }
        return cut;
    });
}

namespace {

bool insideGrid(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

// Where a window's parts are cut: at the screen's sub-window (so that a part
// the window scrolled out of its view counts), else at the window itself.
QWidget* edgeOf(QWidget* window) {
    if (auto* s = qobject_cast<qv::QVScreen*>(window); s && s->subWindow()) return s->subWindow();
    return window;
}

// What a cell of a grid holds that a clerk must read whole: an amount, a
// date or a key (digits, or one word of capitals and digits).
bool mustShowWhole(const QString& text) {
    static const QRegularExpression amount(QStringLiteral(R"(^[-$ ]*[\d,]+(\.\d+)?%?$)"));
    static const QRegularExpression date(QStringLiteral(R"(^\d{1,4}[/-]\d{1,2}[/-]\d{1,4}( \d{1,2}:\d{2}(:\d{2})?)?$)"));
    static const QRegularExpression key(QStringLiteral(R"(^[A-Z0-9][A-Z0-9_./-]*$)"));
    const QString t = text.trimmed();
    return !t.isEmpty() && (amount.match(t).hasMatch() || date.match(t).hasMatch() || key.match(t).hasMatch());
}

QStringList cutFieldsOf(QWidget* s) {
    QStringList cut;
    if (!s) return cut;
    QWidget* edge = edgeOf(s);
    for (QWidget* w : s->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(w);
        auto* box = qobject_cast<QAbstractButton*>(w);
        auto* edit = qobject_cast<QLineEdit*>(w);
        const bool field = edit || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                           (box && box->isCheckable());
        if (!(field || label) || !w->isVisibleTo(s) || (label && label->text().trimmed().isEmpty()) ||
            w->inherits("QComboBoxPrivateContainer") || qobject_cast<QLineEdit*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()) || insideGrid(w, s))
            continue;
        // What of the widget its parents leave in view, up to the window's edge.
        QRect shown = w->rect();
        QPoint at;
        for (QWidget* p = w; p != edge && p->parentWidget(); p = p->parentWidget()) {
            at += p->pos();
            shown &= p->parentWidget()->rect().translated(-at);
        }
        const QString name = label ? label->text() : box ? box->text() : w->objectName();
        if (shown != w->rect()) {
            cut << QStringLiteral("%1 (%2 of %3 shown)").arg(name).arg(shown.width()).arg(w->width());
        } else if (box && box->width() < box->sizeHint().width()) {
            cut << name;
        } else if (edit && edit->echoMode() == QLineEdit::Normal && !edit->text().isEmpty()) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
            const QMargins m = edit->textMargins();
            const int room = inside.width() - m.left() - m.right() - 4;   // the line edit's own margins
            const int need = edit->fontMetrics().horizontalAdvance(edit->text());
            if (need > room)
                cut << QStringLiteral("%1: %2 (%3 of %4 shown)").arg(w->objectName(), edit->text()).arg(room).arg(need);
        }
    }
    return cut;
}

// A window's title is cut when its title bar cannot hold it: the title's
// width in the title bar's font and the margin the bar keeps about its text
// (7 pixels each side) are more than the bar leaves between the buttons the
// window's flags give it. One rule for every window: a window of the frame
// has its bar drawn by the program's style, and a window of its own is
// measured on the same bar (the window manager of a test has none to ask).
// A maximised window of the frame shows no bar of its own.
constexpr int kTitleMargin = 14;

QStringList cutTitleOf(QWidget* window) {
    QStringList cut;
    if (!window) return cut;
    QWidget* w = edgeOf(window);
    if (!qobject_cast<QMdiSubWindow*>(w)) w = w->window();
    const QString title = w->windowTitle();
    if (title.isEmpty() || (w->windowFlags() & Qt::FramelessWindowHint) || w->isMaximized() || w->isMinimized())
        return cut;
    const QStyleOptionTitleBar bar = titleBarOf(w);
    const int room =
        w->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, w).width() - kTitleMargin;
    const int need = widthOf(QFontMetricsF(QApplication::font("QMdiSubWindowTitleBar")), title);
    if (need > room) cut << QStringLiteral("title %1 (%2 of %3 shown)").arg(title).arg(std::max(0, room)).arg(need);
    return cut;
}

QStringList cutCellsOf(QWidget* s) {
    QStringList cut;
    if (!s) return cut;
    for (QTableView* v : s->findChildren<QTableView*>()) {
        if (!v->isVisibleTo(s) || !v->model()) continue;
        QAbstractItemModel* m = v->model();
        QHeaderView* h = v->horizontalHeader();
        QFont bold = h->font();   // headings are measured in bold, as the header draws the current one
        bold.setBold(true);
        const QFontMetricsF headingFont(bold), cellFont(v->font());
        const int headingMargin = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const int cellMargin = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        const QString grid = v->objectName().isEmpty() ? QStringLiteral("grid") : v->objectName();
        // the rows the grid shows when it opens (at most a screenful)
        const int rows = std::min(m->rowCount(), std::max(1, v->viewport()->height() / std::max(1, v->verticalHeader()->defaultSectionSize())) + 1);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (v->isColumnHidden(c) || v->columnWidth(c) <= 0) continue;
            const QString caption = m->headerData(c, Qt::Horizontal).toString();
            if (h->isVisible() && h->sectionSize(c) < widthOf(headingFont, caption) + headingMargin)
                cut << grid + QStringLiteral(" heading ") + caption;
            for (int r = 0; r < rows; ++r) {
                const QModelIndex ix = m->index(r, c);
                if (ix.data(Qt::CheckStateRole).isValid()) continue;
                const QString text = ix.data().toString();
                if (mustShowWhole(text) && cellRoom(v, c) < widthOf(cellFont, text) + cellMargin)
                    cut << grid + u' ' + caption + QStringLiteral(": ") + text;
            }
        }
    }
    return cut;
}

} // namespace

QStringList User::CutFields(QWidget* window) {
    return Ask([window] { return cutFieldsOf(window ? window : activeScreen()); });
}

QStringList User::CutCells(QWidget* window) {
    return Ask([window] { return cutCellsOf(window ? window : activeScreen()); });
}

QStringList User::CutTitle(QWidget* window) {
    return Ask([window] { return cutTitleOf(window ? window : activeScreen()); });
}

QStringList User::CutAnything(QWidget* window) {
    QStringList all = CutTitle(window) + CutFields(window) + CutCells(window);
    if (!window) all = CutLabels() + all;
    return all;
}

QStringList User::OutsideWorkArea() {
    return Ask([] {
        QStringList outside;
        qv::MainForm* frame = qv::MainForm::Instance();
        qv::QVScreen* s = activeScreen();
        if (!frame || !s || !frame->mdiArea()) return outside;
        QWidget* view = frame->mdiArea()->viewport();
        const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
        QWidget* box = s->subWindow() ? static_cast<QWidget*>(s->subWindow()) : s;
        const QRect shown(box->mapToGlobal(QPoint(0, 0)), box->size());
        if (!area.contains(shown))
            outside << QStringLiteral("the screen at %1,%2 %3x%4 in a work area of %5x%6")
                           .arg(shown.x() - area.x()).arg(shown.y() - area.y())
                           .arg(shown.width()).arg(shown.height()).arg(area.width()).arg(area.height());
        for (QPushButton* b : s->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(s)) continue;
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (!area.contains(r)) outside << QStringLiteral("button ") + b->text().remove(u'&');
        }
        return outside;
    });
}

void User::FrameSize(int width, int height) {
    Ask([width, height] {
        qv::MainForm* frame = qv::MainForm::Instance();
        if (!frame) return;
        frame->showNormal();
        frame->setGeometry(0, 0, width, height);
    });
    WaitUntil(
        [width, height] {
            qv::MainForm* frame = qv::MainForm::Instance();
            return !frame || frame->size() == QSize(width, height);
        },
        QStringLiteral("the frame at its new size"));
    Idle();
}

void User::Choose(const QString& combo, const QString& entry) {
    Act(
        [combo]() -> QString {
            qv::QVScreen* s = activeScreen();
            if (!s) return QStringLiteral("no active screen");
            auto* c = s->findChild<QComboBox*>(combo);
            if (!c || !c->isVisible()) return QStringLiteral("no such list on ") + s->screenName();
            if (!c->isEnabled()) return QStringLiteral("the list is disabled");
            QTest::mouseClick(c, Qt::LeftButton);
            return {};
        },
        QStringLiteral("opening the list ") + combo);
    WaitUntil(
        [combo] {
            qv::QVScreen* s = activeScreen();
            auto* c = s ? s->findChild<QComboBox*>(combo) : nullptr;
            return c && c->view()->isVisible();
        },
        QStringLiteral("the entries of ") + combo);
    Act(
        [combo, entry]() -> QString {
            qv::QVScreen* s = activeScreen();
            auto* c = s ? s->findChild<QComboBox*>(combo) : nullptr;
            if (!c) return QStringLiteral("the list is gone");
            int target = -1;
            for (int i = 0; i < c->count() && target < 0; ++i)
                if (c->itemText(i).startsWith(entry)) target = i;
            if (target < 0) return QStringLiteral("no entry starts with that text");
            QAbstractItemView* v = c->view();
            int at = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
            while (at < target) { QTest::keyClick(v, Qt::Key_Down); ++at; }
            while (at > target) { QTest::keyClick(v, Qt::Key_Up); --at; }
            QTest::keyClick(v, Qt::Key_Return);
            return {};
        },
        QStringLiteral("choosing \"") + entry + QStringLiteral("\" in ") + combo);
}

void User::WaitProgramWindow() {
    WaitUntil(
        [] {
            qv::MainForm* frame = qv::MainForm::Instance();
            if (!frame || !frame->isVisible()) return false;
            if (!frame->isActiveWindow()) qv::ActivateWindow(frame);
            return frame->isActiveWindow();
        },
        QStringLiteral("the program's window on the desktop, active"));
}

void User::Login(const QString& account, const QString& password) {
    WaitProgramWindow();
    WaitScreen(QStringLiteral("WLOGIN"));
    if (FocusName() != QLatin1String("edtQVVUsuario"))
        fail(QStringLiteral("the login screen opens with the focus on ") + FocusName());
    Type(account);
    Press(Qt::Key_Tab);
    Type(password);
    Click(QStringLiteral("Ingresar"));
    WaitScreen(QStringLiteral("WSELAREATRABAJO"));
    Choose(QStringLiteral("cmbQVVAlmacen"), QString());
    Click(QStringLiteral("Seleccionar"));
    WaitScreen(QStringLiteral("UTERVAL"));
}

void User::LoginTo(const QString& account, const QString& password, const QString& branch, const QString& unit,
                   const QString& frame) {
    WaitProgramWindow();
    WaitScreen(QStringLiteral("WLOGIN"));
    Type(account);
    Press(Qt::Key_Tab);
    Type(password);
    Click(QStringLiteral("Ingresar"));
    WaitScreen(QStringLiteral("WSELAREATRABAJO"));
    Choose(QStringLiteral("dynQVVSucursal"), branch);
    Choose(QStringLiteral("cmbQVVUnidad"), unit);
    Choose(QStringLiteral("cmbQVVAlmacen"), QString());
    Click(QStringLiteral("Seleccionar"));
    WaitScreen(frame);
}

void RunWithUser(const std::function<void()>& program, const std::function<void(User&)>& script,
                 const std::function<void()>& endProgram, const QStringList* messages) {
    std::atomic<bool> programDone{false}, scriptDone{false};
    watchLoops();
    setEnded(false);
    std::thread user([&] {
        User u(messages);
        try {
            script(u);
        } catch (const Abort&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the script stopped: " << e.what();
        }
        // The program is ended as the frame's close box would, as often as
        // needed (a dialog may be open over it), while it still runs.
        // Each close is given a quarter of a second; the program's end is
        // seen as it comes, not at the end of that quarter.
        for (int i = 0; i < 40 && !programDone; ++i) {
            post(endProgram);
            const auto next = std::chrono::steady_clock::now() + 250ms;
            while (!programDone && std::chrono::steady_clock::now() < next)
                std::this_thread::sleep_for(2ms);
        }
        if (!programDone) ADD_FAILURE() << "the program did not end";
        scriptDone = true;
    });
    program();
    programDone = true;
    setEnded(true);
    while (!scriptDone) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(5ms);
    }
    user.join();
    QCoreApplication::processEvents();
}

} // namespace userpath
