#pragma once
// The maize query panels and the monthly maize summary, plugged into the
// single-window program by their object names.

namespace single_window {

void RegisterMaizeQueryScreens();
void RegisterMaizeQueryTargets();

} // namespace single_window
