/*
 * Enters the declarations of three receipt screens in the screen registry, two with a factory.
 */
#include "revenue/receipts/Receipts.h"

#include "revenue/receipts/TFACT.h"
#include "revenue/receipts/WABCRECIBOS.h"
#include "revenue/receipts/WIMPFAC.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterReceiptScreens()
{
    // No factory here: TFACT gets its receipt key and mode from a caller, through QVObjDsp.
    qv::screens::registry::Add(&TFACT::Declaration);
    qv::screens::registry::Add(&WIMPFAC::Declaration, [] { return new WIMPFAC; });
    qv::screens::registry::Add(&WABCRECIBOS::Declaration, [] { return new WABCRECIBOS; });
}

} // namespace revenue
