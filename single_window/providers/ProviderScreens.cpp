/*
 * Hands the screen registry the declarations of the provider screens, two of the entries with a
 * factory that creates the widget.
 */
#include "single_window/providers/ProviderScreens.h"

#include "single_window/providers/TCPPROVEEDORES.h"
#include "single_window/providers/WCPCATPROV.h"
#include "single_window/providers/WCPINSERTAPROV.h"
#include "single_window/providers/WCPLISTAPROV.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

namespace single_window {

void RegisterProviderScreens()
{
    static bool done = false;
    if (done)
        return;
    // Set before the first Add, so a further call returns at once instead of adding the same
    // screens twice.
    done = true;
    qv::screens::registry::Add(&TCPPROVEEDORES::Declaration);
    qv::screens::registry::Add(&WCPCATPROV::Declaration);
    qv::screens::registry::Add(&WCPCATPROV::Panel, [] { return new WCPCATPROV; });
    qv::screens::registry::Add(&WCPLISTAPROV::Declaration);
    qv::screens::registry::Add(&WCPINSERTAPROV::Declaration, [] { return new WCPINSERTAPROV; });
}

} // namespace single_window
