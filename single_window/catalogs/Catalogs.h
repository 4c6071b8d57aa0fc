#pragma once
// The single-window catalogs: community warehouses (TALMACENES), maize
// concepts (TMCONCEPTOS), maize contracts with their sheets (TCONTRATOS) and
// the non-working days (WGENERADIADESCANSO with WAGREGADIADESCANSO).

namespace single_window {

// Puts the catalog screens in the screen registry (once).
void RegisterCatalogScreens();

} // namespace single_window
