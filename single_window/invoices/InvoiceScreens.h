#pragma once
// Puts the invoice capture's screens in the screen registry (once).

namespace single_window {

void RegisterInvoiceScreens();

} // namespace single_window
