#pragma once
// A modeless screen that a menu entry opens beside the main window, once:
// a second choice of the entry while the screen is shown leaves it as it is
// (or brings it to the front), and a new screen is brought to the front once
// the menu that opened it has taken the focus back.
//
//   void WSOMETHING::Open(short branch) {
//       static QPointer<WSOMETHING> open;
//       qv::OpenBesideMenu(open, [&](WSOMETHING& s) { s.QVObjDsp(branch); });
//   }

#include "runtime/ui/QVScreen.h"

#include <QPointer>
#include <Qt>

#include <utility>

namespace qv {

enum class WhenShown {
    LeaveIt,       // a second choice does nothing
    BringToFront,  // a second choice brings the shown screen to the front
};

// Brings the screen to the front of the main window after the event in hand
// (the menu's handler) has ended, unless it is closed or in front already.
void BringToFrontAfterMenu(QVScreen* screen);
// Brings a shown screen to the front now.
void BringToFront(QVScreen* screen);

// Opens the screen held in `open` (made with its default constructor, deleted
// when closed) by calling `show` on it, unless one is shown already.
template <class Screen, class Show>
void OpenBesideMenu(QPointer<Screen>& open, Show&& show, WhenShown whenShown = WhenShown::LeaveIt)
{
    if (open && open->isLoaded()) {
        if (whenShown == WhenShown::BringToFront)
            BringToFront(open.data());
        return;
    }
    open = new Screen;
    open->setAttribute(Qt::WA_DeleteOnClose);
    std::forward<Show>(show)(*open);
    BringToFrontAfterMenu(open.data());
}

} // namespace qv
