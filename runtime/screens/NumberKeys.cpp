#include "runtime/screens/NumberKeys.h"

#include <QChar>
#include <QKeyEvent>
#include <QString>

namespace qv::screens {

bool NumberKeyAccepted(const QKeyEvent* e)
{
    // Shortcuts (Ctrl+A, Alt+...) are not typed characters, whatever text
    // the key event carries.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const QString t = e->text();
    if (t.isEmpty())
        return true;
    const QChar ch = t.at(0);
    if (ch.unicode() < 32 || ch.unicode() == 127)
        return true;
    return ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QLatin1Char('-');
}

} // namespace qv::screens
