#pragma once
// The work panels of the payment receipts, in the screen registry.

namespace revenue {
void RegisterPaymentScreens();
}
