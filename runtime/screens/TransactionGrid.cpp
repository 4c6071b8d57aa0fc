/*
 * Shows one level of a transaction screen as an editable table. The model reads stored rows from
 * the GridStore and keeps the one row being edited in a buffer; its setData converts what an
 * editor hands over, puts it in that buffer and tells the screen. The delegate builds the cell
 * editors, and its event filter hands their navigation keys to the view, which commits the open
 * editor before it asks the screen to step. The view turns its own keys and clicks into the same
 * kind of screen calls. The model itself does not write to the store.
 */
#include "runtime/screens/TransactionGrid.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/screens/GridHeadings.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/NumberKeys.h"
#include "runtime/screens/QvGrids.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/screens/ValueListEditor.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace qv::screens {

using qv::Currency;
using qv::Date;

namespace {

bool isCurrency(const QVariant& v) { return v.typeId() == qMetaTypeId<Currency>(); }

// Compares two cell values by what they mean rather than by their variant type, so an amount held
// as Currency can equal the same amount held as text. The order of the tests matters: money first,
// then dates, then text, and whole numbers for the rest.
bool sameCell(const QVariant& a, const QVariant& b)
{
    // A null cell differs from a filled one even if that one holds zero; without this test null
    // and 0 would both reach toLongLong as 0 and count as equal.
    if (a.isNull() != b.isNull())
        return false;
    if (isCurrency(a) || isCurrency(b))
        return CellMoney(a) == CellMoney(b);
    if (a.typeId() == qMetaTypeId<Date>() || b.typeId() == qMetaTypeId<Date>())
        return a.value<Date>() == b.value<Date>();
    // Trailing blanks do not count: "AB" and "AB  " are the same cell, so a padded stored text is
    // not seen as changed.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return qv::RTrim(a.toString()) == qv::RTrim(b.toString());
    return a.toLongLong() == b.toLongLong();
}

} // namespace

// Turns a cell value of whatever type into an amount: a Currency as it is, null or invalid as a
// default Currency, text by parsing, the rest as a whole number.
Currency CellMoney(const QVariant& v)
{
    if (isCurrency(v))
        return v.value<Currency>();
    if (v.isNull() || !v.isValid())
        return Currency();
    if (v.typeId() == QMetaType::QString)
        return Currency::fromText(v.toString());
    return Currency::fromInt(v.toLongLong());
}

// ------------------------------------------------------------------ model

TransactionGridModel::TransactionGridModel(TransactionScreen* screen, int level, GridStore* store, const LevelDecl* decl)
    : QAbstractTableModel(screen), screen_(screen), level_(level), store_(store), decl_(decl) {}

// The add-new row comes right after the stored ones: with 4 stored rows it has index 4 and the
// count is 5.
int TransactionGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The rows of the store and the add-new row.
    return store_->rowCount() + (screen_->HasNewRow(level_) ? 1 : 0);
}

// Model columns follow gridColumns one for one, so the same index serves the declaration, the row
// values and the edit buffer.
int TransactionGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(decl_->gridColumns.size());
}

// The edit buffer wins over the store, so painting, editing and the comparison in setData see
// values not yet written. A row that is neither buffered nor stored, such as an untouched add-new
// row, comes back as one null per column.
QVariantList TransactionGridModel::rowValues(int row) const
{
    // With no row being edited editedRow_ is -1; the test for an empty buffer keeps a request for
    // row -1 from returning an empty list.
    if (row == editedRow_ && !buffer_.isEmpty())
        return buffer_;
    if (row >= 0 && row < store_->rowCount())
        return store_->row(store_->bookmarkAt(row));
    QVariantList empty;
    for (int i = 0; i < decl_->gridColumns.size(); ++i)
        empty << QVariant();
    return empty;
}

