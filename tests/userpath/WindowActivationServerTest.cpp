// Giving a window of the program the keyboard on a bare X server (no window
// manager): a window that has the server's keyboard already is taken as the
// active one at once (no request moves the keyboard, so the server says
// nothing); and a window asked for after another client took the keyboard
// later than the last event the program read gets it, the request stamped
// with the server's time now rather than the toolkit's older one. Each is
// the race a wait window's end makes, made certain here by another client
// of the server's own and the program's thread kept from reading meanwhile.
#include "runtime/ui/ServerTime.h"
#include "runtime/ui/WindowActivation.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace {

// A client of this side's own on the program's display.
class OtherClient {
public:
    OtherClient() {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        if (!c_ || xcb_connection_has_error(c_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        screen_ = it.data;
    }
    ~OtherClient() {
        if (c_)
            xcb_disconnect(c_);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;
    bool Ok() const { return c_ && !xcb_connection_has_error(c_) && screen_; }

    // The server's keyboard focus now.
    xcb_window_t Focus() {
        xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const xcb_window_t w = f ? f->focus : xcb_window_t(XCB_WINDOW_NONE);
        std::free(f);
        return w;
    }
    // Moves the keyboard to `w` at the server's time now.
    void FocusOn(xcb_window_t w) {
        xcb_generic_error_t* e =
            xcb_request_check(c_, xcb_set_input_focus_checked(c_, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME));
        EXPECT_EQ(e, nullptr) << "the other client could not take the keyboard";
        std::free(e);
    }
    // A window of its own, shown (the other program the clerk turns to).
    xcb_window_t Window() {
        if (own_)
            return own_;
        own_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, own_, screen_->root, 900, 700, 80, 60, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        xcb_map_window(c_, own_);
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));   // a round trip: mapped
        return own_;
    }

private:
    xcb_connection_t* c_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    xcb_window_t own_ = 0;
};

// A window of the program, shown with the keyboard (asked of the server
// directly: no window manager hands it over).
struct Shown {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    explicit Shown(const char* title, bool activates = true) {
        window.setAttribute(Qt::WA_ShowWithoutActivating, !activates);
        window.setWindowTitle(QString::fromLatin1(title));
        window.resize(240, 80);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    }
    xcb_window_t Id() { return xcb_window_t(window.winId()); }
};

TEST(WindowActivationServer, AWindowThatHasTheServersKeyboardIsTakenAsTheActiveOneAtOnce) {
    OtherClient x;
    ASSERT_TRUE(x.Ok()) << "no X server on DISPLAY";
    Shown beneath("Debajo");
    x.FocusOn(beneath.Id());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &beneath.window; }, 10000))
        << "the window beneath never took the keyboard";
    // a window shown over it and taken for the active one, hidden before the
    // keyboard stayed with it (the server gave it back beneath meanwhile):
    // the program reads none of what the server says of it
    Shown over("Encima", false);
    QApplication::setActiveWindow(&over.window);
    for (const QDeadlineTimer deadline(5000); x.Focus() != over.Id() && !deadline.hasExpired();)
        QThread::msleep(1);
    ASSERT_EQ(x.Focus(), over.Id()) << "the window over it never had the keyboard";
    x.FocusOn(beneath.Id());
    over.window.hide();
    ASSERT_EQ(x.Focus(), beneath.Id()) << "the keyboard left the window beneath (over is " << over.Id() << ")";
    ASSERT_NE(QApplication::activeWindow(), &beneath.window) << "the case's race did not happen";
    qv::ActivateWindow(beneath.box);
    EXPECT_EQ(QApplication::activeWindow(), &beneath.window) << "not taken as the active one";
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &beneath.window);
}

TEST(WindowActivationServer, AWindowAskedForAfterAnotherClientTookTheKeyboardGetsIt) {
    OtherClient x;
    ASSERT_TRUE(x.Ok()) << "no X server on DISPLAY";
    Shown program("Programa");
    x.FocusOn(program.Id());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &program.window; }, 10000));
    const xcb_window_t other = x.Window();
    // the program reads nothing from now on: its last event's time is older
    // than the other client's taking of the keyboard
    QThread::msleep(20);
    x.FocusOn(other);
    ASSERT_EQ(x.Focus(), other);
    qv::ActivateWindow(program.box);
    EXPECT_TRUE(QTest::qWaitFor([&] { return x.Focus() == program.Id(); }, 3000))
        << "the request was dropped: the keyboard stays with the other client";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &program.window; }, 3000));
}

} // namespace
