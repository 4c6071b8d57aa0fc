/*
 * Registers five screens with the screen registry and with the UPELDORIX menu, so that a menu
 * choice finds its code by name. Registering the targets first registers the screens. A chosen
 * target's lambda then opens its screen, passing on the user, branch, unit or company of the call
 * where the screen takes them.
 */
#include "single_window/cr_reports/CrReportsTargets.h"

#include "single_window/cr_reports/WCANCELACR1.h"
#include "single_window/cr_reports/WCANCELACR2.h"
#include "single_window/cr_reports/WDESM1.h"
#include "single_window/cr_reports/WVUREPORTESAUDITA.h"
#include "single_window/cr_reports/WVUREPORTES.h"
#include "single_window/shell/UPELDORIX.h"

#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

void RegisterCrReportsScreens()
{
    // The flag is set before the Add calls, so a repeated call returns at once and each screen
    // enters the registry a single time.
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WCANCELACR1::Declaration, [] { return new WCANCELACR1; });
    qv::screens::registry::Add(&WCANCELACR2::Declaration, [] { return new WCANCELACR2; });
    qv::screens::registry::Add(&WDESM1::Declaration, [] { return new WDESM1; });
    qv::screens::registry::Add(&WVUREPORTESAUDITA::Declaration, [] { return new WVUREPORTESAUDITA; });
    qv::screens::registry::Add(&WVUREPORTES::Declaration, [] { return new WVUREPORTES; });
}

void RegisterCrReportsTargets()
{
    RegisterCrReportsScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"WCANCELACR1", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            // The panel lives on the stack and is gone once QVObjDsp returns. It gets a copy of
            // the user, so c.args stays as it was.
            WCANCELACR1 panel;
            QString user = c.args.user;
            panel.QVObjDsp(user);
        }},
        {"WCANCELACR2", [](UPELDORIX&, const QString&, UPELDORIX::Call&) { WCANCELACR2::Open(); }},
        {"WDESM1", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WDESM1 panel;
            QString user = c.args.user;
            panel.QVObjDsp(user);
        }},
        {"WVUREPORTESAUDITA", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WVUREPORTESAUDITA panel;
            short branch = c.args.branch, unit = c.args.unit, company = c.company;
            QString user = c.args.user;
            panel.QVObjDsp(branch, unit, user, company);
        }},
        {"WVUREPORTES", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WVUREPORTES panel;
            QString user = c.args.user;
            short company = c.company;
            panel.QVObjDsp(c.args.branch, c.args.unit, user, company);
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
