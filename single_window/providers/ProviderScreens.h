#pragma once

namespace single_window {

// Puts the provider catalog's screens in the screen registry (once).
void RegisterProviderScreens();

} // namespace single_window
