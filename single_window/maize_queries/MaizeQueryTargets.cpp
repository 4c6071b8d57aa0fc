/*
 * Adds the two query panels to the screen registry and ties the panels and the monthly summary to
 * their object names in UPELDORIX. Registering the targets registers the screens first, so that
 * one call does both.
 */
#include "single_window/maize_queries/MaizeQueryTargets.h"

#include "single_window/maize_queries/RMAMENSUAL_MOD.h"
#include "single_window/maize_queries/WMAREPORTES.h"
#include "single_window/shell/UPELDORIX.h"

#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

void RegisterMaizeQueryScreens()
{
    // A second call returns at once, so the screens are not added twice when both functions are
    // called.
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WMAREPORTES::Declaration, [] { return new WMAREPORTES; });
    qv::screens::registry::Add(&WMAREPORTES1::Declaration, [] { return new WMAREPORTES1; });
}

void RegisterMaizeQueryTargets()
{
    RegisterMaizeQueryScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"WMAREPORTES", [](UPELDORIX&, const QString&, UPELDORIX::Call&) { WMAREPORTES::Open(); }},
        {"WMAREPORTES1", [](UPELDORIX&, const QString&, UPELDORIX::Call&) { WMAREPORTES1::Open(); }},
        {"RMAMENSUAL_MOD", [](UPELDORIX&, const QString&, UPELDORIX::Call&) { RMAMENSUAL_MOD::Execute(); }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
