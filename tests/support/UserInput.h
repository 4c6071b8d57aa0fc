#pragma once
// What a user does on a screen, found by the widgets' object names: focus a
// field, type into it (replacing what it held), press a button, choose an
// entry of a drop-down list, click a cell of a grid. Nothing is set behind
// the screen's back.

#include <QString>

class QAbstractItemView;
class QCalendarWidget;
class QComboBox;
class QDate;
class QLineEdit;
class QTableView;
class QModelIndex;
class QObject;
class QPushButton;
class QWidget;

namespace zeptest {

// The line edit or button of that object name under root; a failed test
// assertion (and nullptr) when there is none.
QLineEdit* LineEdit(QWidget* root, const QString& name);
QPushButton* Button(QWidget* root, const QString& name);

// Focuses the field, selects what it holds and types the text over it.
void Type(QWidget* root, const QString& field, const QString& text);
// A mouse click on the button, then the events it queued.
void Press(QWidget* root, const QString& button);
// A double click on the button as a mouse gives it (a press and a release,
// then a second press within the double-click time, which the window system
// delivers as a double click, and its release), then the events queued.
void DoubleClick(QPushButton* button);
void DoubleClick(QWidget* root, const QString& button);

// The combo box of that object name under root; a failed test assertion (and
// nullptr) when there is none.
QComboBox* ComboBox(QWidget* root, const QString& name);
// Chooses an entry of the drop-down list as a user does with the keyboard:
// focuses the box, opens its list (F4), goes to the entry with Home and Down
// and takes it with Enter. The box reports the entry as activated even when it
// was the one shown already. A failed test assertion when the entry cannot be
// reached.
void Choose(QComboBox* combo, int entry);
void Choose(QWidget* root, const QString& combo, int entry);
// The same, for the entry that reads `caption`; a failed test assertion when
// the list has none.
void Choose(QComboBox* combo, const QString& caption);

// A mouse click in the middle of the cell (the grid scrolled to it first),
// then the events it queued; the cell is then the current one.
void ClickCell(QAbstractItemView* view, const QModelIndex& index);
// A mouse click on the check box drawn in the cell (the grid scrolled to it
// first), which turns its tick over as a user's click does.
void ClickTick(QAbstractItemView* view, const QModelIndex& index);

// A mouse click in the middle of a column's heading (a sort where the grid
// sorts), then the events it queued.
void ClickHeading(QTableView* view, int column);

// The calendar of the drop-down shown now (the popup a date field opens with
// the right button), or nullptr.
QCalendarWidget* ShownCalendar();
// Chooses a day on the calendar as a user does: PageUp/PageDown to its month,
// Home and Right to the day, then a click on it. A failed test assertion when
// the day cannot be reached.
void ChooseDay(QCalendarWidget* calendar, const QDate& day);

// Another program takes the keyboard from the program's windows (offscreen:
// a window of its own made the active one), as a clerk who turns to
// another program does; the program's windows keep their focus widgets, and
// no focus event reaches them until their window is active again.
// TurnToAnotherProgram fails the test when the other window did not take
// it; BackFromAnotherProgram gives `window` the keyboard again (the click
// or Alt+Tab that brings it back).
void TurnToAnotherProgram();
void BackFromAnotherProgram(QWidget* window);
// A click on the button of a window that does not have the keyboard (a
// window system without a manager to activate the window first): the
// button takes the window's focus without a word and its action runs while
// the window stays inactive. The events it queued run after it.
void PressInactive(QPushButton* button);

// What a helper that waits for a window to come (a dialog to answer, a
// screen to open) hangs its timers on: an object that ends with the test
// running now. A timer parented to it, or a single shot with it as the
// context, never runs in a later test, where what it captured is gone.
QObject* ThisTest();

} // namespace zeptest
