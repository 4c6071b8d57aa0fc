#include "revenue/receivables/Receivables.h"

#include "revenue/receivables/WLISTASELECCIONSALDO.h"
#include "runtime/screens/ScreenDecl.h"

namespace revenue {

void RegisterReceivablesScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&WLISTASELECCIONSALDO::Declaration());
}

} // namespace revenue
