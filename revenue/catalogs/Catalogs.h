#pragma once
// The revenue program's catalogs of operative units and banks: registers
// their screen declarations (for the menu's object factory and for the
// checks that walk every declaration).

namespace revenue {
void RegisterCatalogScreens();
}
