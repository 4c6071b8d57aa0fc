#include "single_window/invoices/InvoiceTargets.h"

#include "single_window/invoices/InvoiceScreens.h"
#include "single_window/invoices/WVUMAESTRO.h"
#include "single_window/shell/UPELDORIX.h"

#include <QString>

namespace single_window {

void RegisterInvoiceTargets()
{
    RegisterInvoiceScreens();
    UPELDORIX::RegisterTarget(QStringLiteral("WVUMAESTRO"), [](UPELDORIX& self, UPELDORIX::Call& c) {
        WVUMAESTRO::Open(c.args.branch, c.args.unit, c.args.user, self.Company);
    });
}

} // namespace single_window
