#pragma once
// Clears every head-office print mark: the marked requests
// (movimientoimpreso0) and their marked lines (movimientoimpreso3), read
// locked and written together, and commits (inside a unit of work the unit
// decides). A set another program holds rows of is not cleared at all, and
// the outcome names those rows.

#include "treasury/request_rows/PrintMarks.h"

namespace PDESMARCADISOF_MOD {
[[nodiscard]] treasury::print_marks::Outcome Execute();
}
