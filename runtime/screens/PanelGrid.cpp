/*
 * Shows the rows of a GridStore in a table view and writes the user's edits back to it. The model
 * holds no cell values, only the bookmarks of the rows that pass the filter, in store order; a
 * read or write goes through the row's bookmark and the column number, which is also the store's
 * field number. After the store is loaded, sorted or filtered anew, rebind() must rebuild that
 * list, while fetchMore() only adds rows at its end. An edit runs from the delegate's editor
 * through setData(), which turns the text into the stored form.
 */
#include "runtime/screens/PanelGrid.h"

#include <QComboBox>

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/screens/GridHeadings.h"
#include "runtime/screens/NumberKeys.h"
#include "runtime/screens/ValueListEditor.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QBrush>
#include <QColor>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <utility>

namespace qv::screens {


// The store is held by reference, so it must outlive the model. No row is listed yet, even when
// the store already has some.
PanelGridModel::PanelGridModel(QList<PanelColumn> columns, GridStore& store, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), store_(store) {}

// Every column gets a field, hidden ones too, in the same order. The model relies on this when it
// passes a column number to the store as the field number.
QList<GridField> PanelGridModel::StoreFields(const QList<PanelColumn>& columns)
{
    QList<GridField> out;
    for (const PanelColumn& c : columns) {
        switch (c.kind) {
        case PanelCellKind::Text:
            out << GridField{c.field, GridFieldType::Text, c.length};
            break;
        case PanelCellKind::Date:
            // Ten characters hold "yyyy-mm-dd", the length DateValue() cuts to.
            out << GridField{c.field, GridFieldType::Text, 10};
            break;
        case PanelCellKind::Check:
            out << GridField{c.field, GridFieldType::Short, 1};
            break;
        case PanelCellKind::Number:
            out << GridField{c.field, c.sixteenBit ? GridFieldType::Short : GridFieldType::Long, c.length};
            break;
        default:
            out << GridField{c.field, GridFieldType::Long, c.length};
        }
    }
    return out;
}

// An amount of 12.50 is held as the integer 125000, so sorting and adding need no rounding.
QVariant PanelGridModel::MoneyValue(const qv::Currency& amount) { return QVariant(qlonglong(amount.raw())); }

qv::Currency PanelGridModel::Money(const QVariant& stored)
{
    return stored.isNull() ? qv::Currency() : qv::Currency::fromRaw(stored.toLongLong());
}

// "2024-03-05 00:00:00" becomes "2024-03-05"; a shorter text is kept whole. In this form the order
// of the text is the order of the dates.
QVariant PanelGridModel::DateValue(const QString& isoDate) { return QVariant(isoDate.left(10)); }

int PanelGridModel::columnOf(const QString& field) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The filter takes effect at once through a full reset; an empty function shows every row. A later
// change in what the filter depends on needs a call of rebind().
void PanelGridModel::setRowFilter(std::function<bool(const GridStore&, Bookmark)> filter)
{
    filter_ = std::move(filter);
    rebind();
}

// Nothing is loaded here. Both functions must be set for a page to be read, since fetchMore()
// tests the two before it calls loadMore.
void PanelGridModel::setPager(std::function<bool()> hasMore, std::function<void()> loadMore)
{
    hasMore_ = std::move(hasMore);
    loadMore_ = std::move(loadMore);
}

// The reset makes attached views drop their selection and current cell, so a caller that wants to
// keep a row must note its bookmark before and find it again with rowOf().
void PanelGridModel::rebind()
{
    beginResetModel();
    rows_.clear();
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (!filter_ || filter_(store_, bm))
            rows_ << bm;
    }
    // Counts store rows looked at, not rows shown: with 10 in the store and 7 passing the filter,
    // rows_ has 7 entries and bound_ is 10.
    bound_ = store_.rowCount();
    endResetModel();
}

bool PanelGridModel::canFetchMore(const QModelIndex& parent) const
{
    // More can come from two places: rows already appended to the store but not looked at, or a
    // page still to be read.
    return !parent.isValid() && (store_.rowCount() > bound_ || (hasMore_ && hasMore_()));
}

void PanelGridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    // A new page is read only when the store has no unseen rows; otherwise those are shown first.
    if (store_.rowCount() <= bound_ && loadMore_ && hasMore_ && hasMore_())
        loadMore_();
    // Rows appended to the store come last in its order.
    QVector<Bookmark> added;
    for (int i = bound_; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (!filter_ || filter_(store_, bm))
            added << bm;
    }
    // Moved on even when the filter refuses all the new rows, or the next call would test them
    // again instead of reading another page.
    bound_ = store_.rowCount();
    // Qt's insert range cannot be empty, so nothing is announced when no row passed.
    if (added.isEmpty())
        return;
    // The range includes its last row: with 20 rows shown and 5 added it is 20 to 24.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + added.size()) - 1);
    rows_ += added;
    endInsertRows();
}

