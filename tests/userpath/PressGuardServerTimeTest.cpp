// The presses the X server hands over after an action's end that the clerk
// gave before it, by the server's clock, are dropped: a guarded button's
// action runs (Space on it), a click on the button is given while it runs,
// and the X server hands that click over only once the action is over. Here
// the events go through the X server to the program's window with the times
// chosen (a sent event keeps the time it is given), read against the
// server's own clock, so that "given before the end, handed over after it"
// is exact whatever the machine's load. The pointer and the keyboard are
// kept apart: a key of a later time does not let the pointer's held click
// through. And a second end while the pointer's drop is armed moves it on:
// a click given between the two ends is dropped too. A click on another
// button, of a time after the last end, comes last: once it has reached its
// button, what came before it has been taken in.
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/ServerTime.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A connection of this side's own to the program's X server: it reads the
// server's clock (the SYNC extension's server-time counter, the clock the
// press guard reads at an action's end) and sends key and button events to
// the program's windows with the times it is given.
class ServerInput {
public:
    ServerInput() {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        if (!c_ || xcb_connection_has_error(c_)) {
            error_ = QStringLiteral("no connection to the X server of DISPLAY");
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        root_ = it.data ? it.data->root : 0;
        counter_ = qv::FindServerTimeCounter(c_);
        if (counter_ == 0)
            error_ = QStringLiteral("the X server has no server-time counter (SYNC)");
        space = keycodeOf(0x20);    // XK_space
        letter = keycodeOf(0x61);   // XK_a
        if (error_.isEmpty() && (!space || !letter))
            error_ = QStringLiteral("the X server's keyboard has no space or no letter a");
    }
    ~ServerInput() {
        if (c_)
            xcb_disconnect(c_);
    }
    ServerInput(const ServerInput&) = delete;
    ServerInput& operator=(const ServerInput&) = delete;

    QString Error() const { return error_; }

    // The server's time now (0 after a failure, which is reported).
    std::uint32_t Now() {
        std::uint32_t now = 0;
        if (!qv::QueryServerTime(c_, counter_, now))
            ADD_FAILURE() << "the X server did not tell its time";
        return now;
    }

    // The server's first time after t (its clock counts milliseconds: at
    // most a few are waited for).
    std::uint32_t After(std::uint32_t t) {
        for (const QDeadlineTimer deadline(5000); !deadline.hasExpired();) {
            const std::uint32_t now = Now();
            if (qv::ServerTimeAfter(now, t))
                return now;
            QThread::usleep(200);
        }
        ADD_FAILURE() << "the X server's clock stands still";
        return t + 1;
    }

    // A key pressed and let go on the window holding `w`, at that time.
    void Key(QWidget* w, std::uint8_t keycode, std::uint32_t time) {
        give(w, XCB_KEY_PRESS, keycode, 0, time);
        give(w, XCB_KEY_RELEASE, keycode, 0, time);
        xcb_flush(c_);
    }

    // The left button pressed and let go at the centre of `w`, at that time.
    void Click(QWidget* w, std::uint32_t time) {
        give(w, XCB_BUTTON_PRESS, 1, 0, time);
        give(w, XCB_BUTTON_RELEASE, 1, XCB_BUTTON_MASK_1, time);
        xcb_flush(c_);
    }

    std::uint8_t space = 0;
    std::uint8_t letter = 0;

private:
    // One event to the window holding w, at w's centre: sent with no event
    // mask, it goes to the client that made the window, the program.
    void give(QWidget* w, std::uint8_t type, std::uint8_t detail, std::uint16_t state, std::uint32_t time) {
        QWidget* top = w->window();
        const QPoint local = w->mapTo(top, w->rect().center());
        const QPoint global = w->mapToGlobal(w->rect().center());
        xcb_button_press_event_t e;   // a key event has the same layout
        std::memset(&e, 0, sizeof e);
        e.response_type = type;
        e.detail = detail;
        e.time = time;
        e.root = root_;
        e.event = xcb_window_t(top->winId());
        e.child = XCB_WINDOW_NONE;
        e.root_x = std::int16_t(global.x());
        e.root_y = std::int16_t(global.y());
        e.event_x = std::int16_t(local.x());
        e.event_y = std::int16_t(local.y());
        e.state = state;
        e.same_screen = 1;
        static_assert(sizeof e == 32);
        xcb_send_event(c_, 0, e.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    }

    std::uint8_t keycodeOf(std::uint32_t keysym) {
        if (!c_ || xcb_connection_has_error(c_))
            return 0;
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const std::uint8_t first = setup->min_keycode;
        const std::uint8_t count = std::uint8_t(setup->max_keycode - first + 1);
        xcb_get_keyboard_mapping_reply_t* map =
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, first, count), nullptr);
        if (!map)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        const int n = xcb_get_keyboard_mapping_keysyms_length(map);
        std::uint8_t found = 0;
        for (int i = 0; perCode > 0 && i < n && !found; i += perCode)
            if (syms[i] == keysym)
                found = std::uint8_t(first + i / perCode);
        std::free(map);
        return found;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint32_t counter_ = 0;
    QString error_;
};

TEST(PressGuardServerTime, AClickGivenBeforeTheLastEndIsDroppedWhenHandedOverAfterIt) {
    ServerInput x;
    ASSERT_EQ(x.Error(), QString());
    const struct {
        const char* what;
        int actions;      // ended one after the other, each started with Space
        bool laterKey;    // a key of a time after the last end, handed over before the click
    } cases[] = {
        {"a key given after the end comes first: the keyboard's drop is over, the pointer's is not", 1, true},
        {"two ends in a row while the pointer's drop is armed: the click given between them", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Prensa"));
        window.resize(300, 200);
        auto* layout = new QVBoxLayout(&window);
        auto* save = new QPushButton(QStringLiteral("Guardar"), &window);
        auto* other = new QPushButton(QStringLiteral("Otro"), &window);
        layout->addWidget(save);
        layout->addStretch();
        layout->addWidget(other);
        int runs = 0;
        int others = 0;
        std::uint32_t since = x.Now();   // not before the last end
        std::uint32_t given = 0;         // the click's time, given while the last action ran
        qv::GuardPresses(save, &window, [&] {
            ++runs;
            given = x.After(since);
        });
        QObject::connect(other, &QPushButton::clicked, [&] { ++others; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000)) << "the window shown and active";
        save->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return save->hasFocus(); }, 10000)) << "Guardar has the focus";

        // The actions are started from the keys: a click would leave the
        // button's last release close before the held click, which the guard
        // then takes for a double click's second press.
        for (int i = 0; i < c.actions; ++i) {
            x.Key(&window, x.space, x.After(since));
            ASSERT_TRUE(QTest::qWaitFor([&] { return runs == i + 1 && !qv::IsPressRunning(&window); }, 10000))
                << "Space on Guardar ran its action, " << i + 1 << " time(s)";
            since = x.Now();
        }
        if (c.laterKey)
            x.Key(&window, x.letter, x.After(since));
        x.Click(save, given);
        x.Click(other, x.After(since));
        // A held click let through runs an action that ends anew and may drop
        // the later click too: the wait ends on either.
        ASSERT_TRUE(QTest::qWaitFor([&] { return others == 1 || runs > c.actions; }, 10000))
            << "the click on Otro, given after the end, reached its button";
        EXPECT_EQ(runs, c.actions) << "the click given before the last end ran the action again";
    }
}

} // namespace
