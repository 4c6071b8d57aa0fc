/*
 * Plugs the catalog screens into the menu by object name. The screens are registered first, then a
 * table of handlers goes to UPELDORIX. Each handler builds its screen on the stack, so the screen
 * lives just as long as QVObjDsp runs.
 */
#include "single_window/catalogs/CatalogTargets.h"

#include "single_window/catalogs/Catalogs.h"
#include "single_window/catalogs/TALMACENES.h"
#include "single_window/catalogs/TCONTRATOS.h"
#include "single_window/catalogs/TMCONCEPTOS.h"
#include "single_window/catalogs/WGENERADIADESCANSO.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterCatalogTargets()
{
    RegisterCatalogScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"TALMACENES", [](UPELDORIX&, const QString&, UPELDORIX::Call& c) {
            TALMACENES screen;
            // A copy goes in, so c.accessMode keeps its value whatever the screen does with its
            // argument.
            QString access = c.accessMode;
            screen.QVObjDsp(access);
        }},
        {"TMCONCEPTOS", [](UPELDORIX&, const QString&, UPELDORIX::Call&) {
            TMCONCEPTOS screen;
            screen.QVObjDsp();
        }},
        {"TCONTRATOS", [](UPELDORIX&, const QString&, UPELDORIX::Call&) {
            TCONTRATOS screen;
            screen.QVObjDsp();
        }},
        {"WGENERADIADESCANSO", [](UPELDORIX&, const QString&, UPELDORIX::Call&) {
            WGENERADIADESCANSO screen;
            screen.QVObjDsp();
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
