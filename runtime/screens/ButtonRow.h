#pragma once
// The row of command buttons of a generated screen: each button is named (the
// name the menu commands and tests look for), never a default button, and
// kept in the screen's table of buttons.

#include <QMap>
#include <QString>
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QPushButton;
class QWidget;

namespace qv {
class QVScreen;
}

namespace qv::screens {

// A command button: its action runs once per click and never starts again
// while it runs (a click or Enter meanwhile does nothing); a double click is
// one click.
QPushButton* AddButton(QWidget* owner, QBoxLayout* row, QMap<QString, QPushButton*>& buttons,
                       const QString& name, const QString& text, std::function<void()> onClick);

// Whether the action of a button made by AddButton is running.
bool IsActionRunning(const QAbstractButton* button);

// Shows the picture file of the program's picture folder on the button
// instead of its caption, which becomes the tool tip; false (the caption kept)
// when the file is missing or holds no picture.
bool ShowButtonPicture(QPushButton* button, const QString& pictureFile);

// The "Aceptar" ("Btn_enter1") and "Salir" ("Btn_cance1") row of a request
// screen, added under its fields: Aceptar runs the screen's step once at a
// time while the screen is open (a click while it runs does nothing), traps
// its failures and lets the step close the screen; Salir closes the screen
// unless the step is running. busy is the screen's own flag.
void AddAcceptExitRow(qv::QVScreen* screen, QBoxLayout* outer, QMap<QString, QPushButton*>& buttons, bool& busy,
                      std::function<void()> accept);

} // namespace qv::screens