// Makes the text shown in a cell. A list cell shows the caption of its key; the others are
// formatted by the type of their column, with a picture if one is declared.
QString TransactionGridModel::cellText(int column, const QVariant& v) const
{
    if (v.isNull() || !v.isValid())
        return QString();
    const GridColumnDecl& g = decl_->gridColumns[column];
    if (g.kind == CellKind::List)
        return screen_->ListCaption(g.list, v);
    const ColumnDecl* c = decl_->column(g.column);
    // The grid column's own picture goes before the one of the data column. If both are empty,
    // each type below falls back to its plain form.
    const QString picture = !g.picture.isEmpty() ? g.picture : (c ? c->picture : QString());
    if (!c)
        return v.toString();
    switch (c->type) {
    case ColType::Money:
        return picture.isEmpty() ? CellMoney(v).toString() : qv_stdfu_mod::FormatNumber(CellMoney(v), picture);
    case ColType::Date:
    case ColType::DateTime:
        return qvdtfun_mod::FormatDate(v.value<Date>(), picture.isEmpty() ? QStringLiteral("dd/mm/yyyy") : picture);
    case ColType::Text: {
        const QString t = qv::RTrim(v.toString());
        return picture.isEmpty() ? t : qv::FormatText(t, picture);
    }
    default:
        return picture.isEmpty() ? QString::number(v.toLongLong()) : qv_stdfu_mod::FormatNumber(v.toLongLong(), picture);
    }
}

QVariant TransactionGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumnDecl& g = decl_->gridColumns[index.column()];
    const ColumnDecl* c = decl_->column(g.column);
    const QVariant v = rowValues(index.row()).value(index.column());
    // A check box answers for its check state alone. The empty result for other roles keeps its 0
    // or 1 from being painted as text beside the box. Null, and any number but 1, shows as
    // unchecked.
    if (g.kind == CellKind::CheckBox) {
        if (role == Qt::CheckStateRole)
            return (!v.isNull() && v.toInt() == 1) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.column(), v);
    case Qt::EditRole:
        // A list cell is edited by its key; a text cell by its plain value.
        if (g.kind == CellKind::List || v.isNull())
            return v;
        if (c && c->type == ColType::Money)
            return CellMoney(v).toString();
        // Dates are edited as dd/mm/yyyy whatever picture they are shown with, because setData
        // reads the typed text back in that same form.
        if (c && c->isDate())
            return qvdtfun_mod::FormatDate(v.value<Date>(), QStringLiteral("dd/mm/yyyy"));
        if (c && c->isNumber())
            return QString::number(v.toLongLong());
        return qv::RTrim(v.toString());
    case Qt::TextAlignmentRole:
        if (c && c->isNumber() && g.kind != CellKind::List)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// Converts the edited value to the type of its column and stores it in the row buffer. False means
