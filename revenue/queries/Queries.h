#pragma once
// The query and bank-pass screens in the screen registry.

namespace revenue {

void RegisterQueryScreens();

} // namespace revenue
