/*
 * Pairs each query screen's declaration with a factory that makes a new panel, so the registry can
 * create it on demand.
 */
#include "revenue/queries/Queries.h"

#include "revenue/queries/WCONSULTAFACTURAS.h"
#include "revenue/queries/WPASOBANCOS.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterQueryScreens()
{
    using qv::screens::registry::Add;
    Add(&WCONSULTAFACTURAS::Declaration, [] { return new WCONSULTAFACTURAS; });
    Add(&WPASOBANCOS::Declaration, [] { return new WPASOBANCOS; });
}

} // namespace revenue
