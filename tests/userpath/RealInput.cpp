/*
 * Makes mouse and keyboard events in the X server over a private xcb connection, and asks the same
 * server about focus, titles and shown windows. The constructor leaves either a usable connection
 * or a reason in error_, and with a reason set the calls give up before using the connection.
 * Input goes through fake, which only queues a request; sync then sends the queue and waits until
 * the server has worked through it. HoldClicks and LetGo form a pair joined by held_. The two free
 * functions find, on the program's own thread, the screen point that Click is then given.
 */
#include "RealInput.h"

#include "User.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace userpath {

namespace {

// The test extension's one request used here: FakeInput (minor 2), as the
// protocol lays it out.
struct FakeInputRequest {
    // major, minor and length stay zero in fake: xcb writes them when it sends the request.
    std::uint8_t major;
    std::uint8_t minor;
    std::uint16_t length;
    std::uint8_t type;
    std::uint8_t detail;
    std::uint8_t pad0[2];
    // Zero means no delay, so the server makes the event at once.
    std::uint32_t time;
    std::uint32_t root;
    std::uint8_t pad1[8];
    std::int16_t rootX;
    std::int16_t rootY;
    std::uint8_t pad2[7];
    std::uint8_t deviceid;
};
// The bytes go to the server as they lie in memory, so padding added by the compiler would shift
// the fields. The size is 36 bytes, nine of the protocol's four-byte units.
static_assert(sizeof(FakeInputRequest) == 36);

// xcb looks up the extension's major opcode through this object and keeps its own index in the
// second member, so it can't be const and must outlive the requests.
xcb_extension_t testExtension = {"XTEST", 0};

// Reduces a caption to what a person reads: "&Imprimir\tCtrl+P" becomes "Imprimir". The mnemonic
// mark goes first, then what follows the tab (the shortcut), then outer blanks.
QString plain(QString caption) {
    caption.remove(QLatin1Char('&'));
    return caption.section(QLatin1Char('\t'), 0, 0).trimmed();
}

} // namespace

RealInput::RealInput() {
    int screen = 0;
    // screen receives the screen number named by DISPLAY: 1 for ":0.1", 0 when none is given.
    c_ = xcb_connect(nullptr, &screen);
    // xcb_connect returns an object even when it can't connect, so the error state has to be asked
    // for as well as the pointer.
    if (!c_ || xcb_connection_has_error(c_)) {
        error_ = QStringLiteral("no connection to the X server of DISPLAY");
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    // Roots come as a list without random access; stepping screen times reaches the wanted one,
    // and it.rem stops the walk at the list's end.
    for (int i = 0; i < screen && it.rem; ++i)
        xcb_screen_next(&it);
    root_ = it.data ? it.data->root : 0;
    const QByteArray name("XTEST");
    xcb_query_extension_reply_t* ext =
        xcb_query_extension_reply(c_, xcb_query_extension(c_, std::uint16_t(name.size()), name.constData()), nullptr);
    if (!ext || !ext->present)
        error_ = QStringLiteral("the X server has no test extension (XTEST)");
    else
        opcode_ = ext->major_opcode;
    // Replies belong to the caller and come from malloc, hence free here and after each reply
    // below; free accepts the null of a failed request.
    std::free(ext);
}

// A connection that failed to open is released here too, since xcb still allocated it.
RealInput::~RealInput() {
    if (c_)
        xcb_disconnect(c_);   // the other program's window goes with it
}

// The window is made on the first call and kept in other_, so later calls only show it again and
// focus it.
void RealInput::TakeKeyboard() {
    if (!error_.isEmpty())
        return;
    if (!other_) {
        other_ = xcb_generate_id(c_);
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const std::uint32_t overrideRedirect = 1;   // no window manager places or frames it
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, other_, root_, 0, 0, 8, 8, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          s->root_visual, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    }
    xcb_map_window(c_, other_);
    // The focus can go only to a viewable window, so the map request comes first.
    // Override-redirect makes the server map it directly instead of passing the request to a
    // window manager. POINTER_ROOT says where the focus falls when this window disappears.
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, other_, XCB_CURRENT_TIME);
    sync();
}

