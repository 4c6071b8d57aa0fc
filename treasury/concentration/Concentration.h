#pragma once
// Funds concentration: its screens in the screen registry.

namespace treasury {
void RegisterConcentrationScreens();
}
