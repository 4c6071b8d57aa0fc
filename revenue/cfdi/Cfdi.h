#pragma once
// The CFDI generation and reprint screens in the screen registry.

namespace revenue {

void RegisterCfdiScreens();

} // namespace revenue
