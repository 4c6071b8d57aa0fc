#pragma once
// Grid helpers shared by transaction grids, selection lists and work panels:
// where a click falls, which input cell comes next, whether the current cell
// moved to another row (on the grid's geometry as plain numbers, so that the
// grid widget and the tests use the same code), and the end of a cell's edit
// when its screen ends.

#include <QList>
#include <QVariant>
#include <QVector>

class QAbstractItemView;
class QWidget;

namespace qv::screens {

struct GridColumnState {
    bool visible = true;
    bool locked = false;
    bool isInput() const { return visible && !locked; }
};

} // namespace qv::screens

namespace QV_GRIDS {

// Navigation kinds of a click (0 none, 2 left on the same row, 3 above).
// rowUnder is negative when no row lies under the click.
void ClickZone(int rowUnder, int colUnder, int currentRow, int currentCol, int& zone);

// The input cell to move to. direction: 1 forward, 2 backward (reset to 0).
// rows may grow by one (a new line) and the key columns are then unlocked.
void MoveCell(QVector<qv::screens::GridColumnState>& columns, int& rows, int row, int col,
              int& direction, int& outCol, int& outRow, const QList<int>& keyColumns);

// Tells a change of row from a change of column.
bool CellChanged(const QVariant& currentBookmark, const QVariant& previousBookmark,
                 int currentRow, int storedRow, int previousColumn);

// Selects the whole text of a line edit (the cell editor or a field).
void SelectAll(QWidget* control);

// Closes the cell editor open on the grid, if any, without handing its value
// over: nothing typed or chosen there reaches the grid's rows, and the
// keyboard focus leaves the editor without going to the grid (no focus step
// of the screen runs). What an engine does when its screen ends with a cell
// being typed (unloaded by its window's close or the program's end, or
// destroyed), before the rows the grid shows go. True when one was open.
bool DropOpenEditor(QAbstractItemView* view);

} // namespace QV_GRIDS
