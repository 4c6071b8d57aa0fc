/*
 * Adds the four invoice screens to the screen registry, at most once per run, however many callers
 * ask.
 */
#include "single_window/invoices/InvoiceScreens.h"

#include "single_window/invoices/TFFACTURASIEPS.h"
#include "single_window/invoices/TVUFACTURAS.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/invoices/WVUVENCIMIENTO.h"

#include "runtime/screens/FormDecl.h"

#include "runtime/screens/ScreenDecl.h"

namespace single_window {

void RegisterInvoiceScreens()
{
    static bool done = false;
    if (done)
        return;
    // Set before the additions, so a repeated call returns at once.
    done = true;
    qv::screens::registry::Add(&TVUFACTURAS::Declaration);
    qv::screens::registry::Add(&TFFACTURASIEPS::Declaration);
    // This screen and the next also pass a function that creates them; the two above register a
    // declaration alone.
    qv::screens::registry::Add(&WVUVENCIMIENTO::Declaration, [] { return new WVUVENCIMIENTO; });
    qv::screens::registry::Add(&WVUMAESTRO::Declaration, [] { return new WVUMAESTRO; });
}

} // namespace single_window
