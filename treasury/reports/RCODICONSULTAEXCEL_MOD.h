#pragma once
// The spreadsheet of the movement query: the request lines the filters select
// (MovementConditions, the same as the panel's grid, but without the branch
// and unit views, so a line whose unit is missing from them is written too),
// as HTML text under an .XLS name: a heading, then one small table per line
// with its unit, budget-item and area names looked up line by line. Numbers
// are written by their pictures ("." decimals, "," thousands) whatever the
// workstation's regional settings; the budget-item name is that of the line's
// own year.

#include "treasury/reports/MovementQuery.h"

#include <QString>

namespace RCODICONSULTAEXCEL_MOD {

// The file the movement query writes: "CONSULTACODI.XLS".
QString FileName();

// Writes the file at `path` (any output but "SCR" and "PRN" is the file).
// False when the file could not be opened or completed.
bool Execute(const treasury::reports::MovementFilters& filters, const QString& output, const QString& path);

} // namespace RCODICONSULTAEXCEL_MOD
