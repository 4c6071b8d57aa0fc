/*
 * Ties two menu target names to functions that build their screen on the stack and run it with
 * values from the menu call.
 */
#include "single_window/providers/ProviderTargets.h"

#include "single_window/providers/ProviderScreens.h"
#include "single_window/providers/WCPCATPROV.h"
#include "single_window/shell/UPELDORIX.h"
#include "single_window/tools/WLEEXML.h"

namespace single_window {

void RegisterProviderTargets()
{
    RegisterProviderScreens();
    static const UPELDORIX::TargetRow targets[] = {
        // Variant 1: goods and services; 2: maize and its services.
        {"WCPCATPROV", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WCPCATPROV panel;
            // The menu row's variant becomes the provider group; the locals are copies, so the
            // call's own arguments stay as they were.
            short branch = c.args.branch, unit = c.args.unit, group = short(c.variant);
            QString user = c.args.user;
            panel.QVObjDsp(branch, unit, user, group);
        }},
        {"WLEEXML", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            WLEEXML screen;
            screen.QVObjDsp(c.args.user);
        }},
    };
    // The rows are static and stay valid after this function returns.
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