// Also covers a row removed from the store since the last rebind(): it is still in rows_, but
// gives NoBookmark.
Bookmark PanelGridModel::bookmarkAt(int row) const
{
    if (row < 0 || row >= rows_.size() || !store_.contains(rows_[row]))
        return NoBookmark;
    return rows_[row];
}

// Gives -1 for a row that the filter hides or that has not been fetched yet.
int PanelGridModel::rowOf(Bookmark bm) const { return int(rows_.indexOf(bm)); }

// Each kind but Number returns from inside the switch; numbers go on to the value list and picture
// below it.
QString PanelGridModel::cellText(int row, int column) const
{
    if (column < 0 || column >= columns_.size())
        return {};
    const PanelColumn& c = columns_[column];
    // A row no longer in the store reads as empty, as a row not shown does.
    const QVariant v = row >= 0 && row < rows_.size() ? store_.value(rows_[row], column) : QVariant();
    switch (c.kind) {
    case PanelCellKind::Check:
        return {};
    case PanelCellKind::Text: {
        const QString t = v.isNull() ? QString() : qv::RTrim(v.toString());
        return c.picture.isEmpty() ? t : qv::FormatText(t, c.picture);
    }
    case PanelCellKind::Date: {
        const QString iso = v.toString();
        // A null or incomplete date is blank too, which also keeps the cuts below inside the text.
        if (iso.size() < 10 || iso.startsWith(QLatin1String("0001-01-01")))
            return {};
        // dd/mm/yyyy from the stored text, whatever the picture's separators.
        return iso.mid(8, 2) + QLatin1Char('/') + iso.mid(5, 2) + QLatin1Char('/') + iso.left(4);
    }
    case PanelCellKind::Money:
        return qv_stdfu_mod::FormatNumber(Money(v), c.picture.isEmpty() ? QStringLiteral("0.00") : c.picture);
    case PanelCellKind::Number:
        break;
    }
    // Null counts as 0, also as a key: with a list holding only 1 and 2, an empty cell finds no
    // caption and stays blank.
    const qlonglong n = v.isNull() ? 0 : v.toLongLong();
    if (!c.valueList.isEmpty()) {
        for (const auto& [key, caption] : c.valueList)
            if (key == n)
                return caption;
        return {};
    }
    return c.picture.isEmpty() ? QString::number(n) : qv_stdfu_mod::FormatNumber(n, c.picture);
}

// The kind is tested first, so a number column that happens to hold 1 is never taken for a tick.
bool PanelGridModel::ticked(int row, int column) const
{
    return column >= 0 && column < columns_.size() && columns_[column].kind == PanelCellKind::Check
           && store_.value(bookmarkAt(row), column).toInt() == 1;
}

// For a row or column out of range index() gives an invalid index, which storeTick() refuses.
bool PanelGridModel::setTicked(int row, int column, bool on) { return storeTick(index(row, column), on, false); }

void PanelGridModel::setTickCheck(std::function<bool(Bookmark, bool)> check) { tickCheck_ = std::move(check); }

