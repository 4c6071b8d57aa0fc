#include "runtime/screens/QvGrids.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace QV_GRIDS {

using qv::screens::GridColumnState;

void ClickZone(int rowUnder, int colUnder, int currentRow, int currentCol, int& zone)
{
    if (rowUnder < 0)
        return;
    if (rowUnder < currentRow && zone == 0)
        zone = 3;
    else if (rowUnder == currentRow && zone == 0 && colUnder < currentCol)
        zone = 2;
}

void MoveCell(QVector<GridColumnState>& columns, int& rows, int row, int col, int& direction,
              int& outCol, int& outRow, const QList<int>& keyColumns)
{
    const int startRow = row;
    const int startCol = col < 0 ? 0 : col;
    const int count = int(columns.size());
    int found = -1;
    int newRow = startRow;
    if (direction == 1) {
        for (int c = startCol; c < count && found < 0; ++c)
            if (columns[c].isInput())
                found = c;
        if (found < 0) {
            if (startRow > rows) {
                ++rows;
                for (int k : keyColumns)
                    if (k >= 0 && k < count)
                        columns[k].locked = false;
            }
            for (int c = 0; c < count && found < 0; ++c)
                if (columns[c].isInput())
                    found = c;
            newRow = startRow + 1;
        }
    } else if (direction == 2) {
        for (int c = std::min(startCol, count - 1); c >= 0 && found < 0; --c)
            if (columns[c].isInput())
                found = c;
        if (found < 0) {
            if (startRow > 0) {
                for (int c = count - 1; c >= 0 && found < 0; --c)
                    if (columns[c].isInput())
                        found = c;
                newRow = startRow - 1;
            } else {
                newRow = -1;
            }
        }
    }
    outCol = found;
    outRow = newRow;
    direction = 0;
}

bool CellChanged(const QVariant& currentBookmark, const QVariant& previousBookmark,
                 int currentRow, int storedRow, int previousColumn)
{
    if (currentBookmark.isNull() || previousBookmark.isNull())
        return currentRow != storedRow || (currentRow == 0 && previousColumn == -1);
    return currentBookmark.toString() != previousBookmark.toString();
}

void SelectAll(QWidget* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->selectAll();
}

bool DropOpenEditor(QAbstractItemView* view)
{
    if (!view)
        return false;
    // The engines edit a cell with their view's own delegate, in an editor
    // the view places in its viewport; no other widget sits there. One
    // already let go is hidden until it is deleted.
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
    bool open = false;
    for (QWidget* editor : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (editor->isHidden())
            continue;
        open = true;
        // The delegate no longer watches it: its leaving hands nothing over.
        if (delegate)
            editor->removeEventFilter(delegate);
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->hidePopup();
        if (QWidget* focus = QApplication::focusWidget(); focus && (focus == editor || editor->isAncestorOf(focus)))
            focus->clearFocus();
        // The view forgets it and lets it go; no model step follows.
        if (delegate)
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return open;
}

} // namespace QV_GRIDS
