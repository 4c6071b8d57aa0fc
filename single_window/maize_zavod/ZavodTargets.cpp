/*
 * Plugs the two ZAVOD pass panels into the menu, each under its object name with a function that
 * opens it.
 */
#include "single_window/maize_zavod/ZavodTargets.h"

#include "single_window/maize_zavod/WCANASTA_BAS.h"
#include "single_window/maize_zavod/WMAIZ_CONTRATOS.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterMaizeZavodTargets()
{
    // Puts the screens in the registry before the menu can open them.
    RegisterMaizeZavodScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"WMAIZ_CONTRATOS", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            // A local copy narrowed to short; whatever the panel hands back in it is dropped.
            short id = short(c.variant);
            WMAIZ_CONTRATOS panel;
            panel.QVObjDsp(c.args.branch, c.args.unit, c.args.user, id);
        }},
        {"WCANASTA_BAS", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            short id = short(c.variant);
            WCANASTA_BAS panel;
            panel.QVObjDsp(c.args.branch, c.args.unit, c.args.user, id);
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
