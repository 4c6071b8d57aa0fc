/*
 * Enters six screens in the registry, pairing a declaration with a function that creates the
 * screen. The first call does the work and later calls return at once.
 */
#include "revenue/mov151/Mov151.h"

#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/mov151/WDESMARCA151.h"
#include "revenue/mov151/WDESMARCATXTSUID.h"
#include "revenue/mov151/WSELECCIONACANAL.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterMov151Screens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using qv::screens::registry::Add;
    Add(&WDESMARCATXTSUID::Declaration, [] { return new WDESMARCATXTSUID; });
    Add(&WSELECCIONACANAL::Declaration, [] { return new WSELECCIONACANAL; });
    Add(&WDESMARCA151::Declaration, [] { return new WDESMARCA151; });
    // Three screens share one Declaration function; the name passed selects the variant, and it
    // must belong to the class created beside it.
    Add(&WCONSULTA151::Declaration(QStringLiteral("WCONSULTA151")), [] { return new WCONSULTA151; });
    Add(&WCONSULTA151::Declaration(QStringLiteral("WCONSULTA151PASE")), [] { return new WCONSULTA151PASE; });
    Add(&WCONSULTA151::Declaration(QStringLiteral("WCFDI_SUSTITUYE")), [] { return new WCFDI_SUSTITUYE; });
}

} // namespace revenue
