/*
 * Works on the rows the model lists, so filtered rows are neither changed nor counted, and writes
 * through setTicked(), which does not ask the tick check.
 */
#include "runtime/screens/PanelTicks.h"

#include "runtime/screens/PanelGrid.h"

namespace qv::screens {

int TickAll(PanelGridModel& model, int column, bool on)
{
    int changed = 0;
    // A row already in the wanted state, or one that refuses the change, is not counted.
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.ticked(r, column) != on && model.setTicked(r, column, on))
            ++changed;
    return changed;
}

int TickWhere(PanelGridModel& model, int column, const std::function<bool(const GridStore&, Bookmark)>& predicate,
              const GridStore& store)
{
    int changed = 0;
    // The predicate is asked only about unticked rows, and no tick is ever cleared here.
    for (int r = 0; r < model.rowCount(); ++r)
        if (!model.ticked(r, column) && predicate(store, model.bookmarkAt(r)) && model.setTicked(r, column, true))
            ++changed;
    return changed;
}

int TickedCount(const PanelGridModel& model, int column)
{
    int n = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.ticked(r, column))
            ++n;
    return n;
}

qv::Currency ColumnTotal(const PanelGridModel& model, const GridStore& store, int column, int tickColumn)
{
    qv::Currency sum;
    for (int r = 0; r < model.rowCount(); ++r)
        if (tickColumn < 0 || model.ticked(r, tickColumn))
            sum += PanelGridModel::Money(store.value(model.bookmarkAt(r), column));
    return sum;
}

} // namespace qv::screens
