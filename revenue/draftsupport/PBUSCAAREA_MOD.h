#pragma once
// Whether an administrative area of a branch and operative unit exists
// (CATALOGOS.AREAS, catalog datastore): found 1, else 0.

namespace PBUSCAAREA_MOD {
void Execute(short& branch, short& unit, short& area, short& found);
}
