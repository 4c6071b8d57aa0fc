#pragma once
// What a request line is measured against while it is captured: the budget
// an item still has in a month, the liquid availability of a branch's week,
// and the chapter, requesting area and budget-review flag of a budget item.
// Read-only: nothing is locked or committed. A lookup whose result is in-out
// leaves it as the caller passed it when it finds no row.

#include "runtime/core/Currency.h"

namespace PBUSDIS2_MOD {
// The item's modified minus exercised budget of the month (1 to 12) for the
// branch, unit, area and year; a missing row counts as 0, and a month outside
// 1 to 12 gives 0.
void Execute(short branch, short unit, short year, short month, int area, int item, qv::Currency& available);
} // namespace PBUSDIS2_MOD

namespace PBUSDISPLIQDIS_MOD {
// The week's liquid availability for a new request: the organisation's
// figure for the week, else the available cash captured for it.
void Execute(short branch, short unit, short week, short year, qv::Currency& liquid);
} // namespace PBUSDISPLIQDIS_MOD

namespace PDISPLIQINIDIS_MOD {
// The week's liquid availability of a stored request: the organisation's
// figure for the week only.
void Execute(short branch, short unit, short week, short year, qv::Currency& liquid);
} // namespace PDISPLIQINIDIS_MOD

namespace PBUSCACAPITULO_MOD {
// The chapter of a budget item of a year.
void Execute(short year, int item, int& chapter);
} // namespace PBUSCACAPITULO_MOD

namespace PBUSCAREASOL_MOD {
// The area that must authorise a budget item of a year (0: none).
void Execute(short year, int item, int& area);
} // namespace PBUSCAREASOL_MOD

namespace PNOMPARCODI1_MOD {
// Whether a budget item exists for a year: its key (else 0) and whether its
// amounts are checked against the budget (1; else 0). Years before 1999 hold
// no items; 1999 and 2000 also need the year's item catalog.
void Execute(int item, short year, int& found, short& review);
} // namespace PNOMPARCODI1_MOD
