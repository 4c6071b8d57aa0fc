#pragma once
// The work panels and request forms of the movement-151 invoicing, in the
// screen registry.

namespace revenue {
void RegisterMov151Screens();
}
