/*
 * Adds three panels to the screen registry and gives UPELDORIX one opening function for each of
 * their names. Registering the targets registers the screens first. Each target builds its panel
 * on the stack, so a panel lives only as long as its opening call.
 */
#include "single_window/nafin/PublicationTargets.h"

#include "single_window/nafin/WCONSULTACEGAP.h"
#include "single_window/nafin/WCONSULTACRPUBLICA.h"
#include "single_window/nafin/WCONVERTIRNEGOCIABLES.h"
#include "single_window/shell/UPELDORIX.h"

#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

void RegisterPublicationScreens()
{
    // The flag keeps a second call from adding the declarations again: this function can be called
    // directly and is also called by RegisterPublicationTargets.
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WCONSULTACRPUBLICA::Declaration, [] { return new WCONSULTACRPUBLICA; });
    qv::screens::registry::Add(&WCONVERTIRNEGOCIABLES::Declaration, [] { return new WCONVERTIRNEGOCIABLES; });
    qv::screens::registry::Add(&WCONSULTACEGAP::Declaration, [] { return new WCONSULTACEGAP; });
}

void RegisterPublicationTargets()
{
    RegisterPublicationScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"WCONSULTACRPUBLICA", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WCONSULTACRPUBLICA panel;
            // The panel is opened with local copies, so the arguments held by the menu call stay
            // as they were.
            short id = short(c.variant);
            QString user = c.args.user;
            panel.QVObjDsp(id, user);
        }},
        {"WCONVERTIRNEGOCIABLES", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WCONVERTIRNEGOCIABLES panel;
            short id = short(c.variant);
            QString user = c.args.user;
            short branch = c.args.branch;
            panel.QVObjDsp(id, user, branch);
        }},
        {"WCONSULTACEGAP", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WCONSULTACEGAP panel;
            panel.Open(c.args.branch, c.args.unit, c.args.user, c.args.environment);
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
