#pragma once
// PMATRAENOMPA_MOD: the budget item a maize concept is booked under; 0 for a
// concept not in the catalog. Reads only.

namespace PMATRAENOMPA_MOD {

void Execute(short maizeConcept, int& item);

} // namespace PMATRAENOMPA_MOD
