/*
 * Registers the TCAPDISPONIBLE screen and the three selection lists of CaptureLists.h by handing
 * the registry the address of each one's Declaration function.
 */
#include "treasury/available_cash/AvailableCash.h"

#include "treasury/available_cash/CaptureLists.h"
#include "treasury/available_cash/TCAPDISPONIBLE.h"

namespace treasury {

void RegisterAvailableCashScreens()
{
    qv::screens::registry::Add(&TCAPDISPONIBLE::Declaration);
    qv::screens::registry::Add(&WQV0260::Declaration);
    qv::screens::registry::Add(&WQV02Q0::Declaration);
    qv::screens::registry::Add(&WQV08W0::Declaration);
}

} // namespace treasury
