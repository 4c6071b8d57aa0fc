#pragma once
// What the two statement panels share: the checks of their start and end
// dates when the user leaves one of them, and their messages.

#include <QList>
#include <QPair>
#include <QString>

namespace qv::report {
class ReportPanel;
}

namespace payables::statements {

inline const QString kNoDateText = QStringLiteral("Error: Para continuar digité una fecha valida para el sistema...");
inline const QString kDateOrderText = QStringLiteral(
    "Error: Para continuar. La fecha de término tiene que ser MAYOR o IGUAL a la fecha de inicio...");

// Runs when the date field `widget` (the start `start` or the end `end`) has
// been left. A blank start is told and clears `startAccepted`; a valid start
// sets it. While it is set, a blank end or an end before the start is told
// and the focus goes back to the start. A text that is no date has had its
// own message and is passed over. The messages come once the focus has settled.
void CheckLeftDate(qv::report::ReportPanel& panel, const QString& widget, const QString& start, const QString& end,
                   bool& startAccepted);

// The provider choice of a panel: "Todos" (1) hides the key field and sets it
// to 0; "Solamente uno" (2) shows it.
void ApplyProviderChoice(qv::report::ReportPanel& panel, const QString& list, const QString& key);

// The units of a branch for a panel list: key UopCve, caption UopRazon.
QList<QPair<int, QString>> UnitsOf(short branch, const QString& cursorName, const QString& objectName);

} // namespace payables::statements
