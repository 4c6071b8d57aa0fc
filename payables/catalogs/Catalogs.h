#pragma once
// The payables program's catalog screens: registers their declarations (the
// signatories catalog among them) in the screen registry, once.

namespace payables {
void RegisterCatalogScreens();
}
