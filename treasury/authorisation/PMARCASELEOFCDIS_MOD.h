#pragma once
// Marks request lines (and their requests) for head office's capture
// validation print, all of them together, and commits (inside a unit of work
// the unit decides): each line by its whole key when its payment period
// (periodox) and its request's period are the one given with it, and each
// such request even when no line of it matched. The rows are read locked
// first; when another program holds any of them nothing is marked, and the
// outcome names them.

#include "treasury/request_rows/PrintMarks.h"

#include <QList>

namespace PMARCASELEOFCDIS_MOD {
[[nodiscard]] treasury::print_marks::Outcome Execute(const QList<treasury::print_marks::PeriodLine>& lines);
}