// The one place where ticks are written, for the panel (checked false) and for the user (checked
// true). True means the value was stored, even if it was the same as before.
bool PanelGridModel::storeTick(const QModelIndex& index, bool on, bool checked)
{
    if (!index.isValid())
        return false;
    const PanelColumn& c = columns_[index.column()];
    if (c.kind != PanelCellKind::Check || !c.editable)
        return false;
    const Bookmark bm = bookmarkAt(index.row());
    if (bm == NoBookmark)
        return false;
    // Asked last, so the check gets only rows that are in the store, and before the write, so a
    // refusal has nothing to undo.
    if (checked && tickCheck_ && !tickCheck_(bm, on))
        return false;
    // Checked stores 1, anything else 0.
    store_.setValue(bm, index.column(), on ? 1 : 0);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void PanelGridModel::setUpView(QTableView* view) const
{
    // The view must already show this model, as its header has no sections to hide or resize
    // before that.
    for (int i = 0; i < columns_.size(); ++i) {
        view->setColumnHidden(i, !columns_[i].visible);
        if (columns_[i].kind == PanelCellKind::Check)
            view->horizontalHeader()->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    }
    qv::FitColumnsToContents(view);
}

// A table's cells have no children, so a valid parent has no rows; columnCount() follows the same
// rule.
int PanelGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int PanelGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant PanelGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const PanelColumn& c = columns_[index.column()];
    // A tick box answers only the check state, so no text is drawn beside it.
    if (c.kind == PanelCellKind::Check) {
        if (role == Qt::CheckStateRole)
            return ticked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    // The editor opens on the plain amount without the picture's separators: a cell showing
    // 1,234.50 is edited as 1234.50.
    if (role == Qt::EditRole && c.kind == PanelCellKind::Money && c.editable)
        return qv_stdfu_mod::FormatNumber(Money(store_.value(bookmarkAt(index.row()), index.column())),
                                          QStringLiteral("0.00"));
    if (role == Qt::EditRole && c.kind == PanelCellKind::Text && c.editable)
        return cellText(index.row(), index.column());
    // Gives the key, not the caption, because the drop-down looks its entry up by key. It is text
    // so that the standard delegate opens a line edit; an int would bring a spin box, which gets
    // no key filter.
    if (role == Qt::EditRole && c.kind == PanelCellKind::Number && c.editable)
        return store_.value(bookmarkAt(index.row()), index.column()).toString();
    if (role == Qt::TextAlignmentRole && c.kind != PanelCellKind::Text)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if ((role == Qt::ForegroundRole || role == Qt::BackgroundRole) && c.kind == PanelCellKind::Money && c.redNegative
        && Money(store_.value(bookmarkAt(index.row()), index.column())).sign() < 0)
        return QBrush(role == Qt::ForegroundRole ? QColor(Qt::red) : QColor(Qt::white));
    return {};
}

QVariant PanelGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section >= 0 && section < columns_.size())
        return columns_[section].caption;
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags PanelGridModel::flags(const QModelIndex& index) const
{
    // A tick box is made checkable but not editable, so it toggles without opening an editor. A
    // Date column gets neither flag, even when marked editable, and setData() has no branch for
    // it.
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && columns_[index.column()].kind == PanelCellKind::Check && columns_[index.column()].editable)
        f |= Qt::ItemIsUserCheckable;
    if (index.isValid() && columns_[index.column()].editable &&
        (columns_[index.column()].kind == PanelCellKind::Money || columns_[index.column()].kind == PanelCellKind::Text ||
         columns_[index.column()].kind == PanelCellKind::Number))
        f |= Qt::ItemIsEditable;
    return f;
}

