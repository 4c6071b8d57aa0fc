#pragma once
// Takes back the preliminary-report marks of a branch and unit: every marked
// request header (movimientoimpreso1) and its marked lines
// (movimientoimpreso2) go back to 0. Ends with the program's commit (inside a
// unit of work the unit decides).

namespace PDESMARCADIS_MOD {
void Execute(short SucCve, short UopCve);
} // namespace PDESMARCADIS_MOD
