/*
 * Adds one screen to the registry: its declaration and a factory making new instances.
 */
#include "revenue/cfd32/Cfd32.h"

#include "revenue/cfd32/WWKGENERACFDOLDNC.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterCfd32Screens()
{
    qv::screens::registry::Add(&WWKGENERACFDOLDNC::Declaration, [] { return new WWKGENERACFDOLDNC; });
}

} // namespace revenue
