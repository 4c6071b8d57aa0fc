/*
 * Adds the two panels of the selection to the screen registry, each with its declaration and a
 * factory, once only however often it is called.
 */
#include "revenue/collected_invoice_selection/CollectedInvoiceSelection.h"

#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterCollectedInvoiceSelectionScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    using qv::screens::registry::Add;
    Add(&WCONSULTA_FACT::Declaration, [] { return new WCONSULTA_FACT; });
    Add(&WCON_FAC_EXC::Declaration, [] { return new WCON_FAC_EXC; });
}

} // namespace revenue
