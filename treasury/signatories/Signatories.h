#pragma once
// The treasury's signatory screens, declared in the screens' registry.

namespace treasury {
void RegisterSignatoryScreens();
} // namespace treasury
