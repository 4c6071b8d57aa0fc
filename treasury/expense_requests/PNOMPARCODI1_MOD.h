#pragma once
// Whether a budget item exists and is checked against the budget (read-only).

namespace PNOMPARCODI1_MOD {
// Whether a budget item exists for a year: its key (else 0) and whether its
// amounts are checked against the budget (1; else 0). Years before 1999 hold
// no items; 1999 and 2000 also need the year's item catalog.
void Execute(int item, short year, int& found, short& review);
} // namespace PNOMPARCODI1_MOD
