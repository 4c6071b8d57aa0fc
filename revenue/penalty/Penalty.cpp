/*
 * Enters two panels in the screen registry, each with its declaration and a factory.
 */
#include "revenue/penalty/Penalty.h"

#include "revenue/penalty/WABCNNOTACARGOIVA.h"
#include "revenue/penalty/WFACTPENALIZA.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterPenaltyScreens()
{
    static bool done = false;
    if (done)
        return;
    // A second call returns above, so neither panel is entered twice.
    done = true;
    using qv::screens::registry::Add;
    Add(&WABCNNOTACARGOIVA::Declaration, [] { return new WABCNNOTACARGOIVA; });
    Add(&WFACTPENALIZA::Declaration, [] { return new WFACTPENALIZA; });
}

} // namespace revenue
