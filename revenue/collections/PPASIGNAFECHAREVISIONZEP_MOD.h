#pragma once
// Writes the review date (fecrevision) of one own document of ZEP.FACT, found
// by its whole key; the empty date clears it. A unit of work of its own, or
// part of the caller's when one is open. A key without row changes nothing.
// The statement's status: 0, or 103 when another program holds the row and
// the wait for it was given up (nothing of the call stays).

#include "revenue/collections/Collections.h"

namespace PPASIGNAFECHAREVISIONZEP_MOD {

[[nodiscard]] int Execute(const revenue::collections::OwnKey& key, const qv::Date& reviewDate);

} // namespace PPASIGNAFECHAREVISIONZEP_MOD