// Takes edits by role and kind, and returns false without touching the store for a column that is
// not editable or a row that is gone.
bool PanelGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const PanelColumn& c = columns_[index.column()];
    if (role == Qt::EditRole && c.kind == PanelCellKind::Money && c.editable) {
        const Bookmark bm = bookmarkAt(index.row());
        if (bm == NoBookmark)
            return false;
        QString text = value.toString();
        const qv::Currency amount = QV_AXFUN::TextToCurrency(text, short(c.length), 2);
        store_.setValue(bm, index.column(), MoneyValue(amount));
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    if (role == Qt::EditRole && c.kind == PanelCellKind::Text && c.editable) {
        // The text as typed, cut to the cell's characters; ">" keeps it in capitals.
        const Bookmark bm = bookmarkAt(index.row());
        if (bm == NoBookmark)
            return false;
        QString text = value.toString();
        // A length of 0 sets no limit. With length 3, "abcd" is stored as "abc", or as "ABC" with
        // the picture ">".
        if (c.length > 0)
            text.truncate(c.length);
        if (c.picture == QLatin1String(">"))
            text = text.toUpper();
        store_.setValue(bm, index.column(), text);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    if (role == Qt::EditRole && c.kind == PanelCellKind::Number && c.editable) {
        // The number typed, read with the cell's digits (its limit, with a beep, beyond them).
        const Bookmark bm = bookmarkAt(index.row());
        if (bm == NoBookmark)
            return false;
        const QString text = value.toString();
        // Without a length nine digits are read, as the largest such number, 999999999, still fits
        // in 32 bits.
        const short digits = short(c.length > 0 ? c.length : 9);
        const QVariant number = c.sixteenBit ? QVariant(int(QV_AXFUN::TextToShort(text, digits)))
                                             : QVariant(QV_AXFUN::TextToLong(text, digits));
        store_.setValue(bm, index.column(), number);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    // Only the check state is left: Qt::Checked ticks the box, and any other state clears it.
    if (role != Qt::CheckStateRole)
        return false;
    // A tick the user changed: the tick check is asked first.
    return storeTick(index, value.toInt() == Qt::Checked, true);
}

namespace {

// The editor of a number cell takes only the keys of a number box.
class NumberCellKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key before the line edit sees it; everything else goes on as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !NumberKeyAccepted(static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Marks a drop-down while a key of its own is handled, so that a choice made
// with the keys is not taken as one made from the open list.
class KeyedChoice : public QObject {
public:
    static constexpr const char* kKeyed = "qv_keyed_choice";
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            watched->setProperty(kKeyed, true);
            // A combo box emits activated while it handles the key, so the mark must last until
            // control is back in the event loop, which a zero timer waits for. With the box as
            // context, the timer does nothing if the box is deleted first.
            QTimer::singleShot(0, watched, [watched] { watched->setProperty(kKeyed, false); });
        }
        return QObject::eventFilter(watched, event);
    }
};

// Edits number columns with a value list in a drop-down and leaves other cells to the standard
// editors. The later overrides tell the two apart by testing for a QComboBox.
class PanelCellDelegate : public QStyledItemDelegate {
public:
    PanelCellDelegate(PanelGridModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const PanelColumn& c = model_->columns().at(index.column());
        if (c.kind == PanelCellKind::Number && !c.valueList.isEmpty()) {
            // A drop-down of the list's captions: a choice from the open list
            // is taken at once; the arrow keys only move, Enter or Tab takes.
            auto* list = new QComboBox(parent);
            // The key travels as item data, so loading and storing never depend on the caption.
            for (const auto& [key, caption] : c.valueList)
                list->addItem(caption, key);
            // The filter is a child of the box and is deleted with it.
            list->installEventFilter(new KeyedChoice(list));
            connect(list, &QComboBox::activated, this, [this, list](int) {
                if (list->property(KeyedChoice::kKeyed).toBool())
                    return;
                // createEditor() is const but the signals are not, hence the cast. The commit
                // comes first, while the box still holds the choice.
                auto* self = const_cast<PanelCellDelegate*>(this);
                emit self->commitData(list);
                emit self->closeEditor(list);
            });
            return list;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && c.kind == PanelCellKind::Number) {
            line->installEventFilter(new NumberCellKeys(line));
            // With length 4 the box takes five characters, so 12345 can reach setData(), where the
            // limit is applied.
            if (c.length > 0)
                line->setMaxLength(c.length + 1);   // one more: the limit and its beep
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            // A key not in the list gives -1, which leaves the box without a choice, just as the
            // cell shows blank.
            const int at = list->findData(index.data(Qt::EditRole).toInt());
            list->setCurrentIndex(at);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            PlaceValueListEditor(list, option);
            return;
        }
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            // With no choice made nothing is written, so opening and leaving the editor keeps a
            // key that is not in the list. The key goes as text because setData() reads numbers as
            // typed.
            if (list->currentIndex() >= 0)
                model->setData(index, QString::number(list->currentData().toInt()), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // Not owned. Its columns are looked up by the view's own index, so the view must show this
    // model directly, with no proxy between.
    PanelGridModel* model_;
};

} // namespace

// Returns the view it was given. The click handler keeps the model, the store and the sorter by
// address, so they must be there as long as the view can be clicked.
QTableView* SetUpPanelView(QTableView* view, const QString& name, PanelGridModel* model, GridStore& store,
                           QVSUBOR* sorter, PanelViewRules rules)
{
    view->setObjectName(name);
    UseMeasuredHeadings(view);
    view->setModel(model);
    view->setSelectionBehavior(rules.selects);
    view->setSelectionMode(rules.selection);
    // This stops editors only; a tick box is toggled by the standard delegate without an edit
    // trigger.
    if (!rules.typing)
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    else
        view->setItemDelegate(new PanelCellDelegate(model, view));
    model->setUpView(view);
    if (!sorter)
        return view;
    sorter->SubControl(model->columnCount());
    sorter->SubTName(store.name());
    // The header emits sectionClicked only when its sections are clickable.
    view->horizontalHeader()->setSectionsClickable(true);
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view,
                     [model, &store, sorter, sorts = std::move(rules.sorts), dates = rules.datesSort](int column) {
                         // A date column's heading leaves the order as it is,
                         // unless the panel sorts its dates.
                         if (!dates && model->columns().value(column).kind == PanelCellKind::Date)
                             return;
                         // Asked at each click, so the answer may change with the panel's state;
                         // with no function set the click sorts.
                         if (sorts && !sorts(column))
                             return;
                         // Reorder changes only the store; the grid keeps its old row order until
                         // rebind() reads the bookmarks again.
                         sorter->Reorder(store, column);
                         model->rebind();
                     });
    return view;
}

} // namespace qv::screens
