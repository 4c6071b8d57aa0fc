#include "revenue/queries/Queries.h"

#include "revenue/queries/WPASOBANCOS.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterQueryScreens()
{
    using qv::screens::registry::Add;
    Add(&WPASOBANCOS::Declaration(), [] { return new WPASOBANCOS; });
}

} // namespace revenue
