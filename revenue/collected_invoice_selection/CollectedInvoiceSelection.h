#pragma once
// The panels of the selection of collected invoices, in the screen registry.

namespace revenue {
void RegisterCollectedInvoiceSelectionScreens();
}
