#pragma once
// Whose work runs now: the window a statement of the data layer belongs to
// (qv::data::WorkOwners), so that each window's work is its own unit.
//
// - A screen's start step and its close, and a press on it (a button, Enter
//   on one, a menu entry or its key, a double click on a row: RunPressed),
//   are that screen's while they run; the newest of them that runs is the
//   one in effect (a press given inside a screen's start is the press's).
// - While a screen called with the waiting entry is on the screen, the call
//   that waits for it is no one's: the press that made the call waits, and
//   what the clerk does meanwhile is where it is done.
// - A box's entry and leave (its rule, what its leave writes) are the
//   window's the box lies in, whatever window the keyboard went to.
// - Outside all of that (a key's own work: a grid row left with Tab or
//   Enter, a click into a grid), the window that has the keyboard:
//   where the key or the click was given, whatever window the frame holds
//   active; else the frame's active window.
// - The owner of the work is the window itself, or, for one called and
//   waited for, the window that called it (up the chain of callers, a menu
//   window excepted: it goes on working beside the windows it opened).
//
// The windows tell what they are through Windows (the screens' base sets it
// once); the frame tells its active window (Activated). This module knows
// neither the frame nor the screens' classes.

#include <QString>

#include <functional>

class QObject;

namespace qv::working {

struct Windows {
    // The window an object lies in (itself, for a window), nullptr when it
    // lies in none.
    std::function<QObject*(QObject*)> windowOf;
    // The window whose work a window's is (itself, or its caller's).
    std::function<QObject*(QObject*)> ownerOf;
    // What the clerk calls a window (its caption).
    std::function<QString(const QObject*)> captionOf;
};
// Tells the module what the windows are, and the data layer whose work runs
// (qv::data::SetWorkOwners); empty: no window works (all work is one owner's).
void SetWindows(Windows windows);

// A window's own work (its start, its close, a press on it) while one lives.
class Acting {
public:
    explicit Acting(QObject* window);
    ~Acting();
    Acting(const Acting&) = delete;
    Acting& operator=(const Acting&) = delete;
};
// The work of the window `inWindow` lies in while one lives (nothing when it
// lies in none): a box's entry or leave is its window's, wherever the
// keyboard went and whatever window the frame holds active.
class ActingIn {
public:
    explicit ActingIn(QObject* inWindow);
    ~ActingIn();
    ActingIn(const ActingIn&) = delete;
    ActingIn& operator=(const ActingIn&) = delete;
private:
    bool acting_ = false;
};
// A call that waits for the screen it called while one lives: what runs
// meanwhile is not the caller's.
class Waiting {
public:
    Waiting();
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

// The frame's active window (nullptr: none).
void Activated(QObject* window);
// The window whose work runs now, and the owner of that work (see above);
// nullptr for none.
QObject* Now();
QObject* OwnerNow();

// A window has closed: the work it owned and left open ends with it,
// committed where `commits` (its kind of window commits as it closes), else
// rolled back (qv::data::EndWorkOf). The status of that commit, 0 when
// nothing was open or it was rolled back.
[[nodiscard]] int WindowGone(QObject* window, bool commits);

} // namespace qv::working
