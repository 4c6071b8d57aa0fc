#include "single_window/invoices/InvoiceScreens.h"

#include "single_window/invoices/TFFACTURASIEPS.h"
#include "single_window/invoices/TVUFACTURAS.h"

#include "runtime/screens/ScreenDecl.h"

namespace single_window {

void RegisterInvoiceScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::screens::registry::Add(&TVUFACTURAS::Declaration());
    qv::screens::registry::Add(&TFFACTURASIEPS::Declaration());
}

} // namespace single_window
