#pragma once
// The payables' payment selection (WSELEC01) as a clerk of the selection
// opens it from the menu and lists supplier 760's week 50 of 2026 (class
// "Mrc. General"), the demo's contra-recibos 7601 to 7608.

#include "User.h"

#include <QString>

#include <utility>

namespace userpath {

inline void OpenSupplier760sWeek50(User& u)
{
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("6 Selección de documentos para su pago")});
    u.WaitScreen(QStringLiteral("WSELEC01"));
    for (const auto& [box, text] : {std::pair{"edtQVVAnio", "2026"}, {"edtQVVPeriodo", "50"}, {"edtQVVPeriodo1", "50"}}) {
        u.TypeOver(QString::fromLatin1(box), QString::fromLatin1(text));
        u.Press(Qt::Key_Tab);
    }
    u.Choose(QStringLiteral("cmbQVVProvcls"), QStringLiteral("Mrc. General"));
    u.TypeOver(QStringLiteral("edtQVVProvnum"), QStringLiteral("760"));
    u.Press(Qt::Key_Tab);
    u.Click(QStringLiteral("qvBtn54"));
    u.WaitRow(QStringLiteral("ctrS2gs"), 8, QStringLiteral("7601"));
    u.Idle();
}

} // namespace userpath
