/*
 * Lets UPELDORIX's menu open the two voucher panels by object name. The declarations are
 * registered first, then the table of targets; each handler builds its panel on the stack and runs
 * it with the branch, unit, user and environment of the call.
 */
#include "single_window/nafin/NafinZavodTargets.h"

#include "single_window/nafin/WCEGAP_DESCONTADOS.h"
#include "single_window/nafin/WCEGAP_FACTORAJE1.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterNafinZavodTargets()
{
    RegisterNafinZavodScreens();
    // Static, so the rows stay valid after this function returns.
    static const UPELDORIX::TargetRow targets[] = {
        {"WCEGAP_FACTORAJE1", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WCEGAP_FACTORAJE1 panel;
            short branch = c.args.branch, unit = c.args.unit;
            QString user = c.args.user, environment = c.args.environment;
            panel.QVObjDsp(branch, unit, user, environment);
        }},
        {"WCEGAP_DESCONTADOS", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WCEGAP_DESCONTADOS panel;
            short branch = c.args.branch, unit = c.args.unit;
            QString user = c.args.user, environment = c.args.environment;
            panel.QVObjDsp(branch, unit, user, environment);
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
