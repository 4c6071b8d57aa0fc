#include "treasury/shell/TreasuryTargets.h"

#include "treasury/authorisation/WAUTORIZADIS.h"
#include "treasury/available_cash/AvailableCash.h"
#include "treasury/available_cash/TCAPDISPONIBLE.h"
#include "treasury/available_cash/WDETAPLPAGOS.h"
#include "treasury/branch_requests/WABCDISPERSIONSUC.h"
#include "treasury/concentration/Concentration.h"
#include "treasury/expense_requests/RequestScreens.h"
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"
#include "treasury/reports/RCONDIS_MOD.h"
#include "treasury/reports/RDETCONDIS_MOD.h"
#include "treasury/reports/RGASTOSSUCDIS_MOD.h"
#include "treasury/reports/RRELDETDISPDIS_MOD.h"
#include "treasury/reports/RRESUMENRECENVDISOF_MOD.h"
#include "treasury/reports/RangeDialogs.h"
#include "treasury/reports/WIMPTRAMITE.h"
#include "treasury/reports/WXCONSULTA.h"
#include "treasury/sending/PPERIODO_MOD.h"
#include "treasury/sending/WABCDIS.h"
#include "treasury/shell/UKRAVEN.h"

#include "runtime/core/DateText.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/BesideMenu.h"

#include <QStringList>

#include <algorithm>

namespace {
// Head office's range dialogs: kept open beside the menu without waiting.
template <class Dialog> void keptRangeDialog(const char* name) {
    UKRAVEN::RegisterTarget(QString::fromLatin1(name), [name](UKRAVEN& u, UKRAVEN::Args& a) {
        auto& dialog = u.KeptScreen<Dialog>(QString::fromLatin1(name));
        dialog.QVObjDsp(a.branch, a.unit);
        qv::BringToFrontAfterMenu(&dialog);
    });
}
} // namespace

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
        // folio, year, payment date ("yyyy-mm-dd") and mode, handed back as
        // the screen leaves them
        const QStringList v = a.values + QStringList(4 - std::min<qsizetype>(a.values.size(), 4), QString());
        int foldis = v[0].toInt();
        short ayodis = v[1].toShort();
        qv::Date date = qvdtfun_mod::IsoToDate(v[2]);
        QString mode = v[3];
        treasury::TDISPERSIONPRUEBA screen;
        screen.QVObjDsp(a.branch, a.unit, foldis, ayodis, date, mode);
        a.values = {QString::number(foldis), QString::number(ayodis), qvdtfun_mod::ToIsoDate(date), mode};
    });
    // The available cash: the capture for the work area and the user's login;
    // the payment-application dialog in the entry's process type.
    treasury::RegisterAvailableCashScreens();
    UKRAVEN::RegisterTarget(QStringLiteral("TCAPDISPONIBLE"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::TCAPDISPONIBLE screen;
        screen.QVObjDsp(a.branch, a.unit, a.user);
    });
    UKRAVEN::RegisterTarget(QStringLiteral("WDETAPLPAGOS"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::WDETAPLPAGOS dialog;
        dialog.QVObjDsp(a.branch, a.unit, a.mode);
    });
    // The branch's requests panel: the work area, handed back as it leaves it.
    treasury::RegisterBranchRequestScreens();
    UKRAVEN::RegisterTarget(QStringLiteral("WABCDISPERSIONSUC"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::WABCDISPERSIONSUC panel;
        panel.QVObjDsp(a.branch, a.unit);
    });
    // Funds concentration: the work area's panel, the concentration it opens,
    // the branch's reports and head office's summary and consolidated panels.
    for (const char* o :
         {"WABCCONCENTRACION", "TCONCENTRACION", "RRESUMENCON_MOD", "RCONCENTRACIONREC_MOD", "WREP_CONSOLIDA",
          "WRESUMENCON"})
        UKRAVEN::RegisterTarget(QString::fromLatin1(o), [o](UKRAVEN&, UKRAVEN::Args& a) {
            treasury::OpenConcentration(QString::fromLatin1(o), a.branch, a.unit, a.values);
        });
    // Head office's range dialogs of the dispersion reports, kept open without waiting.
    keptRangeDialog<treasury::reports::WRESUMENRECENV>("WRESUMENRECENV");
    keptRangeDialog<treasury::reports::WRESUMENRECENVDETA>("WRESUMENRECENVDETA");
    keptRangeDialog<treasury::reports::WRESUMENCONDIS>("WRESUMENCONDIS");
    // The dispersion reports: each asks its own parameters for the work area.
    UKRAVEN::RegisterTarget(QStringLiteral("RGASTOSSUCDIS_MOD"),
                            [](UKRAVEN&, UKRAVEN::Args& a) { RGASTOSSUCDIS_MOD::Execute(a.branch, a.unit); });
    UKRAVEN::RegisterTarget(QStringLiteral("RGASTOSSUCCONSDIS_MOD"),
                            [](UKRAVEN&, UKRAVEN::Args& a) { RGASTOSSUCCONSDIS_MOD::Execute(a.branch, a.user); });
    UKRAVEN::RegisterTarget(QStringLiteral("RRELDETDISPDIS_MOD"),
                            [](UKRAVEN&, UKRAVEN::Args& a) { RRELDETDISPDIS_MOD::Execute(a.branch, a.unit); });
    UKRAVEN::RegisterTarget(QStringLiteral("RRELDETDISPOFCDIS_MOD"),
                            [](UKRAVEN&, UKRAVEN::Args&) { RRELDETDISPOFCDIS_MOD::Execute(); });
    UKRAVEN::RegisterTarget(QStringLiteral("RRELDETDISPCONS_MOD"),
                            [](UKRAVEN&, UKRAVEN::Args& a) { RRELDETDISPCONS_MOD::Execute(a.branch); });
    UKRAVEN::RegisterTarget(QStringLiteral("RCONDIS_MOD"),
                            [](UKRAVEN&, UKRAVEN::Args& a) { RCONDIS_MOD::Execute(a.branch, a.unit); });
    UKRAVEN::RegisterTarget(QStringLiteral("RDETCONDIS_MOD"),
                            [](UKRAVEN&, UKRAVEN::Args& a) { RDETCONDIS_MOD::Execute(a.branch, a.unit); });
    UKRAVEN::RegisterTarget(QStringLiteral("RRESUMENRECENVDIS_MOD"), [](UKRAVEN&, UKRAVEN::Args& a) { RRESUMENRECENVDIS_MOD::Execute(a.branch, a.unit); });
    // The request status dialog: the work area, the user's area and account.
    UKRAVEN::RegisterTarget(QStringLiteral("WIMPTRAMITE"), [](UKRAVEN&, UKRAVEN::Args& a) {
        treasury::reports::WIMPTRAMITE dialog;
        dialog.QVObjDsp(a.branch, a.unit, a.area, a.user);
    });
    // The movement query: kept open beside the menu, for the working branch.
    treasury::reports::RegisterMovementQueryScreens();
    UKRAVEN::RegisterTarget(QStringLiteral("WXCONSULTA"), [](UKRAVEN& u, UKRAVEN::Args& a) {
        auto& panel = u.KeptScreen<treasury::reports::WXCONSULTA>(QStringLiteral("WXCONSULTA"));
        panel.QVObjDsp(a.branch, a.unit);
        qv::BringToFrontAfterMenu(&panel);
    });
}
