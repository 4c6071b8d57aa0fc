#include "treasury/shell/TreasuryTargets.h"

#include "treasury/shell/UKRAVEN.h"

void RegisterTreasuryTargets() {
    // Each screen of the weekly requests adds its registration here.
}
