#pragma once
// Texts of the screens shown whole, on one line. Grids: each visible column
// is as wide as its heading and its widest shown cell, and the last column
// takes the room that is left (never less than its heading); grids whose rows
// are loaded again fit again each time. Lists: a drop-down list is as wide
// as its longest entry, also once its entries are read again.

class QComboBox;
class QTableView;

namespace qv {

// Fits the grid's columns now and whenever its model's rows change (reset,
// rows added, order changed). Call it once the grid has its model, and again
// when the grid is given another model.
void FitColumnsToContents(QTableView* view);

// The width that shows the heading of a grid column whole (its text as the
// heading draws it, with the heading's margins).
int HeadingWidth(const QTableView* view, int column);

// The last visible column of the grid takes the room that is left while that
// room shows its heading whole; when the other columns leave less, the column
// keeps its own width and the grid scrolls sideways. Follows the grid's
// resizing and its columns' widths.
void LastColumnFillsWhole(QTableView* view);

// The list box is at least as wide as its longest entry, or as `width`
// (pixels) when that is larger, now and whenever its entries change.
void KeepEntriesWhole(QComboBox* box, int width = 0);

} // namespace qv
