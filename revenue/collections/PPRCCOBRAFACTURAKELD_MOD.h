#pragma once
// Records the collection of one copy of the commercial system's invoice in
// ZEP.FACTURACIONKELD (its status becomes 1), committed here. A copy that
// already carries a collection date is left as it is. No queue row: the
// commercial system's invoices are not queued for the bank side.

#include "revenue/collections/Collections.h"
#include "revenue/collections/PPRCCOBRAFACTURA_MOD.h"

namespace PPRCCOBRAFACTURAKELD_MOD {

using Result = PPRCCOBRAFACTURA_MOD::Result;

[[nodiscard]] Result Execute(const revenue::collections::CopyKey& key, const revenue::collections::CollectionData& data,
                             QString* cause = nullptr);

} // namespace PPRCCOBRAFACTURAKELD_MOD
