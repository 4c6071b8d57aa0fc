#pragma once
// What a user does on a screen, found by the widgets' object names: focus a
// field, type into it (replacing what it held), press a button. Nothing is
// set behind the screen's back.

#include <QString>

class QLineEdit;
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

} // namespace zeptest
