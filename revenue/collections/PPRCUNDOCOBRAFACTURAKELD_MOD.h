#pragma once
// Removes the collection data of one copy of the commercial system's invoice
// in ZEP.FACTURACIONKELD (empty date, form, bank, account and number, status
// 0). Commits nothing: the caller commits every marked row as one unit.

#include "revenue/collections/Collections.h"

namespace PPRCUNDOCOBRAFACTURAKELD_MOD {

// The statement's status: 0, or 103 when another program holds the row and
// the wait for it was given up.
[[nodiscard]] int Execute(const revenue::collections::CopyKey& key);

} // namespace PPRCUNDOCOBRAFACTURAKELD_MOD
