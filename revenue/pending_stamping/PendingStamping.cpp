#include "revenue/pending_stamping/PendingStamping.h"

#include "revenue/pending_stamping/TPORTIMBRAR.h"

namespace revenue {

void RegisterPendingStampingScreens()
{
    qv::screens::registry::Add(&TPORTIMBRAR::Declaration());
}

} // namespace revenue
