#pragma once
// Marks lines of a branch's requests for the preliminary report, all of them
// together: under every header of each line's branch, unit, folio and year
// (whatever its payment date, which is not asked) the line of its budget item
// and area gets movimientoimpreso2 = 1 and the header movimientoimpreso1 = 1.
// The lines and headers are read locked first; when another program holds
// any of them nothing is marked, and the outcome names them. Ends with the
// program's commit (inside a unit of work the unit decides).

#include "treasury/request_rows/PrintMarks.h"
#include "treasury/request_rows/RequestLine.h"

#include <QList>

namespace PMARCASELEDIS_MOD {
[[nodiscard]] treasury::print_marks::Outcome Execute(const QList<treasury::RequestLine>& lines);
} // namespace PMARCASELEDIS_MOD
