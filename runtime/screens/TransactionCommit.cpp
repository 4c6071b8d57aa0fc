// The commit that ends a record's work at its lower levels, with what the
// screen adds inside it.
#include "runtime/screens/TransactionScreen.h"

#include "runtime/screens/ScreenDecl.h"

namespace qv::screens {

bool TransactionScreen::commitWork()
{
    // The hook writes on the same open work as the record and its rows; a
    // procedure it calls that commits commits them together.
    if (decl_.hooks.insideCommit && !decl_.hooks.insideCommit(*this))
        return false;
    commitAll();
    return true;
}

} // namespace qv::screens
