/*
 * Adds the draft screen's declaration function to the screen registry.
 */
#include "revenue/drafts/Drafts.h"

#include "revenue/drafts/TFACTTMP.h"

namespace revenue {

void RegisterDraftScreens()
{
    qv::screens::registry::Add(&TFACTTMP::Declaration);
}

} // namespace revenue
