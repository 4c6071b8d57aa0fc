#include "treasury/shell/TreasuryTargets.h"

#include "treasury/shell/UKRAVEN.h"

#include "treasury/expense_requests/RequestScreens.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"

void RegisterTreasuryTargets() {
    // Each screen of the weekly requests adds its registration here.
    // A branch's request: the work area's branch and unit, the request the
    // opener handed over (folio, year, payment-request date and mode).
    treasury::RegisterRequestScreens();
    UKRAVEN::RegisterTarget(QStringLiteral("TDISPERSIONPRUEBA"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::TDISPERSIONPRUEBA::Call c = treasury::TDISPERSIONPRUEBA::TakeNextCall();
        treasury::TDISPERSIONPRUEBA screen;
        screen.QVObjDsp(a.branch, a.unit, c.foldis, c.ayodis, c.fecha_solpago, c.mode);
    });
}
