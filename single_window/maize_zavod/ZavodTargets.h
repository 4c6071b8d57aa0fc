#pragma once
// The ZAVOD pass panels as UPELDORIX's menu opens them, plugged in by object name.

namespace single_window {

// Registers the panels of the ZAVOD pass and their menu targets.
void RegisterMaizeZavodTargets();

} // namespace single_window
