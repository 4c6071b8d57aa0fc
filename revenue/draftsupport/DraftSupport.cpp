/*
 * Adds the declarations of the three draft support screens to the screen registry; a further
 * screen of this library needs its own line here.
 */
#include "revenue/draftsupport/DraftSupport.h"

#include "revenue/draftsupport/WMUESTRACVEPROD.h"
#include "revenue/draftsupport/WMUESTRACVEUNIDAD.h"
#include "revenue/draftsupport/WMUESTRAMENUDIF.h"

namespace revenue {

void RegisterDraftSupportScreens()
{
    qv::screens::registry::Add(&WMUESTRACVEPROD::Declaration);
    qv::screens::registry::Add(&WMUESTRACVEUNIDAD::Declaration);
    qv::screens::registry::Add(&WMUESTRAMENUDIF::Declaration);
}

} // namespace revenue
