#pragma once
// One run per press: every action a clerk starts (a command button of any
// engine, Enter on it, a menu entry, a double click on a row) goes through
// RunPressed with the window it belongs to.
//
//     qv::RunPressed(screen, [&] { ...save... });
//
// - While an action of that window runs, a press on it (delivered by the
//   events an action processes: a message, the wait for a locked record) does
//   nothing; the actions of a screen the action called run as usual.
// - The presses and keys the clerk gave while the action ran without
//   processing events, which the window system hands over only once it is
//   over, are dropped with it: what was queued before its end is taken in
//   and thrown away as it ends (a queued call of the program's own runs,
//   with what it sends), the window system's queue read whether or not
//   anything woke the loop since. On X what the clerk gives once the end is
//   there (not before the server's time the end asks, by a whole
//   millisecond) is kept as it comes: the end is drawn as the queue is
//   taken in, and a key typed at it goes where the screen put the keyboard.
// - The press is a clerk's action for the data layer (qv::data::ClerkAction):
//   a wait given up in it is not waited again before it ends.
// - On X, a key or button press the server hands over after the end that
//   was given before it, by the server's own clock, is dropped as it comes:
//   one the server held (a window manager that focuses a window on its click
//   gives the click on once it is done) or that the program's reader of the
//   server passed on late. The end asks the server its time, and waits for
//   no event: a press given after the end is never held back.
// - A menu entry or tool button chosen while an action of the active screen
//   runs, and Enter on a button of the screen, do nothing (QVMenuBar,
//   QVScreen): what they would start comes later, when the action may be
//   over.
// - A close of the screen asked for while the press runs (a closing button,
//   a confirm that ends the screen, the menu's "Cerrar", QVScreen::Unload or
//   RequestClose at a handler's end) is made once the press is over, after
//   its end has taken in what was queued, the screen in front through all
//   of it: its caller then comes back with the values the screen gave it
//   before anything else runs, never in front with its call not yet
//   returned (QVScreen.h, Closing). Until it has closed, the press counts as
//   running: nothing else starts on the screen.
// A press belongs to the screen its owner is (or lies in).
// GuardPresses gives a button that rule, and makes a double click on it one
// press.

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace qv {

// Runs action for a press on owner; false (nothing run) while an action of
// owner, or of the screen it lies in, is running (IsPressRunning).
bool RunPressed(QObject* owner, const std::function<void()>& action);
// Whether an action of owner is running; for a screen, an action of any
// owner in it, or the end of a press that closes it.
bool IsPressRunning(const QObject* owner);
// Whether a press on owner (a screen: on it or in it) is at its end, taking
// in what was queued while it ran.
bool IsPressEnding(const QObject* owner);
// Where the innermost press running now belongs: its screen, else its owner
// when that is a widget; nullptr when no press runs (or its owner is gone).
QWidget* RunningPressWidget();
// The button's clicks run action through RunPressed(owner, ...): the second
// press of a double click, and a press or Space/Enter while the action runs,
// do nothing. While the action runs the button carries
// QVScreen::ActionRunningProperty.
void GuardPresses(QAbstractButton* button, QObject* owner, std::function<void()> action);

// The clock a press's end reads the X server's time from (its SYNC
// counter; nothing where the platform is not X), for a case that gives the
// input taken in at the end times of its own: an empty function gives the
// server's again.
void SetPressEndClock(std::function<std::optional<std::uint32_t>()> clock);

} // namespace qv
