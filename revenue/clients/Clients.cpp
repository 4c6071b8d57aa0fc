/*
 * Hands the screen registry the declaration functions of the client and bank screens, all in one
 * call.
 */
#include "revenue/clients/Clients.h"

#include "revenue/clients/TCATEMP.h"
#include "revenue/clients/TCLIENTEDIVERMASK.h"
#include "revenue/clients/WABCCLIEXT.h"
#include "revenue/clients/WCATBANEXT.h"
#include "revenue/clients/WMASCARAFACT.h"
#include "revenue/clients/WQV03W0.h"

namespace revenue {

void RegisterClientScreens()
{
    qv::screens::registry::Add(&TCATEMP::Declaration);
    qv::screens::registry::Add(&TCLIENTEDIVERMASK::Declaration);
    qv::screens::registry::Add(&WQV03W0::Declaration);
    qv::screens::registry::Add(&WCATBANEXT::Declaration);
    qv::screens::registry::Add(&WABCCLIEXT::Declaration);
    // Panels are a second declaration of the same class, added with a factory that creates a new
    // object per call; the other entries pass only their declaration function.
    qv::screens::registry::Add(&WABCCLIEXT::Panel, [] { return new WABCCLIEXT; });
    qv::screens::registry::Add(&WMASCARAFACT::Declaration);
    qv::screens::registry::Add(&WMASCARAFACT::Panel, [] { return new WMASCARAFACT; });
}

} // namespace revenue
