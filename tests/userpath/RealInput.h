#pragma once
// Input as a mouse gives it: the X server itself makes the events (its test
// extension, over a connection of this side's own) and sends them to the
// program's window-system connection like any other, at the server's time.
// The program reads them when its event reader does, not when the script
// asks: a click given while the program's thread is busy waits in its queue
// as a person's does.
//
//   userpath::RealInput mouse;            // the DISPLAY of the program
//   mouse.Click(userpath::CentreOf(u, "Aceptar"));
//
// Nothing here runs on the program's thread: a click can be given while the
// program waits (a statement waiting in the server). A click can be held by
// the server and handed over later (HoldClicks, LetGo), and the server asked
// what it shows (WindowShown) or made to place a window (MoveWindow), as a
// window manager does.

#include <QPoint>
#include <QString>

struct xcb_connection_t;

namespace userpath {

class User;

class RealInput {
public:
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    // "" when the server gives test input, else why not.
    QString Error() const { return error_; }
    // Moves the pointer to the point (screen coordinates), presses and
    // releases the left button there; returns once the server has sent the
    // events (not once the program has taken them).
    void Click(QPoint global);
    // Presses and releases the key of that X key symbol (XK_Escape 0xff1b,
    // XK_Return 0xff0d, XK_KP_Enter 0xff8d) on the window that has the
    // keyboard, while the key of `held` is held down when one is given
    // (XK_Alt_L 0xffe9 for Alt+F4); returns once the server has sent the
    // events.
    void Key(unsigned keysym, unsigned held = 0);
    // Another program takes the keyboard, as when the clerk turns to it: a
    // small window of this side's own is shown at the screen's corner and
    // given the X server's keyboard focus. GiveBackKeyboard takes it away
    // again; the program's window gets the keyboard back when it asks for it
    // (a click on it, or its own activation).
    void TakeKeyboard();
    void GiveBackKeyboard();
    // Waits until the window manager has handled everything asked of it
    // before now (what it missed while stopped, say): it is asked the frame
    // it would give a window of this side's own, and answers in its turn.
    // False when it gave no answer in the time.
    bool WindowManagerCaughtUp(int milliseconds = 5000);
    // The title of the window that has the X server's keyboard focus (or of
    // the top-level window holding it); "" when none.
    QString FocusedWindowTitle();

    // The clicks on that window are held by the X server from now on, as a
    // window manager that focuses a window on its click holds them (a
    // passive grab of this side's): the program gets them, with the time
    // they were given, only at LetGo. The window is the program's window
    // holding `u`'s active screen.
    void HoldClicks(User& u);
    // Hands the held click over to the program and holds no more; false when
    // no click was held.
    bool LetGo();

    // Whether a window of that title is shown, as the X server has it (asked
    // of the server, not of the program: true while the program waits).
    bool WindowShown(const QString& title);
    // Moves that shown window to the point, as a window manager places a
    // window (on a bare X server a new one stands at the screen's corner,
    // over the program's menu bar).
    void MoveWindow(const QString& title, QPoint to);

private:
    void fake(int type, int detail, QPoint at = {});
    void sync();
    int keycode(unsigned keysym);   // 0 (and a failure) when no key gives it
    unsigned shownWindow(const QString& title);   // XCB_WINDOW_NONE when none
    xcb_connection_t* c_ = nullptr;
    unsigned root_ = 0;
    unsigned held_ = 0;   // the window whose clicks are held
    unsigned other_ = 0;  // the other program's window, once made
    int opcode_ = 0;
    QString error_;
};

// Where a button of the active screen (caption without "&", tool tip or object
// name) is on the screen: the centre of it, asked on the program's thread; a
// null point, and a failure, when the screen has no such shown button.
QPoint CentreOf(User& u, const QString& button);
// Where a menu entry is: on the pop-up menu shown, else on the menu bar (the
// caption without "&"); a null point, and a failure, when none is shown.
QPoint CentreOfMenuEntry(User& u, const QString& caption);

} // namespace userpath
