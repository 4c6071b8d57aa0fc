/*
 * Passes the registry the address of each screen's Declaration function rather than a built
 * declaration, so a screen joins this group only through its own include and Add line.
 */
#include "revenue/lookups/Lookups.h"

#include "revenue/lookups/TCATPROV.h"
#include "revenue/lookups/WLISTASELECCION.h"
#include "revenue/lookups/WQV00D0.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "revenue/lookups/WSELEUNIOPE.h"

namespace revenue {

void RegisterLookupScreens()
{
    qv::screens::registry::Add(&WQV00D0::Declaration);
    qv::screens::registry::Add(&WSELEUNIOPE::Declaration);
    qv::screens::registry::Add(&WSELECCIONAPROV::Declaration);
    qv::screens::registry::Add(&WLISTASELECCION::Declaration);
    qv::screens::registry::Add(&TCATPROV::Declaration);
}

} // namespace revenue
