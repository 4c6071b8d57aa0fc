/*
 * Adds the declarations of the bank list, the bank catalog and the operative units to the shared
 * screen registry.
 */
#include "revenue/catalogs/Catalogs.h"

#include "revenue/catalogs/TUOPERATIVAS.h"
#include "common/catalogs/TVTABCO.h"
#include "revenue/catalogs/WQV05B0.h"

namespace revenue {

void RegisterCatalogScreens()
{
    qv::screens::registry::Add(&WQV05B0::Declaration);
    qv::screens::registry::Add(&TVTABCO::Declaration);
    qv::screens::registry::Add(&TUOPERATIVAS::Declaration);
}

} // namespace revenue
