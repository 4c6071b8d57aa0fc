#include "revenue/receipts/Receipts.h"

#include "revenue/receipts/TFACT.h"

namespace revenue {

void RegisterReceiptScreens()
{
    qv::screens::registry::Add(&TFACT::Declaration());
}

} // namespace revenue
