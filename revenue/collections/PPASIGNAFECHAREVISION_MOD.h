#pragma once
// Writes the review date (fecrevisionsc) of one copy of the commercial
// system's invoice in ZEP.FACTURACIONKELD; the empty date clears it. A unit of
// work of its own, or part of the caller's when one is open. The statement's
// status: 0, or 103 when another program holds the row and the wait for it
// was given up (nothing of the call stays).

#include "revenue/collections/Collections.h"

namespace PPASIGNAFECHAREVISION_MOD {

[[nodiscard]] int Execute(const revenue::collections::CopyKey& key, const qv::Date& reviewDate);

} // namespace PPASIGNAFECHAREVISION_MOD
