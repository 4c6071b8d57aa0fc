// The wait window "Registro ocupado" given up from the keyboard, as its
// "Cancelar" is: while the payables' sending waits for the payment row
// another program holds uncommitted, the clerk presses Esc, Enter or the
// keypad's Enter on the window (real keys, through the X server), with the
// keyboard on its button as it is shown, or on the window itself with no
// button focused. The sending ends at once, the other program still holding
// its row, with nothing of the held supplier applied; and once the other
// program lets go, the next sending applies it.
//
// While the statement waits the window takes every key and click within a
// frame of its being given (in the server's wait and in the embedded
// engine's tries alike), never after a pause of its own.
//
// And the window takes the keyboard as it shows, over the screen that
// waits, with and without a window manager: the key pressed as it appears,
// with no click on it first, gives the wait up; what is typed meanwhile
// reaches nothing of the screen beneath; and after it the keyboard is back
// on the widget that had it.
#include "Program.h"
#include "RealInput.h"
#include "RealInputTest.h"

#include "tests/support/WaitWindow.h"

#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/WindowActivation.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using userpath::User;

constexpr unsigned kEscape = 0xff1b;    // XK_Escape
constexpr unsigned kReturn = 0xff0d;    // XK_Return
constexpr unsigned kKeypadEnter = 0xff8d;   // XK_KP_Enter

const QString kTitle = QStringLiteral("Registro ocupado");

QWidget* waitWindow() { return zeptest::ShownWaitWindow(); }
bool actionRunning() { return zeptest::ActiveScreensPressRunning(); }

class WaitWindowKeysPath : public userpath::RealInputTest {
protected:
    // The payables' sending panel from the menu, as CAPTURA, on "Actualización
    // de documentos" (supplier 961's payment to apply).
    static void OpenUpdateOfDocuments(User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("7 Envío y actualización de documentos seleccionados")});
        u.WaitScreen(QStringLiteral("WCPENVIOCHE"));
        u.ClickWidget(QStringLiteral("radQVVTipo2"));
    }
};

TEST_P(WaitWindowKeysPath, EscapeAndEnterOnTheWaitWindowGiveTheActionUp) {
    const QString held = QStringLiteral("SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 961");
    const QString before = Peek(held);
    ASSERT_NE(before, QStringLiteral("0"));
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    const struct {
        const char* what;
        unsigned key;
        bool onButton;   // the keyboard on "Cancelar" (else on the window, no button focused)
    } cases[] = {
        {"Esc, on the button", kEscape, true},
        {"Enter, on the button", kReturn, true},
        {"the keypad's Enter, on the button", kKeypadEnter, true},
        {"Esc, on the window", kEscape, false},
        {"Enter, on the window", kReturn, false},
    };
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        OpenUpdateOfDocuments(u);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            auto other = OtherProgram();
            ASSERT_TRUE(other);
            ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961")), 0);
            u.NewMessages();
            const QPoint accept = userpath::CentreOf(u, QStringLiteral("Aceptar"));
            ASSERT_FALSE(accept.isNull());
            // a clerk's next click, not the second of a double click on the button
            QThread::msleep(u.Ask([] { return QApplication::doubleClickInterval(); }) + 100);
            std::fprintf(stderr, "user: click Aceptar (real)\n");
            mouse->Click(accept);
            bool shown = false;
            for (const QDeadlineTimer deadline(10000); !(shown = mouse->WindowShown(kTitle)) && !deadline.hasExpired();)
                QThread::msleep(20);
            ASSERT_TRUE(shown) << "the sending did not wait for the other program's row";
            // the clerk clicks on its text, as on a window to bring it the keyboard
            const QPoint text = u.Ask([] {
                QWidget* w = waitWindow();
                QWidget* label = w ? w->findChild<QWidget*>(QStringLiteral("lblLockWait")) : nullptr;
                return label ? label->mapToGlobal(label->rect().center()) : QPoint();
            });
            ASSERT_FALSE(text.isNull());
            mouse->Click(text);
            u.WaitUntil([] { return waitWindow() && waitWindow()->isActiveWindow(); },
                        QStringLiteral("the wait window active"), 5s);
            if (!c.onButton)
                u.Ask([] {
                    if (QWidget* f = waitWindow()->focusWidget())
                        f->clearFocus();
                });
            EXPECT_EQ(u.Ask([] {
                QWidget* f = waitWindow() ? waitWindow()->focusWidget() : nullptr;
                return f ? f->objectName() : QString();
            }),
                      c.onButton ? QStringLiteral("Btn_cancel") : QString());
            EXPECT_EQ(mouse->FocusedWindowTitle(), kTitle) << "the keys would not reach the wait window";
            std::fprintf(stderr, "user: %s (real)\n", c.what);
            mouse->Key(c.key);
            // given up as "Cancelar" gives it up: at once, the other program still holding its row
            bool over = false;
            for (const QDeadlineTimer deadline(3000); !(over = !u.Ask(actionRunning)) && !deadline.hasExpired();)
                QThread::msleep(20);
            EXPECT_TRUE(over) << "the key gave nothing up: the sending still waits for the other program";
            EXPECT_FALSE(mouse->WindowShown(kTitle));
            EXPECT_EQ(other->rollback(), 0);
            u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the sending over"), 40s);
            u.Idle();
            // the sending told its end once: the key started nothing else
            EXPECT_EQ(u.NewMessages().size(), 1);
            EXPECT_EQ(Peek(held), before) << "the held supplier's payment was applied";
        }
        // the other program gone, the sending applies it
        u.NewMessages();
        QThread::msleep(u.Ask([] { return QApplication::doubleClickInterval(); }) + 100);
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("El sistema actualizó"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(held), QStringLiteral("0"));
}

