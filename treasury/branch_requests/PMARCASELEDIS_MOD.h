#pragma once
// Marks one line of a request for the preliminary report: under every header
// of the branch, unit, folio and year (whatever its payment date) the line of
// that budget item and area gets movimientoimpreso2 = 1 and the header
// movimientoimpreso1 = 1. Ends with the program's commit (inside a unit of
// work the unit decides); with no header nothing is written.

namespace PMARCASELEDIS_MOD {
void Execute(short SucCve, short UopCve, int foldis, short ayodis, int ppartida, int area_registro);
} // namespace PMARCASELEDIS_MOD
