#pragma once
// The treasury's weekly expenses panel (WABCDIS) as the treasurer opens it
// from the menu and lists programme "Gastos" of week 51 of 2026, the week of
// the demo's lines to transfer.

#include "User.h"

#include <QString>

#include <utility>

namespace userpath {

inline void OpenWeeklyExpensesOfWeek51(User& u)
{
    u.Menu({"Procesos", "Egresos", "Gastos Semanales"});
    u.WaitScreen(QStringLiteral("WABCDIS"));
    // After a viewer closed a bare X server leaves no window active: the
    // program's window is made active as a click on it does on a desktop.
    u.WaitProgramWindow();
    u.Choose(QStringLiteral("cmbQVVTpoprogram"), QStringLiteral("Gastos"));
    for (const auto& [field, text] : {std::pair{"edtQVVAyo1", "2026"}, std::pair{"edtQVVPeriodo1", "51"}}) {
        u.ClickWidget(QString::fromLatin1(field));
        u.Press(Qt::Key_Home);
        u.Press(Qt::Key_End, Qt::ShiftModifier);
        u.Type(QString::fromLatin1(text));
    }
    u.Click(QStringLiteral("Renovar"));
}

} // namespace userpath
