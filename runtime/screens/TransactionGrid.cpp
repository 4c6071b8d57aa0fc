#include "runtime/screens/TransactionGrid.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/QvGrids.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qv::screens {

TransactionGridModel::TransactionGridModel(TransactionScreen* screen, GridStore* store, const LevelDecl* level)
    : QAbstractTableModel(screen), screen_(screen), store_(store), level_(level) {}

int TransactionGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The rows of the store and the add-new row.
    return store_->rowCount() + 1;
}

int TransactionGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(level_->gridColumns.size());
}

QVariantList TransactionGridModel::rowValues(int row) const
{
    if (row == editedRow_ && !buffer_.isEmpty())
        return buffer_;
    if (row >= 0 && row < store_->rowCount())
        return store_->row(store_->bookmarkAt(row));
    QVariantList empty;
    for (int i = 0; i < level_->gridColumns.size(); ++i)
        empty << QVariant();
    return empty;
}

QVariant TransactionGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumnDecl& g = level_->gridColumns[index.column()];
    const ColumnDecl* c = level_->column(g.column);
    const QVariant v = rowValues(index.row()).value(index.column());
    if (g.checkBox) {
        if (role == Qt::CheckStateRole)
            return (!v.isNull() && v.toInt() == 1) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole) {
        if (v.isNull())
            return QString();
        if (c && c->isNumber())
            return c->picture.isEmpty() ? QString::number(v.toLongLong())
                                        : qv_stdfu_mod::FormatNumber(v.toLongLong(), c->picture);
        return qv::RTrim(v.toString());
    }
    if (role == Qt::EditRole)
        return v.isNull() ? QString() : (c && c->isNumber() ? QString::number(v.toLongLong()) : qv::RTrim(v.toString()));
    if (role == Qt::TextAlignmentRole && c && c->isNumber())
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TransactionGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !screen_->CellEditable(index.row(), index.column()))
        return false;
    const GridColumnDecl& g = level_->gridColumns[index.column()];
    const ColumnDecl* c = level_->column(g.column);
    if (screen_->IsNewRow(index.row()) && editedRow_ != index.row())
        screen_->GridStartNewRow();
    if (editedRow_ != index.row()) {
        buffer_ = rowValues(index.row());
        editedRow_ = index.row();
    }
    QVariant v;
    if (role == Qt::CheckStateRole && g.checkBox) {
        v = (value.toInt() == Qt::Checked) ? 1 : 0;
    } else if (role == Qt::EditRole) {
        const QString text = value.toString();
        if (c && c->type == ColType::Long)
            v = QV_AXFUN::TextToLong(text, short(c->size));
        else if (c && c->isNumber())
            v = int(QV_AXFUN::TextToShort(text, short(c->size)));
        else
            v = qv::RTrim(c && c->upper ? text.toUpper() : text).left(g.length > 0 ? g.length : 32767);
    } else {
        return false;
    }
    buffer_[index.column()] = v;
    dirty_ = true;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TransactionGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (screen_->CellEditable(index.row(), index.column())) {
        if (level_->gridColumns[index.column()].checkBox)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant TransactionGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return level_->gridColumns.value(section).caption;
    return section >= store_->rowCount() ? QStringLiteral("*") : QString();
}

void TransactionGridModel::setRowBuffer(int row, const QVariantList& values)
{
    const bool wasDirty = dirty_ && editedRow_ == row;
    editedRow_ = row;
    buffer_ = values;
    dirty_ = wasDirty;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TransactionGridModel::discardRowBuffer()
{
    editedRow_ = -1;
    dirty_ = false;
    buffer_.clear();
}

void TransactionGridModel::resetAll()
{
    beginResetModel();
    if (editedRow_ >= rowCount())
        discardRowBuffer();
    endResetModel();
}

// ------------------------------------------------------------------- view

TransactionGridView::TransactionGridView(TransactionScreen* screen, QWidget* parent)
    : QTableView(parent), screen_(screen)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void TransactionGridView::moveTo(int row, int column)
{
    if (!model() || model()->rowCount() == 0)
        return;
    row = std::clamp(row, 0, model()->rowCount() - 1);
    column = std::clamp(column, 0, std::max(0, model()->columnCount() - 1));
    const QModelIndex ix = model()->index(row, column);
    selectionModel()->setCurrentIndex(ix, QItemSelectionModel::ClearAndSelect);
    scrollTo(ix);
}

bool TransactionGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger != NoEditTriggers && trigger != CurrentChanged && trigger != SelectedClicked
        && !screen_->CellEditable(index.row(), index.column()))
        return false;
    return QTableView::edit(index, trigger, event);
}

void TransactionGridView::keyPressEvent(QKeyEvent* e)
{
    Trapped([&] { keyPress(e); });
}

void TransactionGridView::keyPress(QKeyEvent* e)
{
    if (state() == EditingState) {
        QTableView::keyPressEvent(e);
        return;
    }
    const QModelIndex cur = currentIndex();
    switch (e->key()) {
    case Qt::Key_Tab:
        screen_->GridStep(1);
        return;
    case Qt::Key_Backtab:
        screen_->GridStep(2);
        return;
    case Qt::Key_Down:
        screen_->GridStep(10);
        return;
    case Qt::Key_Up:
        screen_->GridStep(3);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        screen_->GridStep(1);
        return;
    case Qt::Key_Right:
        screen_->GridMoveTo(cur.row(), cur.column() + 1, 1);
        return;
    case Qt::Key_Left:
        screen_->GridMoveTo(cur.row(), std::max(0, cur.column() - 1), 2);
        return;
    case Qt::Key_Insert:
        if (e->modifiers() & Qt::ControlModifier) {
            // A new row: the add-new row, at its first editable column.
            const int row = model()->rowCount() - 1;
            int col = 0;
            for (int c = 0; c < model()->columnCount(); ++c)
                if (screen_->CellEditable(row, c)) {
                    col = c;
                    break;
                }
            screen_->GridMoveTo(row, col, 1);
            return;
        }
        break;
    case Qt::Key_Space:
        if (cur.isValid() && (model()->flags(cur) & Qt::ItemIsUserCheckable)) {
            const bool checked = model()->data(cur, Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(cur, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return;
        }
        break;
    default:
        break;
    }
    if (cur.isValid() && !e->text().isEmpty() && e->key() != Qt::Key_Escape
        && screen_->IsNewRow(cur.row()) && screen_->CellEditable(cur.row(), cur.column()))
        screen_->GridStartNewRow();
    QTableView::keyPressEvent(e);
}

void TransactionGridView::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex ix = indexAt(e->position().toPoint());
    const QModelIndex cur = currentIndex();
    if (ix.isValid() && cur.isValid() && ix != cur) {
        int zone = 0;
        QV_GRIDS::ClickZone(ix.row(), ix.column(), cur.row(), cur.column(), zone);
        bool moved = false;
        Trapped([&] { moved = screen_->GridMoveTo(ix.row(), ix.column(), zone == 0 ? 1 : zone); });
        if (!moved) {
            e->accept();
            return;
        }
    }
    QTableView::mousePressEvent(e);
}

void TransactionGridView::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    Trapped([&] { screen_->GridFocusIn(); });
}

void TransactionGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    Trapped([&] { afterEditor(hint); });
}

void TransactionGridView::afterEditor(QAbstractItemDelegate::EndEditHint hint)
{
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::SubmitModelCache:
        screen_->GridStep(1);
        break;
    case QAbstractItemDelegate::EditPreviousItem:
        screen_->GridStep(2);
        break;
    default:
        break;
    }
}

} // namespace qv::screens