// that the cell is closed to edits or that the role does not fit the kind of cell; true also
// covers a value that did not change. A bad date or a text that is too long is still stored, with
// a mark in invalid_ or tooLong_.
bool TransactionGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !screen_->CellEditable(level_, index.row(), index.column()))
        return false;
    const GridColumnDecl& g = decl_->gridColumns[index.column()];
    const ColumnDecl* c = decl_->column(g.column);
    QVariant v;
    bool invalidDate = false;
    int tooLong = 0;
    if (role == Qt::CheckStateRole && g.kind == CellKind::CheckBox) {
        v = (value.toInt() == Qt::Checked) ? 1 : 0;
    } else if (role == Qt::EditRole && g.kind == CellKind::List) {
        v = value;
    } else if (role == Qt::EditRole && g.kind == CellKind::Text) {
        QString text = value.toString();
        // A grid column without a data column has no type to convert to, so the text is kept as
        // typed.
        if (!c)
            v = text;
        else
            switch (c->type) {
            case ColType::Long:
                v = QV_AXFUN::TextToLong(text, short(c->size));
                break;
            case ColType::Short:
                v = int(QV_AXFUN::TextToShort(text, short(c->size)));
                break;
            case ColType::Money:
                v = QVariant::fromValue(QV_AXFUN::TextToCurrency(text, short(c->size), short(c->decimals)));
                break;
            case ColType::Date:
            case ColType::DateTime: {
                short invalid = 0;
                v = QVariant::fromValue(qv_stdfu_mod::TextToDate(text, QStringLiteral("dd/mm/yyyy"), invalid));
                // Blank text counts as no date rather than a bad one, whatever TextToDate reports
                // for it.
                invalidDate = invalid != 0 && !text.trimmed().isEmpty();
                break;
            }
            case ColType::Text: {
                // Never cut: a text that upper case makes longer than its
                // column ("ß" is "SS") is kept whole and refused by its check.
                const QString t = qv::RTrim(c->upper || c->picture == QLatin1String(">") ? text.toUpper() : text);
                // Counts whole characters, not UTF-16 units: a character outside the basic plane
                // takes two units in a QString but counts as one against the limit.
                const int chars = int(t.toUcs4().size());
                if (chars > textLimit(index.column()))
                    tooLong = chars;
                v = t;
                break;
            }
            }
    } else {
        return false;
    }
    // A value that does not change leaves a stored row as it was (whatever
    // is typed on the add-new row makes a new row).
    // (A date that is no date is kept as an edit, to be refused by its check.)
    if (!invalidDate && tooLong == 0 && !screen_->IsNewRow(level_, index.row())
        && sameCell(rowValues(index.row()).value(index.column()), v)) {
        // This path returns before the code below that updates the marks, so a mark left on this
        // cell by an earlier entry has to be cleared here.
        if (editedRow_ == index.row()) {
            invalid_.remove(index.column());
            tooLong_.remove(index.column());
        }
        return true;
    }
    // Runs before the buffer is touched. editedRow_ is read again after the call, so a buffer that
    // has been set up for this row meanwhile is kept and not loaded over.
    if (screen_->IsNewRow(level_, index.row()) && editedRow_ != index.row())
        screen_->GridStartNewRow(level_);
    // Only one row can be in the buffer. On moving to another, the buffer is filled with that
    // row's present values, so the cells not edited keep theirs, and the marks of the former row
    // go.
    if (editedRow_ != index.row()) {
        buffer_ = rowValues(index.row());
        editedRow_ = index.row();
        invalid_.clear();
        tooLong_.clear();
    }
    if (invalidDate)
        invalid_.insert(index.column());
    else
        invalid_.remove(index.column());
    if (tooLong > 0)
        tooLong_.insert(index.column(), tooLong);
    else
        tooLong_.remove(index.column());
    // The value has to be in the buffer before the screen and the views are told, since both may
    // read the row back through the model.
    buffer_[index.column()] = v;
    dirty_ = true;
    screen_->gridCellEdited(level_, index.column());
    emit dataChanged(index, index);
    return true;
}

// A check box is made checkable but not editable, so no editor opens on it; a click or the space
// bar toggles it. CellEditable is asked on each call, so the answer can change from row to row.
Qt::ItemFlags TransactionGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (screen_->CellEditable(level_, index.row(), index.column())) {
        if (decl_->gridColumns[index.column()].kind == CellKind::CheckBox)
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
        return decl_->gridColumns.value(section).caption;
    // Stored rows have an empty row heading; the first section past them, the add-new row, shows
    // the star.
    return section >= store_->rowCount() ? QStringLiteral("*") : QString();
}

