#pragma once
// The panels of the vouchers that close the Nafin chain, as UPELDORIX's menu
// opens them, plugged in by object name.

namespace single_window {

// Registers the panels' declarations (the generic checks).
void RegisterNafinZavodScreens();
// Registers the declarations and the menu targets.
void RegisterNafinZavodTargets();

} // namespace single_window
