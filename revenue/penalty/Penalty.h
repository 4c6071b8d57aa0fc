#pragma once
// The penalty invoices panel and the list of draft lines for VAT charge
// notes, in the screen registry.

namespace revenue {
void RegisterPenaltyScreens();
}
