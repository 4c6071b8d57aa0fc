#pragma once
// "INFORME PREVIO": the requests a branch and unit marked for the preliminary
// report, one row per payment date with its amount under the weekday of that
// date, the row's total and the period's total, on the report viewer. The
// marks of the headers and lines it printed are then taken back.
//
// Runs inside the caller's unit of work (the branch panel's print), which
// commits the marks' clearing together with their setting: false when the
// viewer refused the document, and then nothing was read or cleared (the
// caller rolls back and no mark stays).

namespace PVALCAPDISSEM_MOD {
bool Execute(short SucCve, short UopCve);
} // namespace PVALCAPDISSEM_MOD
