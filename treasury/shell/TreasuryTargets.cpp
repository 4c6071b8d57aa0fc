#include "treasury/shell/TreasuryTargets.h"

#include "treasury/shell/UKRAVEN.h"

#include "treasury/branch_requests/WABCDISPERSIONSUC.h"

void RegisterTreasuryTargets() {
    // Each screen of the weekly requests adds its registration here.
    // The branch's requests panel: the work area, handed back as it leaves it.
    treasury::RegisterBranchRequestScreens();
    UKRAVEN::RegisterTarget(QStringLiteral("WABCDISPERSIONSUC"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::WABCDISPERSIONSUC panel;
        panel.QVObjDsp(a.branch, a.unit);
    });
}
