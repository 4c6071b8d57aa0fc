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
template <class Dialog> void keptRangeDialog(UKRAVEN& u, const QString& object, UKRAVEN::Args& a) {
    auto& dialog = u.KeptScreen<Dialog>(object);
    dialog.QVObjDsp(a.branch, a.unit);
    qv::BringToFrontAfterMenu(&dialog);
}
// Funds concentration: the work area's panel, the concentration it opens,
// the branch's reports and head office's summary and consolidated panels.
void concentration(UKRAVEN&, const QString& object, UKRAVEN::Args& a) {
    treasury::OpenConcentration(object, a.branch, a.unit, a.values);
}
} // namespace

void RegisterTreasuryTargets() {
    qv::screens::registry::Add(&treasury::WABCDIS::Declaration, [] { return new treasury::WABCDIS; });
    treasury::RegisterAuthorisationScreens();
    treasury::RegisterRequestScreens();
    treasury::RegisterAvailableCashScreens();
    treasury::RegisterBranchRequestScreens();
    treasury::reports::RegisterMovementQueryScreens();
    static const UKRAVEN::TargetRow targets[] = {
        // Head office's sending panel, for the office's branch and unit.
        {"WABCDIS", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) {
            treasury::WABCDIS panel;
            panel.QVObjDsp(a.branch, a.unit);
        }},
        // The period repair is reached by its name only.
        {"PPERIODO", [](UKRAVEN&, const QString&, UKRAVEN::Args&) { PPERIODO_MOD::Execute(); }},
        // "Autoriza": the work area, the user's area and account.
        {"WAUTORIZADIS", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) {
            treasury::WAUTORIZADIS panel;
            panel.QVObjDsp(a.branch, a.unit, a.area, a.user);
        }},
        // A branch's request: the work area's branch and unit, the request the
        // opener handed over (folio, year, payment-request date and mode).
        {"TDISPERSIONPRUEBA", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) {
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
        }},
        // The available cash: the capture for the work area and the user's login;
        // the payment-application dialog in the entry's process type.
        {"TCAPDISPONIBLE", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) {
            treasury::TCAPDISPONIBLE screen;
            screen.QVObjDsp(a.branch, a.unit, a.user);
        }},
        {"WDETAPLPAGOS", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) {
            treasury::WDETAPLPAGOS dialog;
            dialog.QVObjDsp(a.branch, a.unit, a.mode);
        }},
        // The branch's requests panel: the work area, handed back as it leaves it.
        {"WABCDISPERSIONSUC", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) {
            treasury::WABCDISPERSIONSUC panel;
            panel.QVObjDsp(a.branch, a.unit);
        }},
        // Funds concentration.
        {"WABCCONCENTRACION", concentration},
        {"TCONCENTRACION", concentration},
        {"RRESUMENCON_MOD", concentration},
        {"RCONCENTRACIONREC_MOD", concentration},
        {"WREP_CONSOLIDA", concentration},
        {"WRESUMENCON", concentration},
        // Head office's range dialogs of the dispersion reports, kept open without waiting.
        {"WRESUMENRECENV", keptRangeDialog<treasury::reports::WRESUMENRECENV>},
        {"WRESUMENRECENVDETA", keptRangeDialog<treasury::reports::WRESUMENRECENVDETA>},
        {"WRESUMENCONDIS", keptRangeDialog<treasury::reports::WRESUMENCONDIS>},
        // The dispersion reports: each asks its own parameters for the work area.
        {"RGASTOSSUCDIS_MOD", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) { RGASTOSSUCDIS_MOD::Execute(a.branch, a.unit); }},
        {"RGASTOSSUCCONSDIS_MOD", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) { RGASTOSSUCCONSDIS_MOD::Execute(a.branch, a.user); }},
        {"RRELDETDISPDIS_MOD", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) { RRELDETDISPDIS_MOD::Execute(a.branch, a.unit); }},
        {"RRELDETDISPOFCDIS_MOD", [](UKRAVEN&, const QString&, UKRAVEN::Args&) { RRELDETDISPOFCDIS_MOD::Execute(); }},
        {"RRELDETDISPCONS_MOD", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) { RRELDETDISPCONS_MOD::Execute(a.branch); }},
        {"RCONDIS_MOD", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) { RCONDIS_MOD::Execute(a.branch, a.unit); }},
        {"RDETCONDIS_MOD", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) { RDETCONDIS_MOD::Execute(a.branch, a.unit); }},
        {"RRESUMENRECENVDIS_MOD", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) { RRESUMENRECENVDIS_MOD::Execute(a.branch, a.unit); }},
        // The request status dialog: the work area, the user's area and account.
        {"WIMPTRAMITE", [](UKRAVEN&, const QString&, UKRAVEN::Args& a) {
            treasury::reports::WIMPTRAMITE dialog;
            dialog.QVObjDsp(a.branch, a.unit, a.area, a.user);
        }},
        // The movement query: kept open beside the menu, for the working branch.
        {"WXCONSULTA", [](UKRAVEN& u, const QString& object, UKRAVEN::Args& a) {
            auto& panel = u.KeptScreen<treasury::reports::WXCONSULTA>(object);
            panel.QVObjDsp(a.branch, a.unit);
            qv::BringToFrontAfterMenu(&panel);
        }},
    };
    UKRAVEN::RegisterTargets(targets);
}
