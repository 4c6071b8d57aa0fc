/*
 * Adds two declarations to the screen registry; WABCPORTIMBRAR also brings a factory, which makes
 * a new instance per call.
 */
#include "revenue/pending_stamping/PendingStamping.h"

#include "revenue/pending_stamping/TPORTIMBRAR.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"

namespace revenue {

void RegisterPendingStampingScreens()
{
    qv::screens::registry::Add(&TPORTIMBRAR::Declaration);
    qv::screens::registry::Add(&WABCPORTIMBRAR::Declaration, [] { return new WABCPORTIMBRAR; });
}

} // namespace revenue
