#pragma once

// A test's screens closed at its end: each still open unloaded, the events
// it leaves run by the fixture's pump, then all of them destroyed.

#include <memory>

namespace zeptest {

template <class... Screens>
void CloseScreens(void (*pump)(), std::unique_ptr<Screens>&... screens)
{
    const auto unload = [](auto& screen) {
        if (screen && screen->isLoaded())
            screen->Unload();
    };
    (unload(screens), ...);
    pump();
    (screens.reset(), ...);
}

} // namespace zeptest
