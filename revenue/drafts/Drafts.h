#pragma once
// The draft fiscal documents' screens in the screen registry.

namespace revenue {

void RegisterDraftScreens();

} // namespace revenue
