#pragma once

namespace single_window {

// Plugs the provider catalog (both groups) and the XML reader screen into
// UPELDORIX's menu targets.
void RegisterProviderTargets();

} // namespace single_window
