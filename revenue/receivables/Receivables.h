#pragma once
// The receivables screens' declarations, in the screen registry.

namespace revenue {
// Registers the declared lists of the receivables area (once).
void RegisterReceivablesScreens();
} // namespace revenue
