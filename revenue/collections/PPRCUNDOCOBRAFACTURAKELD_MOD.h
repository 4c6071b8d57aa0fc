#pragma once
// Removes the collection data of one copy of the commercial system's invoice
// in ZEP.FACTURACIONKELD (empty date, form, bank, account and number, status
// 0). Commits nothing: the caller commits every marked row as one unit.

#include "revenue/collections/Collections.h"

namespace PPRCUNDOCOBRAFACTURAKELD_MOD {

void Execute(const revenue::collections::CopyKey& key);

} // namespace PPRCUNDOCOBRAFACTURAKELD_MOD
