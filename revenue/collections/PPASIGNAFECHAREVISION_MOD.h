#pragma once
// Writes the review date (fecrevisionsc) of one copy of the commercial
// system's invoice in ZEP.FACTURACIONKELD; the empty date clears it. A unit of
// work of its own, or part of the caller's when one is open.

#include "revenue/collections/Collections.h"

namespace PPASIGNAFECHAREVISION_MOD {

void Execute(const revenue::collections::CopyKey& key, const qv::Date& reviewDate);

} // namespace PPASIGNAFECHAREVISION_MOD
