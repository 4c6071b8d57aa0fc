/*
 * Holds the logic the statement panels share: date checks, the provider choice and the unit list.
 * It keeps no state of its own; the caller owns `startAccepted` and passes it in again each time a
 * date field is left.
 */
#include "payables/statements/StatementPanels.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportPanel.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace payables::statements {

void CheckLeftDate(qv::report::ReportPanel& panel, const QString& widget, const QString& start, const QString& end,
                   bool& startAccepted)
{
    auto* edit = qobject_cast<QLineEdit*>(panel.Field(widget));
    // Text that gives no date returns here, leaving `startAccepted` as it was.
    if (!edit || (!edit->text().trimmed().isEmpty() && panel.DateValue(widget).isEmptyDay()))
        return;
    QString message;
    if (widget == start) {
        startAccepted = !panel.DateValue(start).isEmptyDay();
        if (!startAccepted)
            message = kNoDateText;
    } else if (widget == end && startAccepted) {
        if (panel.DateValue(end).isEmptyDay())
            message = kNoDateText;
        else if (panel.DateValue(end).datePart() < panel.DateValue(start).datePart())
            message = kDateOrderText;
    }
    if (message.isEmpty())
        return;
    const bool back = widget == end;
    // Runs on a later turn of the event loop, when the panel may be closed or destroyed, hence the
    // QPointer and the captured copies. The panel is tested again after the message because it can
    // also go away while that is showing.
    QTimer::singleShot(0, &panel, [p = QPointer<qv::report::ReportPanel>(&panel), message, back, start] {
        if (!p || !p->isOpen())
            return;
        qv::ShowMessage(message, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        if (back && p && p->isOpen())
            if (QWidget* w = p->Field(start))
                w->setFocus();
    });
}

void ApplyProviderChoice(qv::report::ReportPanel& panel, const QString& list, const QString& key)
{
    // Any key other than 2, not just 1, counts as all providers.
    const bool one = panel.Key(list) == 2;
    if (!one)
        panel.SetNumber(key, 0);
    panel.ShowField(key, one);
}

QList<QPair<int, QString>> UnitsOf(short branch, const QString& cursorName, const QString& objectName)
{
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursorName, objectName,
        QStringLiteral("SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? ORDER BY UopCve"));
    c.SetFetchSize(10);
    c.SetShort(1, branch);
    QList<QPair<int, QString>> entries;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        entries.append({c.GetShort(1), c.GetText(2)});
    c.SetClosable();
    return entries;
}

} // namespace payables::statements