void RealInput::GiveBackKeyboard() {
    if (!error_.isEmpty() || !other_)
        return;
    // Unmapping makes the server move the focus to PointerRoot, not to the program's window. The
    // window itself is kept for the next TakeKeyboard.
    xcb_unmap_window(c_, other_);
    sync();
}

// Queues one event without sending it; callers end with sync. type is an X event code and detail
// the button or keycode. For a motion, detail 0 means that the point is absolute; presses and
// releases leave the point at its default, because they happen where the pointer or the focus
// already is.
void RealInput::fake(int type, int detail, QPoint at) {
    if (!error_.isEmpty())
        return;
    FakeInputRequest r;
    std::memset(&r, 0, sizeof r);
    r.type = std::uint8_t(type);
    r.detail = std::uint8_t(detail);
    r.root = root_;
    r.rootX = std::int16_t(at.x());
    r.rootY = std::int16_t(at.y());
    static const xcb_protocol_request_t request = {
        .count = 1, .ext = &testExtension, .opcode = 2, .isvoid = 1};
    // xcb_send_request uses the two entries in front of the vector it is given for its own data.
    // The request therefore sits in the third entry and parts + 2 is passed; a one-element array
    // would let xcb write outside it.
    iovec parts[3];
    parts[2].iov_base = &r;
    parts[2].iov_len = sizeof r;
    xcb_send_request(c_, 0, parts + 2, &request);
}

void RealInput::sync() {
    // a round trip: the server has handled (and sent on) what came before
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void RealInput::Click(QPoint global) {
    if (!error_.isEmpty()) {
        ADD_FAILURE() << error_.toStdString();
        return;
    }
    // A button event carries no position of its own, so the pointer has to be at the point before
    // the press.
    fake(XCB_MOTION_NOTIFY, 0, global);
    sync();
    fake(XCB_BUTTON_PRESS, 1);
    fake(XCB_BUTTON_RELEASE, 1);
    // The server's reply to this round trip comes after the events it sent to this connection, so
    // a press taken by a HoldClicks grab has been read in by the time Click returns. A frozen
    // pointer holds back device events, not replies, so this doesn't block during a hold.
    sync();
}

// Searches the server's current keyboard map for the first key that carries the symbol at any
// shift level. Zero can stand for "none" because X keycodes start at 8. The level isn't reported,
// so a symbol that needs Shift gives only its key.
int RealInput::keycode(unsigned keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, xcb_keycode_t(first), std::uint8_t(count)), nullptr);
    int code = 0;
    if (map && map->keysyms_per_keycode > 0) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int n = xcb_get_keyboard_mapping_keysyms_length(map);
        for (int i = 0; i < n && code == 0; ++i)
            if (syms[i] == keysym)
                code = first + i / map->keysyms_per_keycode;
    }
    std::free(map);
    if (code == 0)
        ADD_FAILURE() << "no key of the keyboard gives the symbol " << std::hex << keysym;
    return code;
}

void RealInput::Key(unsigned keysym, unsigned held) {
    if (!error_.isEmpty()) {
        ADD_FAILURE() << error_.toStdString();
        return;
    }
    const int code = keycode(keysym);
    const int holding = held ? keycode(held) : 0;
    // Both keys are resolved before anything is pressed, so a missing one can't leave the held key
    // down. keycode has already recorded the failure.
    if (code == 0 || (held && holding == 0))
        return;
    if (holding)
        fake(XCB_KEY_PRESS, holding);
    fake(XCB_KEY_PRESS, code);
    fake(XCB_KEY_RELEASE, code);
    // The held key is released last, so it covers both the press and the release of the main key.
    if (holding)
        fake(XCB_KEY_RELEASE, holding);
    sync();
}

