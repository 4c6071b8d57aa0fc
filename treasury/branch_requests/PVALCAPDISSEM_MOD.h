#pragma once
// "INFORME PREVIO": the requests a branch and unit marked for the preliminary
// report, one row per payment date with its amount under the weekday of that
// date, the row's total and the period's total, on the report viewer. The
// marks of the headers and lines it prints are taken back first, read locked
// and written together, and the report is drawn only once they are: a
// clearing another program holds rows of (or that fails) clears nothing and
// shows nothing, and the outcome names those rows.
//
// Runs inside the caller's unit of work (the branch panel's print), which
// commits the marks' clearing together with their setting.

#include "treasury/request_rows/PrintMarks.h"

namespace PVALCAPDISSEM_MOD {

struct Result {
    bool printed = false;                    // the report reached the viewer
    treasury::print_marks::Outcome marks;    // the clearing's (status 0 unless it failed)
};

// Not printed with the marks' status 0: the viewer refused the document, and
// nothing was read or cleared (the caller rolls back and no mark stays).
[[nodiscard]] Result Execute(short SucCve, short UopCve);

} // namespace PVALCAPDISSEM_MOD