// Replaces the whole buffer with values that come from elsewhere than a cell editor. This does not
// itself count as an edit: the row stays dirty only if it was already the edited row and dirty.
void TransactionGridModel::setRowBuffer(int row, const QVariantList& values)
{
    // Must be worked out before editedRow_ is overwritten, or the comparison would hold for
    // whatever row is passed.
    const bool wasDirty = dirty_ && editedRow_ == row;
    editedRow_ = row;
    buffer_ = values;
    dirty_ = wasDirty;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Forgets the edited row together with its marks. From then on rowValues reads the row from the
// store again. No dataChanged is emitted here.
void TransactionGridModel::discardRowBuffer()
{
    editedRow_ = -1;
    dirty_ = false;
    buffer_.clear();
    invalid_.clear();
    tooLong_.clear();
}

// The longest text a cell may hold: the smaller of the grid column's length and the size of a text
// column, where 0 means not set. With length 10 and size 6 the limit is 6; with length 0 and size
// 6 it is 6 too; with neither set it is 32767.
int TransactionGridModel::textLimit(int column) const
{
    const GridColumnDecl& g = decl_->gridColumns[column];
    const ColumnDecl* c = decl_->column(g.column);
    int limit = g.length > 0 ? g.length : 32767;
    if (c && c->type == ColType::Text && c->size > 0)
        limit = std::min(limit, c->size);
    return limit;
}

void TransactionGridModel::resetAll()
{
    beginResetModel();
    // After the store has shrunk the edited row may no longer exist; its buffer would otherwise
    // turn up on a later row given the same index. An edited row still within the count keeps its
    // buffer.
    if (editedRow_ >= rowCount())
        discardRowBuffer();
    endResetModel();
}

// --------------------------------------------------------------- editors

CellDelegate::CellDelegate(TransactionScreen* screen, TransactionGridView* view, const LevelDecl* decl)
    : QStyledItemDelegate(view), screen_(screen), view_(view), decl_(decl) {}

// Builds a combo box for a list cell and a line edit for the rest, and notes the editor in the
// view, where openEditor looks for it.
QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumnDecl& g = decl_->gridColumns[index.column()];
    const ColumnDecl* c = decl_->column(g.column);
    QWidget* editor = nullptr;
    if (g.kind == CellKind::List) {
        // The entries carry captions without their keys. The position in the combo is the link to
        // the key, so ListEntries must give the same order here, in setEditorData and in
        // setModelData.
        auto* combo = new QComboBox(parent);
        for (const auto& e : screen_->ListEntries(g.list))
            combo->addItem(e.second);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // A chosen entry is the cell's value at once.
        QObject::connect(combo, &QComboBox::activated, combo, [this, combo] {
            // createEditor is const while emitting commitData needs a non-const delegate. The
            // activated signal comes from the user's choice and not from setCurrentIndex.
            auto* self = const_cast<CellDelegate*>(this);
            emit self->commitData(combo);
        });
        editor = combo;
    } else {
        auto* edit = new QLineEdit(parent);
        // Typing is limited by the grid column's length alone; the size of the data column is
        // checked later, by textLimit in setData.
        if (g.length > 0)
            edit->setMaxLength(g.length);
        if (c && c->isNumber())
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,\\-]*")), edit));
        if (c && (c->upper || c->picture == QLatin1String(">") || g.picture == QLatin1String(">")))
            QV_AXFUN::UpperCaseAsTyped(edit);
        if (c && c->isNumber())
            edit->setAlignment(Qt::AlignRight);
        // The right button opens the column's aid, not the editor's menu.
        if (g.aid != CellAid::None)
            edit->setContextMenuPolicy(Qt::PreventContextMenu);
        editor = edit;
    }
    Q_UNUSED(option);
    view_->editor_ = editor;
    return editor;
}

// Selects the list entry whose key equals the cell's value. A null or unknown key leaves the combo
// at -1, with nothing chosen.
void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const GridColumnDecl& g = decl_->gridColumns[index.column()];
        const QVariant key = index.data(Qt::EditRole);
        int at = -1;
        const auto entries = screen_->ListEntries(g.list);
        for (int i = 0; i < entries.size() && !key.isNull(); ++i)
            if (sameCell(entries[i].first, key)) {
                at = i;
                break;
            }
        // Filling the combo is no choice by the user, so its signals are held back meanwhile.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(at);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// Hands the model the key of the chosen entry, or the raw text of a line edit; setData does the