// Polls for a property that the window manager sets in reply to a message. With no window manager
// running nobody sets it, and the call returns false after the full time.
bool RealInput::WindowManagerCaughtUp(int milliseconds) {
    if (!error_.isEmpty())
        return false;
    const auto atom = [this](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
    // a window never shown, asked about afresh each time
    const xcb_window_t w = xcb_generate_id(c_);
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 8, 8, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      s->root_visual, 0, nullptr);
    xcb_client_message_event_t ask;
    std::memset(&ask, 0, sizeof ask);
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = w;
    ask.type = request;
    // Window managers listen on the root window with these event masks, so the message is sent
    // there; ask.window tells them which window to answer on.
    xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c_);
    bool answered = false;
    // A new window has no such property, so a value of any length is the answer to this request
    // and not an older one. The wait is split into 10 ms sleeps: 5000 ms allows roughly 500 tries
    // at most.
    for (const QDeadlineTimer deadline(milliseconds); !answered && !deadline.hasExpired();) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, extents, XCB_GET_PROPERTY_TYPE_ANY, 0, 4), nullptr);
        answered = r && xcb_get_property_value_length(r) > 0;
        std::free(r);
        if (!answered)
            QThread::msleep(10);
    }
    xcb_destroy_window(c_, w);
    sync();
    return answered;
}

QString RealInput::FocusedWindowTitle() {
    if (!error_.isEmpty())
        return {};
    xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
    xcb_window_t w = f ? f->focus : xcb_window_t(XCB_WINDOW_NONE);
    // The focus may also be the special values None or PointerRoot, which are not windows; the
    // loop below stops on them before asking for a property.
    std::free(f);
    // up to the top-level window (a child of the root or of a window manager's frame) that has a title
    for (int depth = 0; w != XCB_WINDOW_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT && w != root_ && depth < 8; ++depth) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        const QString title = r ? QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)),
                                                    xcb_get_property_value_length(r))
                                : QString();
        std::free(r);
        if (!title.isEmpty())
            return title;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
        // The focus often lies on an untitled inner window, so the search climbs to the parent. It
        // ends at the root, after eight levels, or when a query fails and gives None.
        w = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        std::free(tree);
    }
    return {};
}

void RealInput::HoldClicks(User& u) {
    if (!error_.isEmpty()) {
        ADD_FAILURE() << error_.toStdString();
        return;
    }
    // The widget tree may be read only on the program's thread, so Ask runs this there; just the
    // plain window number comes back, with 0 for no window.
    held_ = u.Ask([] {
        qv::MainForm* frame = qv::MainForm::Instance();
        qv::QVScreen* s = frame ? frame->ActiveScreen() : nullptr;
        QWidget* w = s ? s->window() : nullptr;
        return w ? unsigned(w->winId()) : 0u;
    });
    if (!held_) {
        ADD_FAILURE() << "no window of the active screen";
        return;
    }
    // the pointer frozen at the press, until this side lets it go
    xcb_grab_button(c_, 0, held_, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                    XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, 1, XCB_MOD_MASK_ANY);
    // Once the server has answered, the grab is in force and the next Click is caught.
    sync();
}

// Order matters: first the queue is emptied to learn whether a press was caught, then the press is
// replayed while the pointer is still frozen, then the grab is removed. The replay passes over
// this side's grab, so the press isn't caught a second time.
bool RealInput::LetGo() {
    if (!held_)
        return false;
    // the press the grab took, if any (the release waits behind it, frozen)
    bool pressed = false;
    for (xcb_generic_event_t* e; (e = xcb_poll_for_event(c_));) {
        // The top bit of response_type only marks events sent by another client; masking it leaves
        // the event code.
        pressed = pressed || (e->response_type & 0x7f) == XCB_BUTTON_PRESS;
        std::free(e);
    }
    // given again as if never taken: to the program, with its own time
    xcb_allow_events(c_, XCB_ALLOW_REPLAY_POINTER, XCB_CURRENT_TIME);
    xcb_ungrab_button(c_, 1, held_, XCB_MOD_MASK_ANY);
    held_ = 0;
    sync();
    return pressed;
}

bool RealInput::WindowShown(const QString& title) { return shownWindow(title) != XCB_WINDOW_NONE; }

