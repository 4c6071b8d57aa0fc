#pragma once
// Binds the fiscal-documents panel's events U28V692 to U32V692 to the screens
// of the issued documents: the authorised print request, the same-day
// cancellation, the reprint request, the print of cancelled documents and the
// cancellation by credit note. The program installs them once at start.

namespace revenue::fiscal_print {

void InstallFiscalDocumentEvents();

} // namespace revenue::fiscal_print
