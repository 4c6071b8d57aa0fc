#pragma once
// Entering and leaving a box, as the screens read them.
//
// The clerk enters a box when the keyboard comes to it from elsewhere in its
// window (a click, Tab, the screen putting it there, the window opened with
// it first), and leaves it when the keyboard goes on from it to another
// widget. The window losing the keyboard is neither: a message box over it,
// a list's popup, another program, or a late focus event of the window
// system. The box keeps the keyboard of its window and gets it back when the
// window does; what the clerk typed stays as typed, unchecked and unselected.
// Were the focus, back in that window, to land on another widget instead
// (the screen moved it meanwhile), the box was left then; and a box the
// screen put the keyboard in meanwhile is entered when the window gets the
// keyboard back, or before the first key that reaches it, whichever comes
// first (a key typed at once after a wait window hid).
//
// Every screen reacts to a box's entry and leave through here, never through
// the box's own focus events: a check run on the window's loss would refuse
// what the clerk is still typing, and a selection on its return would have
// the next key replace it.
#include <functional>

class QLineEdit;
class QObject;
class QWidget;

namespace qv {

// Calls `entered` each time the clerk enters `box`, while `owner` lives.
void OnEntry(QWidget* box, QObject* owner, std::function<void()> entered);

// Calls `left` each time the clerk leaves `box`, while `owner` lives. A box
// hidden under the clerk (its screen closing or ending) is not left: the
// keyboard goes on from it as the screen goes.
void OnLeave(QWidget* box, QObject* owner, std::function<void()> left);

// Calls `left` each time the clerk leaves `box` after typing in it (since
// the last such leave), while `owner` lives.
void OnLeaveEdited(QLineEdit* box, QObject* owner, std::function<void()> left);

// Leaves now the boxes of `widget`'s window that the keyboard left while
// the window did not have it: a click on a button of a window that did not
// have the keyboard puts it on the button without a word, and the box's
// leave would come only once the window has the keyboard again, after the
// button's action. Every press runs this before its action.
void FinishLeaves(QWidget* widget);

// For a filter that must see a box's focus-in in its own order among its
// other work: whether the focus-in being delivered to `box` is the clerk
// entering it (false for the keyboard back with its window).
bool EntersBox(const QWidget* box);

} // namespace qv
