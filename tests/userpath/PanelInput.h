#pragma once
// What the statement user paths do on a report panel: read what a field
// shows, type into a field and leave it, see whether the viewer is up.

#include "User.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace userpath::panels {

inline bool ViewerShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer"))
            return true;
    return false;
}

// The text of a line edit or the current entry of a list of the active screen.
inline QString Shown(const QString& field)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    if (!s)
        return QStringLiteral("<no screen>");
    if (auto* e = s->findChild<QLineEdit*>(field))
        return e->text();
    if (auto* c = s->findChild<QComboBox*>(field))
        return c->currentText();
    return QStringLiteral("<no field>");
}

// Clicks the field, replaces its text by typing and leaves it with Tab.
inline void TypeInto(User& u, const QString& field, const QString& text)
{
    u.WaitProgramWindow();
    u.ClickWidget(field);
    u.Press(Qt::Key_A, Qt::ControlModifier);
    u.Type(text);
    u.Press(Qt::Key_Tab);
}

} // namespace userpath::panels
