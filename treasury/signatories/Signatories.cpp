/*
 * Registers three screens by handing over the address of each one's static Declaration, so no
 * screen object has to exist.
 */
#include "treasury/signatories/Signatories.h"

#include "treasury/signatories/TFIRMASTESORERIA.h"
#include "treasury/signatories/TFIRMSOL.h"
#include "treasury/signatories/WABCCODIAREASAUT.h"

namespace treasury {

void RegisterSignatoryScreens()
{
    qv::screens::registry::Add(&TFIRMASTESORERIA::Declaration);
    qv::screens::registry::Add(&TFIRMSOL::Declaration);
    qv::screens::registry::Add(&WABCCODIAREASAUT::Declaration);
}

} // namespace treasury
