/*
 * Connects the shell's target name to the call that opens the invoice panel.
 */
#include "single_window/invoices/InvoiceTargets.h"

#include "single_window/invoices/InvoiceScreens.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterInvoiceTargets()
{
    // Repeating this is harmless, because the screen registration returns early after its first
    // run.
    RegisterInvoiceScreens();
    static const UPELDORIX::TargetRow targets[] = {
        {"WVUMAESTRO", [](UPELDORIX& self, const QString&, UPELDORIX::Call& c) {
            // Branch, unit and user come from the call's arguments, the company from the shell
            // that launched it.
            WVUMAESTRO::Open(c.args.branch, c.args.unit, c.args.user, self.Company);
        }},
    };
    UPELDORIX::RegisterTargets(targets);
}

} // namespace single_window
