/*
 * Registers the declarations of the two voucher panels, each with a factory that creates a new
 * screen. A static flag makes later calls return at once, so the registry gets the pair only once.
 */
#include "single_window/nafin/NafinZavodTargets.h"

#include "single_window/nafin/WCEGAP_DESCONTADOS.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"

#include "runtime/screens/FormDecl.h"

namespace single_window {

void RegisterNafinZavodScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WCEGAP_FACTORAJE1::Declaration, [] { return new WCEGAP_FACTORAJE1; });
    qv::screens::registry::Add(&WCEGAP_DESCONTADOS::Declaration, [] { return new WCEGAP_DESCONTADOS; });
}

} // namespace single_window
