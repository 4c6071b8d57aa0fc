/*
 * Registers the declarations of the catalog screens, with factories for the non-working-day
 * windows. A static flag makes later calls do nothing, so callers need not agree on who goes
 * first.
 */
#include "single_window/catalogs/Catalogs.h"

#include "single_window/catalogs/TALMACENES.h"
#include "single_window/catalogs/TCONTRATOS.h"
#include "single_window/catalogs/TMCONCEPTOS.h"
#include "single_window/catalogs/WAGREGADIADESCANSO.h"
#include "single_window/catalogs/WGENERADIADESCANSO.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

namespace single_window {

void RegisterCatalogScreens()
{
    static bool done = false;
    if (done)
        return;
    // Set before the first Add, so a call made again while these run returns at once.
    done = true;
    using namespace qv::screens;
    registry::Add(&TALMACENES::Declaration);
    registry::Add(&TMCONCEPTOS::Declaration);
    registry::Add(&TCONTRATOS::Declaration);
    registry::Add(&WGENERADIADESCANSO::Declaration);
    registry::Add(&WGENERADIADESCANSO::Panel, [] { return new WGENERADIADESCANSO; });
    registry::Add(&WAGREGADIADESCANSO::Declaration, [] { return new WAGREGADIADESCANSO; });
}

} // namespace single_window
