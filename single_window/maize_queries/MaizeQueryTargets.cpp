#include "single_window/maize_queries/MaizeQueryTargets.h"

#include "single_window/maize_queries/RMAMENSUAL_MOD.h"
#include "single_window/maize_queries/WMAREPORTES.h"
#include "single_window/shell/UPELDORIX.h"

#include "runtime/screens/FormDecl.h"

#include <QString>

namespace single_window {

void RegisterMaizeQueryScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WMAREPORTES::Declaration(), [] { return new WMAREPORTES; });
    qv::screens::registry::Add(&WMAREPORTES1::Declaration(), [] { return new WMAREPORTES1; });
}

void RegisterMaizeQueryTargets()
{
    RegisterMaizeQueryScreens();
    UPELDORIX::RegisterTarget(QStringLiteral("WMAREPORTES"), [](UPELDORIX&, UPELDORIX::Call&) { WMAREPORTES::Open(); });
    UPELDORIX::RegisterTarget(QStringLiteral("WMAREPORTES1"),
                              [](UPELDORIX&, UPELDORIX::Call&) { WMAREPORTES1::Open(); });
    UPELDORIX::RegisterTarget(QStringLiteral("RMAMENSUAL_MOD"),
                              [](UPELDORIX&, UPELDORIX::Call&) { RMAMENSUAL_MOD::Execute(); });
}

} // namespace single_window
