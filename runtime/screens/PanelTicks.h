#pragma once
// The tick column of a work panel's own grid (PanelGrid.h), over the rows
// the grid shows: every row ticked or cleared (the mark-all / unmark-all
// buttons), the rows for which a predicate holds ticked, the ticked rows
// counted, and a money column totalled (over the ticked rows only when a
// tick column is given) for the totals under the grid. The changing ones
// return the rows changed; only an editable tick column changes.

#include "runtime/core/Currency.h"
#include "runtime/screens/GridStore.h"

#include <functional>

namespace qv::screens {

class PanelGridModel;

int TickAll(PanelGridModel& model, int column, bool on);
int TickWhere(PanelGridModel& model, int column, const std::function<bool(const GridStore&, Bookmark)>& predicate,
              const GridStore& store);
int TickedCount(const PanelGridModel& model, int column);
qv::Currency ColumnTotal(const PanelGridModel& model, const GridStore& store, int column, int tickColumn = -1);

} // namespace qv::screens
