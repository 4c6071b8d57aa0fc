#pragma once
// The Nafin publication panels' menu targets of UPELDORIX, and their
// declarations in the screen registry.

namespace single_window {
void RegisterPublicationScreens();
void RegisterPublicationTargets();
} // namespace single_window