// When each key and button press reaches the wait window, by the clock
// the program's thread and the test's share (installed on the program's
// thread): a key as it reaches the window (which drops what it does not
// take), a press as it reaches the widget clicked.
class PressesTaken : public QObject {
public:
    std::vector<std::int64_t> at;   // steady clock, in microseconds

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* window = waitWindow();
        if (!window) return false;
        if (event->type() == QEvent::KeyPress && watched == window->windowHandle()) at.push_back(Now());
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()) &&
                window->isAncestorOf(w))
                at.push_back(Now());
        }
        return false;
    }

public:
    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// While the statement waits (in the server for the row another program
// holds; on the embedded engine through its tries while the other program
// holds the database), the wait window takes each key and click as it
// comes: within a frame of its being given, never at the end of a pause.
TEST_P(WaitWindowKeysPath, TheWaitWindowTakesEachKeyAndClickWithinAFrameWhileTheStatementWaits) {
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        OpenUpdateOfDocuments(u);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961")), 0);
        const QPoint accept = userpath::CentreOf(u, QStringLiteral("Aceptar"));
        ASSERT_FALSE(accept.isNull());
        std::fprintf(stderr, "user: click Aceptar (real)\n");
        mouse->Click(accept);
        bool shown = false;
        for (const QDeadlineTimer deadline(10000); !(shown = mouse->WindowShown(kTitle)) && !deadline.hasExpired();)
            QThread::msleep(5);
        ASSERT_TRUE(shown) << "the sending did not wait for the other program's row";
        u.WaitUntil([] { return waitWindow() && waitWindow()->isActiveWindow(); }, QStringLiteral("the wait window active"),
                    5s);
        auto* taken = u.Ask([] {
            auto* t = new PressesTaken;
            qApp->installEventFilter(t);
            return t;
        });
        const QPoint cancel = u.Ask([] {
            QWidget* b = waitWindow()->findChild<QWidget*>(QStringLiteral("Btn_cancel"));
            return b ? b->mapToGlobal(b->rect().center()) : QPoint();
        });
        ASSERT_FALSE(cancel.isNull());
        // digits, which the window takes and drops, a while apart; then a click on "Cancelar"
        std::vector<std::int64_t> given;
        for (int k = 0; k < 8; ++k) {
            given.push_back(PressesTaken::Now());
            mouse->Key(0x37);   // XK_7
            QThread::msleep(70 + 13 * k);
        }
        std::fprintf(stderr, "user: click Cancelar (real)\n");
        given.push_back(PressesTaken::Now());
        mouse->Click(cancel);
        u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the sending given up"), 5s);
        const std::vector<std::int64_t> at = u.Ask([taken] {
            qApp->removeEventFilter(taken);
            const std::vector<std::int64_t> a = taken->at;
            delete taken;
            return a;
        });
        ASSERT_EQ(at.size(), given.size()) << "the wait window did not take every key and click";
        for (size_t k = 0; k < given.size(); ++k) {
            SCOPED_TRACE(k + 1 < given.size() ? "a key" : "the click on Cancelar");
            std::fprintf(stderr, "taken after %.1f ms\n", double(at[k] - given[k]) / 1000.0);
            EXPECT_LE(at[k] - given[k], 20000) << "taken " << double(at[k] - given[k]) / 1000.0 << " ms after it was given";
        }
        EXPECT_EQ(other->rollback(), 0);
        u.Idle();
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The keys that reach a widget of the program outside the wait window while
// it is shown (installed on the program's thread, before the wait window's
// own filter: what that filter takes never comes here).
class KeysBeneath : public QObject {
public:
    QStringList reached;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !waitWindow()) return false;
        for (QObject* o = watched; o; o = o->parent())
            if (o == waitWindow()) return false;
        reached << watched->objectName();
        return false;
    }
};

