#pragma once
// Clears every preliminary-report mark of a branch and unit: its marked
// headers (movimientoimpreso1) and their marked lines (movimientoimpreso2),
// read locked and written together. Ends with the program's commit (inside
// a unit of work the unit decides); a set another program holds rows of is
// not cleared at all, and the outcome names those rows.

#include "treasury/request_rows/PrintMarks.h"

namespace PDESMARCADIS_MOD {
[[nodiscard]] treasury::print_marks::Outcome Execute(short SucCve, short UopCve);
} // namespace PDESMARCADIS_MOD
