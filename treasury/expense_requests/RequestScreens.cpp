/*
 * Hands the registry the Declaration functions of the request screen and its three lists; each
 * function builds its static declaration at its first call.
 */
#include "treasury/expense_requests/RequestScreens.h"

#include "treasury/expense_requests/RequestLists.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"

#include "runtime/screens/ScreenDecl.h"

namespace treasury {

void RegisterRequestScreens()
{
    qv::screens::registry::Add(&TDISPERSIONPRUEBA::Declaration);
    qv::screens::registry::Add(&WQV0261::Declaration);
    qv::screens::registry::Add(&WQV02J0::Declaration);
    qv::screens::registry::Add(&WQV02Q1::Declaration);
}

} // namespace treasury