// conversion.
void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const GridColumnDecl& g = decl_->gridColumns[index.column()];
        const auto entries = screen_->ListEntries(g.list);
        const int at = combo->currentIndex();
        // With nothing chosen nothing is written, so opening and leaving a list cell with an
        // unknown key keeps that key.
        if (at < 0 || at >= entries.size())
            return;
        model->setData(index, entries[at].first, Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        PlaceValueListEditor(combo, option);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

// Sees the events of the open editor before the editor does. Returning true uses the event up,
// which also keeps the base delegate from closing the editor on Tab or Enter by its own rules.
bool CellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The right button on the cell being typed: the column's aid on it.
        const QModelIndex ix = view_->currentIndex();
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        bool taken = false;
        if (ix.isValid())
            Trapped([&] { taken = screen_->cellAid(view_->level(), ix.row(), ix.column(), at); });
        // If the screen did not take the press, it goes on to the base class like any other.
        if (taken)
            return true;
    }
    if (editor && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* combo = qobject_cast<QComboBox*>(editor);
        const bool alt = k->modifiers() & Qt::AltModifier;
        switch (k->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The value goes into the row before the move that checks it.
            view_->editorKey(k->key(), k->modifiers());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (combo && alt)
                break;   // Alt+Down drops the list down
            // Up and Down leave the cell, in a combo box as well: without Alt they change the row,
            // not the chosen entry.
            view_->editorKey(k->key(), k->modifiers());
            return true;
        case Qt::Key_F4:
            // A combo box would open its list on F4, so the key is used up here.
            return true;   // no prompt on a cell
        case Qt::Key_Escape:
            view_->editorKey(k->key(), k->modifiers());
            return true;
        default:
            break;
        }
        // A list of numbers picks its entry by the digits typed.
        if (combo) {
            const QModelIndex ix = view_->currentIndex();
            const ColumnDecl* c = ix.isValid() ? decl_->column(decl_->gridColumns[ix.column()].column) : nullptr;
            if (c && c->isNumber() && !NumberKeyAccepted(k))
                return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ------------------------------------------------------------------- view

TransactionGridView::TransactionGridView(TransactionScreen* screen, int level, QWidget* parent)
    : QTableView(parent), screen_(screen), level_(level)
{
    UseMeasuredHeadings(this);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A single click is not among the triggers; a list cell opens on one through
    // mouseReleaseEvent.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

// Makes a cell current and scrolls to it, without asking the screen. Values out of range are
// pulled to the nearest cell: in a grid of 3 rows, row 7 becomes row 2.
void TransactionGridView::moveTo(int row, int column)
{
    if (!model() || model()->rowCount() == 0)
        return;
    row = std::clamp(row, 0, model()->rowCount() - 1);
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // columns, which std::clamp does not allow.
    column = std::clamp(column, 0, std::max(0, model()->columnCount() - 1));
    const QModelIndex ix = model()->index(row, column);
    selectionModel()->setCurrentIndex(ix, QItemSelectionModel::ClearAndSelect);
    scrollTo(ix);
}

// Gives the editor only while the view is in its editing state; an editor already closing is not
// reported.
QWidget* TransactionGridView::openEditor() const
{
    if (state() != EditingState)
        return nullptr;
    return editor_.data();
}

// Writes the open editor's value to the model and closes it. True says that an editor was open,
// not that the model took the value.
bool TransactionGridView::commitEditor()
{
    QWidget* e = openEditor();
    if (!e)
        return false;
    commitData(e);
    // NoHint makes closeEditor below ask for no step; the caller decides on the move, so one key
    // moves once.
    closeEditor(e, QAbstractItemDelegate::NoHint);
    return true;
}

// Closes the editor without commitData, so the text typed does not reach setData and the row
// buffer stays as it was.
void TransactionGridView::revertEditor()
{
    if (QWidget* e = openEditor())
        closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

// Opens an editor on the current cell, or keeps the one already open, and drops its list down on
// request. False means that the cell takes no editor, which is so for check boxes.
bool TransactionGridView::openCurrentEditor(bool dropDown)
{
    const QModelIndex ix = currentIndex();
    if (!ix.isValid() || !screen_->CellEditable(level_, ix.row(), ix.column()) || !(model()->flags(ix) & Qt::ItemIsEditable))
        return false;
    if (!openEditor() && !QTableView::edit(ix, AllEditTriggers, nullptr))
        return false;
    if (dropDown)
        if (auto* combo = qobject_cast<QComboBox*>(openEditor()))
            combo->showPopup();
    return true;
}

// Asks the screen before an editor opens. The three triggers named are passed on unasked;
// CurrentChanged and SelectedClicked are not among the triggers set in the constructor, so the
// base class opens no editor on them.
bool TransactionGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger != NoEditTriggers && trigger != CurrentChanged && trigger != SelectedClicked
        && !screen_->CellEditable(level_, index.row(), index.column()))
        return false;
    return QTableView::edit(index, trigger, event);
}

// Handles a key that the delegate's event filter took from an open editor. Escape drops the cell's
// edit and returns before the commit; the other keys commit first and then step, so the screen
// finds the new value in the row buffer.
void TransactionGridView::editorKey(int key, Qt::KeyboardModifiers modifiers)
{
    screen_->returnLevel_ = 0;
    Trapped([&] {
        if (key == Qt::Key_Escape) {
            // Escape: the cell's edit goes; a new row that was refused goes with it.
            revertEditor();
            if (screen_->IsNewRow(level_, currentRow()))
                screen_->GridDiscardRow(level_);
            return;
        }
        commitEditor();
        // The step kinds match those in keyPress: 1 for Tab and Enter, 2 for a backward Tab, 3 for
        // Up and 10 for Down. Shift+Tab gives 2 whether it arrives as Key_Backtab or as Key_Tab
        // with Shift.
        int kind = 0;
        switch (key) {
        case Qt::Key_Tab:
            kind = (modifiers & Qt::ShiftModifier) ? 2 : 1;
            break;
        case Qt::Key_Backtab:
            kind = 2;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            kind = 1;
            break;
        case Qt::Key_Up:
            kind = 3;
            break;
        case Qt::Key_Down:
            kind = 10;
            break;
        default:
            break;
        }
        if (kind)
            screen_->GridStep(level_, kind);
    });
}

void TransactionGridView::keyPressEvent(QKeyEvent* e)
{
    screen_->returnLevel_ = 0;   // the user's own key: the focus goes where it takes it
    Trapped([&] { keyPress(e); });
}

// Handles keys while no editor is open. Moves go to the screen instead of the base class, which
// would change the current cell without asking it.
void TransactionGridView::keyPress(QKeyEvent* e)
{
    if (state() == EditingState) {
        // A key the cell editor left unused: nothing more.
        e->accept();
        return;
    }
    const QModelIndex cur = currentIndex();
    // Both stay null without a current cell, and c also for a grid column with no data column, so
    // the tests below check them first.
    const GridColumnDecl* g = nullptr;
    const ColumnDecl* c = nullptr;
    if (cur.isValid()) {
        const TransactionDecl& d = screen_->decl();
        const LevelDecl& lv = d.level(level_);
        g = &lv.gridColumns[cur.column()];
        c = lv.column(g->column);
    }
    switch (e->key()) {
    case Qt::Key_Tab:
        screen_->GridStep(level_, (e->modifiers() & Qt::ShiftModifier) ? 2 : 1);
        return;
    case Qt::Key_Backtab:
        screen_->GridStep(level_, 2);
        return;
    case Qt::Key_Down:
        if (g && g->kind == CellKind::List && (e->modifiers() & Qt::AltModifier)) {
            openCurrentEditor(true);
            return;
        }
        screen_->GridStep(level_, 10);
        return;
    case Qt::Key_Up:
        screen_->GridStep(level_, 3);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        screen_->GridStep(level_, 1);
        return;
    case Qt::Key_Right:
        screen_->GridMoveTo(level_, cur.row(), cur.column() + 1, 1);
        return;
    case Qt::Key_Left:
        screen_->GridMoveTo(level_, cur.row(), std::max(0, cur.column() - 1), 2);
        return;
    case Qt::Key_Escape:
        // With no editor open Escape discards the row, a stored one too. From an open editor the
        // first Escape takes back the cell and a second one the row.
        screen_->GridDiscardRow(level_);
        return;
    case Qt::Key_F4:
        return;   // no prompt on a cell
    case Qt::Key_Insert:
        if (e->modifiers() & Qt::ControlModifier) {
            // A new row: the add-new row, at its first open column.
            const int row = model()->rowCount() - 1;
            int col = 0;
            // Looks for the first column that is both open to edits and visible; if there is none,
            // the move goes to column 0.
            for (int k = 0; k < model()->columnCount(); ++k)
                if (screen_->CellEditable(level_, row, k) && !isColumnHidden(k)) {
                    col = k;
                    break;
                }
            screen_->GridMoveTo(level_, row, col, 1);
            return;
        }
        break;
    case Qt::Key_Space:
        if (cur.isValid() && (model()->flags(cur) & Qt::ItemIsUserCheckable)) {
            const bool checked = model()->data(cur, Qt::CheckStateRole).toInt() == Qt::Checked;
            // Goes through setData like any other edit, so the buffer, the dirty flag and the call
            // to the screen are handled in one place.
            model()->setData(cur, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return;
        }
        break;
    default:
        break;
    }
    // Number cells take digits, ".", ",", "-" and control keys only.
    if (g && c && c->isNumber() && g->kind != CellKind::CheckBox && !NumberKeyAccepted(e))
        return;
    // A key that carries text is about to open an editor on the add-new row, so the row is started
    // before the base class does that. Keys without text, such as Shift alone, start nothing.
    if (cur.isValid() && !e->text().isEmpty() && screen_->IsNewRow(level_, cur.row())
        && screen_->CellEditable(level_, cur.row(), cur.column()))
        screen_->GridStartNewRow(level_);
    QTableView::keyPressEvent(e);
}

// A press on another cell first asks the screen to move there, and the base class sees the press
// only if that worked. pressed_ remembers the cell for mouseReleaseEvent and is cleared wherever
// the press is dropped.
void TransactionGridView::mousePressEvent(QMouseEvent* e)
{
    screen_->returnLevel_ = 0;
    const QModelIndex ix = indexAt(e->position().toPoint());
    const QModelIndex cur = currentIndex();
    pressed_ = ix;
    if (ix.isValid() && cur.isValid() && ix != cur) {
        int zone = 0;
        QV_GRIDS::ClickZone(ix.row(), ix.column(), cur.row(), cur.column(), zone);
        // Leaving the row writes it and may scroll the grid; the cell clicked
        // is put back under the pointer, so that the press lands on it and
        // not on whatever cell scrolled there.
        const int across = horizontalScrollBar()->value(), down = verticalScrollBar()->value();
        // Starts as false, so the press goes on only once GridMoveTo has returned true.
        bool moved = false;
        Trapped([&] { moved = screen_->GridMoveTo(level_, ix.row(), ix.column(), zone == 0 ? 1 : zone); });
        if (!moved) {
            pressed_ = QModelIndex();
            e->accept();
            return;
        }
        // The scroll bars are put back only if the clicked cell is no longer under the pointer;
        // otherwise the scrolling done by the move stands.
        if (indexAt(e->position().toPoint()) != ix) {
            horizontalScrollBar()->setValue(across);
            verticalScrollBar()->setValue(down);
        }
        if (indexAt(e->position().toPoint()) != ix) {
            // The grid changed under the pointer: the move alone stands.
            pressed_ = QModelIndex();
            e->accept();
            return;
        }
    }
    if (e->button() == Qt::RightButton && ix.isValid()) {
        // The right button on a cell of a column with an aid: the calculator
        // or the calendar on it, once the cursor stands on it.
        QTableView::mousePressEvent(e);
        const QPoint at = e->globalPosition().toPoint();
        // The base class may leave another cell current; the aid opens only if the cursor did
        // reach the clicked one.
        if (currentIndex() == ix)
            Trapped([&] { screen_->cellAid(level_, ix.row(), ix.column(), at); });
        pressed_ = QModelIndex();
        return;
    }
    QTableView::mousePressEvent(e);
}

void TransactionGridView::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    // A click on a list cell drops its list down.
    const QModelIndex ix = indexAt(e->position().toPoint());
    // Press and release must be on the same cell, and that cell must be current, so dragging
    // across cells or a refused move opens no list. An editor already open is left alone.
    if (e->button() == Qt::LeftButton && ix.isValid() && ix == pressed_ && ix == currentIndex() && !openEditor()) {
        const LevelDecl& lv = screen_->decl().level(level_);
        if (lv.gridColumns[ix.column()].kind == CellKind::List)
            Trapped([&] { openCurrentEditor(true); });
    }
    pressed_ = QModelIndex();
}

// The base class handles the focus first, then the screen is told which level has it.
void TransactionGridView::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    Trapped([&] { screen_->GridFocusIn(level_); });
}

// Closes the editor but leaves the move to the screen: the base class gets NoHint, so it does not
// pick the next cell itself, and the hint received is turned into step 1 or 2. NoHint and
// RevertModelCache cause no step.
void TransactionGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Cleared before the step, so that openEditor does not give out the closing editor while the
    // screen moves. If another editor has been noted since, it is kept.
    if (editor_ == editor)
        editor_ = nullptr;
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    Trapped([&] {
        switch (hint) {
        case QAbstractItemDelegate::EditNextItem:
        case QAbstractItemDelegate::SubmitModelCache:
            screen_->GridStep(level_, 1);
            break;
        case QAbstractItemDelegate::EditPreviousItem:
            screen_->GridStep(level_, 2);
            break;
        default:
            break;
        }
    });
}

} // namespace qv::screens
