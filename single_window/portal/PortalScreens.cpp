/*
 * Adds the two portal screens to the screen registry, pairing each declaration with a factory that
 * creates a new panel; a static flag makes repeated calls harmless.
 */
#include "single_window/portal/PortalTargets.h"
#include "single_window/portal/WVUCOMPLEMENTOCFDI2.h"
#include "single_window/portal/WVUSELECCIONCFDI2.h"

#include "runtime/screens/FormDecl.h"

namespace single_window {

void RegisterPortalScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WVUSELECCIONCFDI2::Declaration, [] { return new WVUSELECCIONCFDI2; });
    qv::screens::registry::Add(&WVUCOMPLEMENTOCFDI2::Declaration, [] { return new WVUCOMPLEMENTOCFDI2; });
}

} // namespace single_window
