#pragma once
// The maize capture as UPELDORIX's menu opens it, plugged in by object name.

namespace single_window {

// Registers the maize capture screen and its menu target.
void RegisterMaizeTargets();

} // namespace single_window
