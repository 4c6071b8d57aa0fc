#pragma once
// The receipt screens in the screen registry.

namespace revenue {

void RegisterReceiptScreens();

} // namespace revenue
