#pragma once
// The request screen and its selection lists, declared in the screens' registry.

namespace treasury {
void RegisterRequestScreens();
} // namespace treasury
