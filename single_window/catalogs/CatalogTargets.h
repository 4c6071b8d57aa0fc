#pragma once
// The catalog screens as UPELDORIX's menu opens them: warehouses, maize
// concepts, maize contracts and the non-working days, plugged in by object
// name.

namespace single_window {

// Registers the catalog screens and their menu targets (once per call).
void RegisterCatalogTargets();

} // namespace single_window
