#pragma once
// The revenue program's providers catalog and selection lists: registers their
// screen declarations (for the menu's object factory and for the checks that
// walk every declaration).

namespace revenue {
void RegisterLookupScreens();
}
