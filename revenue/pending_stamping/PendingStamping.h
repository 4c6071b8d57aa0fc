#pragma once
// The documents pending stamping: their screens in the screen registry.

namespace revenue {

void RegisterPendingStampingScreens();

} // namespace revenue
