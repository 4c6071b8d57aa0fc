#pragma once
// Clears the review date of one receivable document: an own document of
// ZEP.FACT by its whole key (fecrevision), or a copy of the commercial
// system's invoice by its key (fecrevisionsc). Each call is a unit of work of
// its own, or part of the caller's when one is open.

#include "revenue/collections/Collections.h"

namespace PQUITAREVISION_MOD {

void Execute(const revenue::collections::OwnKey& key);
void Execute(const revenue::collections::CopyKey& key);

} // namespace PQUITAREVISION_MOD
