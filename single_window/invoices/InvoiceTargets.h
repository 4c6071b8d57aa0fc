#pragma once

namespace single_window {

// Plugs the invoice capture panel into UPELDORIX's targets by object name
// ("WVUMAESTRO": the work area, the user and the shell's company number).
void RegisterInvoiceTargets();

} // namespace single_window
