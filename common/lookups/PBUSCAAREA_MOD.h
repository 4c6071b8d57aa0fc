#pragma once
// Whether an administrative area of a branch and operative unit exists
// (CATALOGOS.AREAS, catalog datastore): found 1, else 0. Areas are 32-bit
// numbers (the catalog's key takes six digits).

#include <cstdint>

namespace PBUSCAAREA_MOD {
void Execute(short branch, short unit, std::int32_t area, short& found);
}
