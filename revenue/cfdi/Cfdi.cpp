/*
 * Adds the CFDI generation and reprint screens to the registry, each as its declaration function
 * with a factory for new instances.
 */
#include "revenue/cfdi/Cfdi.h"

#include "revenue/cfdi/WWKGENERACFDOLD.h"
#include "revenue/cfdi/WWKREIMPRESIONCFDI.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterCfdiScreens()
{
    using qv::screens::registry::Add;
    Add(&WWKGENERACFDOLD::Declaration, [] { return new WWKGENERACFDOLD; });
    Add(&WWKREIMPRESIONCFDI::Declaration, [] { return new WWKREIMPRESIONCFDI; });
}

} // namespace revenue
