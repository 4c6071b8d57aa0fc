/*
 * Fills the screen registry with the eight request forms of fiscal documents, giving for each its
 * Declaration and a lambda that makes a new instance. No form is built during registration; a
 * lambda makes one only when it is called.
 */
#include "revenue/fiscal_print/FiscalPrint.h"

#include "revenue/fiscal_print/WABCCANCELACFDI.h"
#include "revenue/fiscal_print/WCANCELDOC.h"
#include "revenue/fiscal_print/WCANCELFFISCAL.h"
#include "revenue/fiscal_print/WCONFIRMACANCELARCFDI.h"
#include "revenue/fiscal_print/WIMPCANCELDOC.h"
#include "revenue/fiscal_print/WSOLIMPFACTURAS.h"
#include "revenue/fiscal_print/WSOLREIMP.h"
#include "revenue/fiscal_print/WWKCANCELACFD.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterFiscalPrintScreens()
{
    // The flag keeps its value between calls, so a second call returns here and no form is added
    // to the registry twice.
    static bool done = false;
    if (done)
        return;
    // Set before the Add calls, so a call made while they run would also return at once.
    done = true;
    using qv::screens::registry::Add;
    Add(&WABCCANCELACFDI::Declaration, [] { return new WABCCANCELACFDI; });
    Add(&WCANCELDOC::Declaration, [] { return new WCANCELDOC; });
    Add(&WCANCELFFISCAL::Declaration, [] { return new WCANCELFFISCAL; });
    Add(&WCONFIRMACANCELARCFDI::Declaration, [] { return new WCONFIRMACANCELARCFDI; });
    Add(&WIMPCANCELDOC::Declaration, [] { return new WIMPCANCELDOC; });
    Add(&WSOLIMPFACTURAS::Declaration, [] { return new WSOLIMPFACTURAS; });
    Add(&WSOLREIMP::Declaration, [] { return new WSOLREIMP; });
    Add(&WWKCANCELACFD::Declaration, [] { return new WWKCANCELACFD; });
}

} // namespace revenue
