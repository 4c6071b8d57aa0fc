#pragma once
// The row of command buttons of a generated screen: each button is named (the
// name the menu commands and tests look for), never a default button, and
// kept in the screen's table of buttons.

#include <QMap>
#include <QString>
#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace qv::screens {

QPushButton* AddButton(QWidget* owner, QBoxLayout* row, QMap<QString, QPushButton*>& buttons,
                       const QString& name, const QString& text, std::function<void()> onClick);

} // namespace qv::screens
