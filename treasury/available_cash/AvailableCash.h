#pragma once
// Registers the available-cash screens and lists with the screen registry.

namespace treasury {
void RegisterAvailableCashScreens();
}
