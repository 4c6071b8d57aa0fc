#pragma once
// The charge-note reprint screen of the older CFD path in the screen registry.

namespace revenue {

void RegisterCfd32Screens();

} // namespace revenue
