#include "runtime/ui/BesideMenu.h"

#include "runtime/ui/MainForm.h"

#include <QTimer>

namespace qv {

void BringToFront(QVScreen* screen)
{
    if (MainForm* frame = MainForm::Instance(); frame && screen)
        frame->Activate(screen, true);
}

void BringToFrontAfterMenu(QVScreen* screen)
{
    if (!screen)
        return;
    // The menu that opened the screen takes the focus back when its handler
    // ends; the screen is brought to the front after it.
    QTimer::singleShot(0, screen, [shown = QPointer<QVScreen>(screen)] {
        MainForm* frame = MainForm::Instance();
        if (shown && shown->isLoaded() && frame && frame->ActiveScreen() != shown.data())
            frame->Activate(shown.data(), true);
    });
}

} // namespace qv
