// The screens of the ZAVOD pass in the screen registry.
#include "single_window/maize_zavod/WCANASTA_BAS.h"
#include "single_window/maize_zavod/WCONTRATOSM.h"
#include "single_window/maize_zavod/WDISPONIBLEMAIZ.h"
#include "single_window/maize_zavod/WMAIZ_CONTRATOS.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ScreenDecl.h"

namespace single_window {

// Repeated calls are harmless: after the first one the flag makes it return at once.
void RegisterMaizeZavodScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace qv::screens;
    // The functions are registered, not their results, so this line doesn't build the declaration
    // itself.
    registry::Add(&WMAIZ_CONTRATOS::Declaration);
    registry::Add(&WMAIZ_CONTRATOS::Panel);
    registry::Add(&WCANASTA_BAS::Declaration);
    registry::Add(&WCANASTA_BAS::Panel);
    registry::Add(&WDISPONIBLEMAIZ::Declaration);
    registry::Add(&WDISPONIBLEMAIZ::Panel);
    // This entry also gives a factory, which makes a new WCONTRATOSM on each call.
    registry::Add(&WCONTRATOSM::Declaration, [] { return new WCONTRATOSM; });
}

} // namespace single_window
