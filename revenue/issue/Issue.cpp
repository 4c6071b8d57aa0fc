/*
 * Adds the panel's declaration and factory to the screen registry once; repeated calls return at
 * once.
 */
#include "revenue/issue/Issue.h"

#include "revenue/issue/WABCFACTURAS.h"
#include "runtime/screens/FormDecl.h"

namespace revenue {

void RegisterIssueScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WABCFACTURAS::Declaration, [] { return new WABCFACTURAS; });
}

} // namespace revenue
