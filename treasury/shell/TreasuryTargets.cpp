#include "treasury/shell/TreasuryTargets.h"

#include "treasury/authorisation/WAUTORIZADIS.h"
#include "treasury/expense_requests/RequestScreens.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"
#include "treasury/sending/PPERIODO_MOD.h"
#include "treasury/sending/WABCDIS.h"
#include "treasury/shell/UKRAVEN.h"

#include "runtime/screens/FormDecl.h"

void RegisterTreasuryTargets() {
    // Head office's sending panel, for the office's branch and unit.
    qv::screens::registry::Add(&treasury::WABCDIS::Declaration(), [] { return new treasury::WABCDIS; });
    UKRAVEN::RegisterTarget(QStringLiteral("WABCDIS"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::WABCDIS panel;
        panel.QVObjDsp(a.branch, a.unit);
    });
    // The period repair is reached by its name only.
    UKRAVEN::RegisterTarget(QStringLiteral("PPERIODO"), [](UKRAVEN&, UKRAVEN::Args&) { PPERIODO_MOD::Execute(); });
    // "Autoriza": the work area, the user's area and account.
    treasury::RegisterAuthorisationScreens();
    UKRAVEN::RegisterTarget(QStringLiteral("WAUTORIZADIS"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::WAUTORIZADIS panel;
        panel.QVObjDsp(a.branch, a.unit, a.area, a.user);
    });
    // A branch's request: the work area's branch and unit, the request the
    // opener handed over (folio, year, payment-request date and mode).
    treasury::RegisterRequestScreens();
    UKRAVEN::RegisterTarget(QStringLiteral("TDISPERSIONPRUEBA"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::TDISPERSIONPRUEBA::Call c = treasury::TDISPERSIONPRUEBA::TakeNextCall();
        treasury::TDISPERSIONPRUEBA screen;
        screen.QVObjDsp(a.branch, a.unit, c.foldis, c.ayodis, c.fecha_solpago, c.mode);
    });
}
