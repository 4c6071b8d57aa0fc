/*
 * Passes the registry the address of each screen's Declaration function, and sets a static flag
 * before the first registration so that a second call adds nothing.
 */
#include "payables/catalogs/Catalogs.h"

#include "common/catalogs/TPERSONAS.h"
#include "payables/catalogs/TDATOS.h"
#include "payables/catalogs/TEMPRE.h"
#include "payables/catalogs/TPERIODOS.h"

#include "runtime/screens/ScreenDecl.h"

namespace payables {

void RegisterCatalogScreens() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterSignatoriesScreen();
    qv::screens::registry::Add(&TDATOS::Declaration);
    qv::screens::registry::Add(&TPERIODOS::Declaration);
    qv::screens::registry::Add(&TEMPRE::Declaration);
}

} // namespace payables
