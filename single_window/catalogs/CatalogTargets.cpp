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
    UPELDORIX::RegisterTarget(QStringLiteral("TALMACENES"), [](UPELDORIX&, UPELDORIX::Call& c) {
        TALMACENES screen;
        QString access = c.accessMode;
        screen.QVObjDsp(access);
    });
    UPELDORIX::RegisterTarget(QStringLiteral("TMCONCEPTOS"), [](UPELDORIX&, UPELDORIX::Call&) {
        TMCONCEPTOS screen;
        screen.QVObjDsp();
    });
    UPELDORIX::RegisterTarget(QStringLiteral("TCONTRATOS"), [](UPELDORIX&, UPELDORIX::Call&) {
        TCONTRATOS screen;
        screen.QVObjDsp();
    });
    UPELDORIX::RegisterTarget(QStringLiteral("WGENERADIADESCANSO"), [](UPELDORIX&, UPELDORIX::Call&) {
        WGENERADIADESCANSO screen;
        screen.QVObjDsp();
    });
}

} // namespace single_window