class WaitWindowFocusPath : public WaitWindowKeysPath {
protected:
    // The sending's wait, given up by `key` pressed as the window appears
    // (no click on it first), a digit typed before it.
    void GiveUpAsItAppears(const char* what, unsigned key);
    // The window's place: over the screen that waits, whatever the
    // display's corner holds, and the keyboard on it.
    void OpensOverTheWaitingScreen();
    // The keyboard put on "Aceptar", as the clerk's click leaves it: the
    // button's name into had, and into xHad the program's window as the X
    // server names the one with its keyboard.
    void KeyboardOnAccept(User& u, QString& had, QString& xHad) {
        had = u.Ask([] {
            QWidget* s = qv::MainForm::Instance()->ActiveScreen();
            for (auto* b : s->findChildren<QPushButton*>())
                if (b->text().remove(u'&') == QLatin1String("Aceptar")) {
                    b->setFocus(Qt::MouseFocusReason);
                    return b->objectName();
                }
            return QString();
        });
        ASSERT_FALSE(had.isEmpty());
        // the X server's keyboard on the program's window, as the click
        // would put it: after a list's or a menu's popup a bare X server may
        // have left it on the root, with the program's window still taken
        // for the active one
        for (const QDeadlineTimer deadline(5000);
             (xHad = mouse->FocusedWindowTitle()).isEmpty() && !deadline.hasExpired();) {
            u.Ask([] {
                qv::ActivateWindow(qv::MainForm::Instance());
                return true;
            });
            QThread::msleep(20);
        }
        ASSERT_FALSE(xHad.isEmpty());
        ASSERT_NE(xHad, kTitle);
    }
};

