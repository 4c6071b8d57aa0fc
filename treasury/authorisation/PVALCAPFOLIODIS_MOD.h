#pragma once
// Head office's capture validation report of the marked lines of one request
// year, on the viewer. The marks of the requests it prints (and of their
// lines of units below 6) are cleared first, read locked and written
// together, and the report is drawn only once they are: a clearing another
// program holds rows of (or that fails) clears nothing and shows nothing, and
// the outcome names those rows. A refused viewer clears the year's marks as a
// print would have. One unit of work (inside the caller's, the caller's).

#include "treasury/request_rows/PrintMarks.h"

namespace PVALCAPFOLIODIS_MOD {

struct Result {
    bool printed = false;                    // the report reached the viewer
    treasury::print_marks::Outcome marks;    // the clearing's (status 0 unless it failed)
};

[[nodiscard]] Result Execute(short ayodis);

} // namespace PVALCAPFOLIODIS_MOD
