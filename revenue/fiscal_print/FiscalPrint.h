#pragma once
// The request forms of the issued fiscal documents, in the screen registry.

namespace revenue {
void RegisterFiscalPrintScreens();
}
