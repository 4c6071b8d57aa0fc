#pragma once
// What the paths through the report panels share: the texts of the open
// viewer's document, the text of a field of the active screen, and typing
// over a field and leaving it.
#include "Program.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace userpath {

// Every text of the last viewer's document, in drawing order; "" with none open.
inline QString ViewerText(User& u)
{
    return u.Ask([] {
        QStringList texts;
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (!viewers.isEmpty())
            for (const auto& page : viewers.last()->document().pages)
                for (const auto& item : page.items)
                    texts << item.text.trimmed();
        return texts.join(u' ');
    });
}

// The text of a box, or the chosen entry of a list, of the active screen.
inline QString FieldText(User& u, const QString& field)
{
    return u.Ask([field] {
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        if (!s)
            return QStringLiteral("<no screen>");
        if (auto* e = s->findChild<QLineEdit*>(field))
            return e->text();
        if (auto* c = s->findChild<QComboBox*>(field))
            return c->currentText();
        return QStringLiteral("<no field>");
    });
}

// Clicks into the box, types over what it holds and leaves it with Tab.
inline void TypeInto(User& u, const QString& field, const QString& text)
{
    u.WaitProgramWindow();
    u.ClickWidget(field);
    u.Press(Qt::Key_A, Qt::ControlModifier);
    u.Type(text);
    u.Press(Qt::Key_Tab);
}

} // namespace userpath