void RealInput::MoveWindow(const QString& title, QPoint to) {
    const xcb_window_t w = shownWindow(title);
    if (w == XCB_WINDOW_NONE) {
        ADD_FAILURE() << "no shown window " << title.toStdString();
        return;
    }
    // Coordinates travel as 32-bit words, and a negative one keeps its value in the low bits that
    // the server reads back as signed: -5 is sent as 4294967291.
    const std::uint32_t at[2] = {std::uint32_t(to.x()), std::uint32_t(to.y())};
    xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
    sync();
}

// Walks two levels down from the root, one level at a time, and returns the first viewable window
// whose whole title equals the wanted one byte for byte in UTF-8.
unsigned RealInput::shownWindow(const QString& title) {
    if (!error_.isEmpty())
        return XCB_WINDOW_NONE;
    const QByteArray wanted = title.toUtf8();
    const auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    // An atom keeps its number for as long as the server runs, so it is asked for once and shared
    // by later calls; a failed lookup leaves NONE and is tried again.
    static xcb_atom_t netName = XCB_ATOM_NONE;
    if (netName == XCB_ATOM_NONE)
        netName = atom("_NET_WM_NAME");
    const auto named = [&](xcb_window_t w, xcb_atom_t property) {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        const bool same = r && QByteArray(static_cast<const char*>(xcb_get_property_value(r)),
                                          xcb_get_property_value_length(r)) == wanted;
        std::free(r);
        return same;
    };
    // the top-level windows, and one level down (a window manager's frames)
    std::vector<xcb_window_t> windows{root_};
    xcb_window_t found = XCB_WINDOW_NONE;
    for (int depth = 0; depth < 2 && found == XCB_WINDOW_NONE; ++depth) {
        std::vector<xcb_window_t> next;
        for (const xcb_window_t parent : windows) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, parent), nullptr);
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_WINDOW_NONE; ++i) {
                xcb_get_window_attributes_reply_t* a =
                    xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr);
                const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(a);
                // An unmapped window is dropped together with its children, which can't be visible
                // either.
                if (!viewable)
                    continue;
                // The _NET_WM_NAME property is tried first, then the older WM_NAME, so a window
                // that sets just one of them is still found.
                if (named(children[i], netName) || named(children[i], XCB_ATOM_WM_NAME))
                    found = children[i];
                next.push_back(children[i]);
            }
            std::free(tree);
        }
        windows = std::move(next);
    }
    return found;
}

QPoint CentreOfMenuEntry(User& u, const QString& caption) {
    const QPoint at = u.Ask([&] {
        // Open pop-ups are searched before the bar, so an entry of an open menu wins over a bar
        // entry with the same caption. If no pop-up has it, the search goes on to the bar.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
                for (QAction* a : menu->actions())
                    if (a->isVisible() && plain(a->text()) == caption)
                        return menu->mapToGlobal(menu->actionGeometry(a).center());
        qv::MainForm* frame = qv::MainForm::Instance();
        QMenuBar* bar = frame ? frame->menuBar() : nullptr;
        if (bar && bar->isVisible())
            for (QAction* a : bar->actions())
                if (a->isVisible() && plain(a->text()) == caption)
                    return bar->mapToGlobal(bar->actionGeometry(a).center());
        return QPoint();
    });
    // QPoint() is (0, 0) and serves as the "not found" mark, which is what isNull tests.
    if (at.isNull())
        ADD_FAILURE() << "no shown menu entry " << caption.toStdString();
    return at;
}

QPoint CentreOf(User& u, const QString& button) {
    const QPoint at = u.Ask([&] {
        qv::MainForm* frame = qv::MainForm::Instance();
        qv::QVScreen* s = frame ? frame->ActiveScreen() : nullptr;
        if (!s)
            return QPoint();
        // The first visible match wins. The object name must match exactly, while caption and tool
        // tip are compared after plain has removed mnemonic and shortcut.
        for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
            if (b->isVisible() && (b->objectName() == button || plain(b->text()) == button ||
                                   plain(b->toolTip()) == button))
                return b->mapToGlobal(b->rect().center());
        return QPoint();
    });
    if (at.isNull())
        ADD_FAILURE() << "no shown button " << button.toStdString() << " on the active screen";
    return at;
}

} // namespace userpath
