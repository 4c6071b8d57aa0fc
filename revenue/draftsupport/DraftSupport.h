#pragma once
// The screens of the draft support library, for the registry of declarations
// that the generic declaration checks walk.

namespace revenue {
void RegisterDraftSupportScreens();
}
