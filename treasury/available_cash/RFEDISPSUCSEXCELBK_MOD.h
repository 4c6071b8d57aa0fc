#pragma once
// The branch availability spreadsheet: for one branch, per operative unit,
// the year's cash flow up to a cut-off date in sixteen figures, then the
// branch's total row; an HTML table written through the report frame's file
// mode into `path` (an .XLS name a spreadsheet program opens). Every unit of
// the branch is listed, whatever unit is passed. Answers whether the file
// was written complete.

#include "runtime/core/Date.h"

#include <QString>

namespace RFEDISPSUCSEXCELBK_MOD {
bool Execute(short branch, short unit, const qv::Date& cutoff, const QString& path);
}
