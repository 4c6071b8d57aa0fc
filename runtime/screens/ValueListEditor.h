#pragma once
// The editor of a grid cell that offers a list of values: a drop-down laid
// over the cell, as wide as its longest choice (with its arrow and frame)
// where the column is narrower, so that every choice shows whole. A cell near
// the grid's right edge opens its editor leftwards, within the grid's visible
// area where it fits. Every grid engine's delegate places its value lists
// through this one function.

class QComboBox;
class QStyleOptionViewItem;

namespace qv::screens {

void PlaceValueListEditor(QComboBox* list, const QStyleOptionViewItem& option);

} // namespace qv::screens
