#pragma once
// The payment-request screens' menu targets of UPELDORIX.

namespace single_window {
void RegisterPaymentTargets();
}
