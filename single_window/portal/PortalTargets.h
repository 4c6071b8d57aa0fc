#pragma once

namespace single_window {

// Plugs the portal CFDI screens into UPELDORIX's targets by object name
// ("WVUSELECCIONCFDI2": the work area, the user and, as values, the
// supplier's RFC, key and name, the document type, the branch name and the
// company number).
void RegisterPortalTargets();

// The portal screens' declarations in the screen registry.
void RegisterPortalScreens();

} // namespace single_window
