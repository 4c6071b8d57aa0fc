#pragma once
// What a newcomer following a row of the demo guide (docs/demo.md) could not
// read whole on a screen the row has filled: the walks of the guide's rows
// measure each screen once its values are typed and its rows listed, not only
// when it opens empty.

#include "User.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QStringList>
#include <QTableView>

namespace userpath {

// The texts of the active screen, as it stands, that do not show whole:
// its captions, fields, title and key cells (User::CutAnything), every text of
// the first rows of each grid it shows, scrolled into view or not
// (User::Clipped), and the screen or its buttons outside the main window's
// work area; each named after the screen ("TPROVTEM: Nº Cuenta: 0121...").
inline QStringList Unreadable(User& u)
{
    const QString screen = u.ActiveScreen();
    const QStringList grids = u.Ask([] {
        QStringList names;
        qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
        for (QTableView* g : s ? s->findChildren<QTableView*>() : QList<QTableView*>())
            if (g->isVisibleTo(s) && !g->objectName().isEmpty() && !names.contains(g->objectName()))
                names << g->objectName();
        return names;
    });
    QStringList unread;
    for (const QString& c : u.CutAnything() + u.OutsideWorkArea())
        unread << screen + QStringLiteral(": ") + c;
    for (const QString& g : grids)
        for (const QString& c : u.Clipped(g))
            unread << QStringLiteral("%1: %2 %3").arg(screen, g, c);
    unread.removeDuplicates();
    return unread;
}

} // namespace userpath