void WaitWindowFocusPath::GiveUpAsItAppears(const char* what, unsigned key) {
    SCOPED_TRACE(what);
    const QString held = QStringLiteral("SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 961");
    const QString before = Peek(held);
    ASSERT_NE(before, QStringLiteral("0"));
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        OpenUpdateOfDocuments(u);
        {
            auto other = OtherProgram();
            ASSERT_TRUE(other);
            ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961")), 0);
            u.NewMessages();
            QString had, xHad;
            KeyboardOnAccept(u, had, xHad);
            if (HasFatalFailure()) return;
            auto* beneath = u.Ask([] {
                auto* k = new KeysBeneath;
                qApp->installEventFilter(k);
                return k;
            });
            const QPoint accept = userpath::CentreOf(u, QStringLiteral("Aceptar"));
            ASSERT_FALSE(accept.isNull());
            std::fprintf(stderr, "user: click Aceptar (real)\n");
            mouse->Click(accept);
            bool shown = false;
            for (const QDeadlineTimer deadline(10000); !(shown = mouse->WindowShown(kTitle)) && !deadline.hasExpired();)
                QThread::msleep(5);
            ASSERT_TRUE(shown) << "the sending did not wait for the other program's row";
            // typed as the window appears: a digit, then the key that gives up
            std::fprintf(stderr, "user: 7 and %s (real), no click first\n", what);
            mouse->Key(0x37);   // XK_7
            mouse->Key(key);
            bool over = false;
            for (const QDeadlineTimer deadline(3000); !(over = !u.Ask(actionRunning)) && !deadline.hasExpired();)
                QThread::msleep(20);
            EXPECT_TRUE(over) << "the key gave nothing up: the sending still waits for the other program";
            EXPECT_FALSE(mouse->WindowShown(kTitle));
            // where it showed, and what it let through
            const QStringList reached = u.Ask([beneath] {
                qApp->removeEventFilter(beneath);
                const QStringList r = beneath->reached;
                delete beneath;
                return r;
            });
            EXPECT_EQ(reached, QStringList()) << "keys typed during the wait reached the screen beneath";
            EXPECT_EQ(other->rollback(), 0);
            u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the sending over"), 40s);
            u.Idle();
            // the keyboard back on the widget that had it, in the program's window
            u.WaitUntil([had] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == had; },
                        QStringLiteral("the keyboard back on ") + had, 5s);
            bool back = false;
            for (const QDeadlineTimer deadline(5000); !(back = mouse->FocusedWindowTitle() == xHad) &&
                                                      !deadline.hasExpired();)
                QThread::msleep(20);
            EXPECT_TRUE(back) << "the X server's keyboard is on " << mouse->FocusedWindowTitle().toStdString();
            EXPECT_EQ(u.NewMessages().size(), 1);   // the sending told its end once
            EXPECT_EQ(Peek(held), before) << "the held supplier's payment was applied";
        }
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// Asked while the window shows, from the program's thread.
void WaitWindowFocusPath::OpensOverTheWaitingScreen() {
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        OpenUpdateOfDocuments(u);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961")), 0);
        mouse->Click(userpath::CentreOf(u, QStringLiteral("Aceptar")));
        bool shown = false;
        for (const QDeadlineTimer deadline(10000); !(shown = mouse->WindowShown(kTitle)) && !deadline.hasExpired();)
            QThread::msleep(20);
        ASSERT_TRUE(shown);
        const auto placed = u.Ask([] {
            QWidget* w = waitWindow();
            QWidget* screen = qv::MainForm::Instance()->ActiveScreen();
            QWidget* sub = screen;
            while (sub && !qobject_cast<QMdiSubWindow*>(sub)) sub = sub->parentWidget();
            if (!w || !sub) return QString(QStringLiteral("no window"));
            const QRect over(sub->mapToGlobal(QPoint(0, 0)), sub->size());
            const QPoint centre = w->frameGeometry().center();
            return over.contains(centre) ? QString() : QStringLiteral("the wait window's centre %1,%2 outside the "
                                                                      "screen %3,%4 %5x%6")
                                                           .arg(centre.x()).arg(centre.y()).arg(over.x()).arg(over.y())
                                                           .arg(over.width()).arg(over.height());
        });
        EXPECT_EQ(placed, QString());
        bool focused = false;
        for (const QDeadlineTimer deadline(2000); !(focused = mouse->FocusedWindowTitle() == kTitle) &&
                                                  !deadline.hasExpired();)
            QThread::msleep(10);
        EXPECT_TRUE(focused) << "the keyboard stayed on " << mouse->FocusedWindowTitle().toStdString();
        mouse->Key(kEscape);
        u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the sending given up"), 10s);
        EXPECT_EQ(other->rollback(), 0);
        u.Idle();
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_P(WaitWindowFocusPath, TheWaitWindowOpensOverTheWaitingScreenAndTakesTheKeyboard) {
    OpensOverTheWaitingScreen();
}

TEST_P(WaitWindowFocusPath, AKeyPressedAsTheWaitWindowAppearsGivesItUpAndTypesNothingBeneath) {
    GiveUpAsItAppears("Esc", kEscape);
}

TEST_P(WaitWindowFocusPath, TheKeypadsEnterPressedAsTheWaitWindowAppearsGivesItUp) {
    GiveUpAsItAppears("the keypad's Enter", kKeypadEnter);
}

// The same under a window manager, which frames the windows and hands the
// keyboard over itself.
class WaitWindowFocusUnderWindowManagerPath : public WaitWindowFocusPath {
protected:
    WaitWindowFocusUnderWindowManagerPath() { underWindowManager = true; }
};

TEST_P(WaitWindowFocusUnderWindowManagerPath, TheWaitWindowOpensOverTheWaitingScreenAndTakesTheKeyboard) {
    OpensOverTheWaitingScreen();
}

TEST_P(WaitWindowFocusUnderWindowManagerPath, AKeyPressedAsTheWaitWindowAppearsGivesItUpAndTypesNothingBeneath) {
    GiveUpAsItAppears("Enter", kReturn);
}

// The window manager busy as the wait window shows (stopped here, as a
// loaded machine keeps it from framing the window and handing it the
// keyboard): the clerk's Enter, typed with the keyboard still on the screen
// that waits, gives the wait up before the window ever took the keyboard.
// The keyboard is then where it never stopped being, on the screen's
// window, and the program has it there: on the widget that had it, in the
// active window, and the next key typed reaches it.
TEST_P(WaitWindowFocusUnderWindowManagerPath, AGiveUpBeforeTheWindowManagerShowsTheWaitWindowLeavesTheKeyboardOnTheScreen) {
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        OpenUpdateOfDocuments(u);
        auto other = Hold(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961"));
        ASSERT_TRUE(other);
        u.NewMessages();
        QString had, xHad;
        KeyboardOnAccept(u, had, xHad);
        if (HasFatalFailure()) return;
        wm->Pause();
        // "Aceptar" pressed with the space bar (a click would wait for the
        // window manager's own hold on the mouse)
        std::fprintf(stderr, "user: space on Aceptar (real), the window manager busy\n");
        mouse->Key(0x20);   // XK_space
        bool shown = false;
        for (const QDeadlineTimer deadline(10000); !(shown = u.Ask([] { return waitWindow() != nullptr; })) &&
                                                   !deadline.hasExpired();)
            QThread::msleep(10);
        if (!shown) wm->Resume();
        ASSERT_TRUE(shown) << "the sending did not wait for the other program's row";
        EXPECT_FALSE(mouse->WindowShown(kTitle)) << "the window manager framed the wait window all the same";
        std::fprintf(stderr, "user: Enter (real), the keyboard on %s\n", qUtf8Printable(mouse->FocusedWindowTitle()));
        mouse->Key(kReturn);
        bool over = false;
        for (const QDeadlineTimer deadline(5000); !(over = !u.Ask(actionRunning)) && !deadline.hasExpired();)
            QThread::msleep(20);
        wm->Resume();
        EXPECT_TRUE(over) << "Enter gave nothing up: the sending still waits for the other program";
        EXPECT_EQ(other->rollback(), 0);
        u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the sending over"), 40s);
        u.Idle();
        // what the window manager missed while stopped handled (the wait
        // window it never framed, the keyboard asked for meanwhile), as on
        // a machine no longer loaded
        ASSERT_TRUE(mouse->WindowManagerCaughtUp()) << "the window manager never went on";
        // the keyboard where it stood, and the program knowing it
        EXPECT_EQ(mouse->FocusedWindowTitle(), xHad);
        u.WaitUntil(
            [had] {
                QWidget* f = QApplication::focusWidget();
                return f && f->objectName() == had && f->window() == QApplication::activeWindow();
            },
            QStringLiteral("the keyboard back on ") + had + QStringLiteral(", in the active window"), 5s);
        // the clerk's next key reaches it: Tab moves the keyboard on
        std::fprintf(stderr, "user: Tab (real)\n");
        mouse->Key(0xff09);   // XK_Tab
        u.WaitUntil([had] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() != had; },
                    QStringLiteral("Tab typed after the wait moving the keyboard on from ") + had, 5s);
        EXPECT_EQ(u.NewMessages().size(), 1);   // the sending told its end once
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, WaitWindowKeysPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, WaitWindowFocusPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, WaitWindowFocusUnderWindowManagerPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace
