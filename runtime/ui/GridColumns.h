#pragma once
// Grids of the screens show every heading and every cell whole, on one line:
// each visible column is as wide as its heading and its widest shown cell,
// and the last column takes the room that is left. Grids whose rows are
// loaded again fit again each time.

class QTableView;

namespace qv {

// Fits the grid's columns now and whenever its model's rows change (reset,
// rows added, order changed). Call it once the grid has its model.
void FitColumnsToContents(QTableView* view);

} // namespace qv
