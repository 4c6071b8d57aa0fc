#pragma once
// Clears the review date of a receivable document: of every own document of
// ZEP.FACT with its branch, unit, series and folio (fecrevision; blanks
// around the series and the folio do not count), whatever its warehouse,
// client type and document type; or of a copy of the commercial system's
// invoice by its key (fecrevisionsc). Each call is a unit of work of its own,
// or part of the caller's when one is open. The statement's status: 0, or 103
// when another program holds a row and the wait for it was given up (nothing
// of the call stays).

#include "revenue/collections/Collections.h"

namespace PQUITAREVISION_MOD {

[[nodiscard]] int Execute(const revenue::collections::OwnKey& key);
[[nodiscard]] int Execute(const revenue::collections::CopyKey& key);

} // namespace PQUITAREVISION_MOD
