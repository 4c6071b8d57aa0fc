#include "treasury/shell/TreasuryTargets.h"

#include "treasury/shell/UKRAVEN.h"

#include "treasury/authorisation/WAUTORIZADIS.h"

void RegisterTreasuryTargets() {
    // Each screen of the weekly requests adds its registration here.

    // "Autoriza": the work area, the user's area and account.
    treasury::RegisterAuthorisationScreens();
    UKRAVEN::RegisterTarget(QStringLiteral("WAUTORIZADIS"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::WAUTORIZADIS panel;
        panel.QVObjDsp(a.branch, a.unit, a.area, a.user);
    });
}
