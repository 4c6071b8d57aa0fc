#include "runtime/ui/WindowActivation.h"

#include "runtime/ui/ServerTime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Whether a window manager runs on the root: it names its check window there.
bool windowManagerRuns(xcb_connection_t* c, xcb_window_t root, xcb_atom_t check) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool runs = r && xcb_get_property_value_length(r) >= 4;
    std::free(r);
    return runs;
}

// Whether the server's keyboard is on that window (or inside it).
bool keyboardOn(xcb_connection_t* c, xcb_window_t id) {
    xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    xcb_window_t w = f ? f->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(f);
    for (int depth = 0; depth < 8 && w != XCB_WINDOW_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT; ++depth) {
        if (w == id)
            return true;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        const bool top = !tree || tree->root == w || tree->root == parent;
        std::free(tree);
        if (top)
            return false;
        w = parent;
    }
    return false;
}

// The program's connection to the X server; nullptr on another platform.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

} // namespace

void ActivateWindow(QWidget* widget) {
    QWidget* const window = widget ? widget->window() : nullptr;
    if (!window)
        return;
    xcb_connection_t* c = connection();
    if (!c || !window->isVisible() || !window->windowHandle()) {
        window->activateWindow();
        return;
    }
    const auto id = xcb_window_t(window->winId());
    // The window has the server's keyboard already (a window of the program
    // over it closed before it ever took the keyboard): no request moves it,
    // so the server tells the program nothing; the program takes it as told.
    if (keyboardOn(c, id)) {
        if (QApplication::activeWindow() != window)
            QApplication::setActiveWindow(window);
        return;
    }
    window->activateWindow();
    // asked once per program: the counter and the names stay what they are
    static const std::uint32_t counter = FindServerTimeCounter(c);
    static const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    static const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    std::uint32_t now = 0;
    if (!QueryServerTime(c, counter, now))
        return;   // no clock to stamp with: the toolkit's own request stands alone
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (active != XCB_ATOM_NONE && windowManagerRuns(c, root, check)) {
        // as the desktop's rules ask of a program: its own window, asked "by
        // an application", naming the window of it that has the keyboard now
        QWidget* const had = QApplication::activeWindow();
        xcb_client_message_event_t e;
        std::memset(&e, 0, sizeof e);
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = id;
        e.type = active;
        e.data.data32[0] = 1;
        e.data.data32[1] = now;
        e.data.data32[2] = had && had != window && had->windowHandle() ? xcb_window_t(had->winId()) : XCB_WINDOW_NONE;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&e));
    } else {
        // no window manager: the program moves the keyboard itself; a window
        // the server does not show yet refuses it, and that refusal is the answer
        xcb_generic_error_t* refused =
            xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, id, now));
        std::free(refused);
    }
    xcb_flush(c);
}

} // namespace qv
