/*
 * Shows a level's rows one line at a time, in one editor per visible column, on top of the level's
 * grid view and model. The model holds the values, the view holds the current row and column, and
 * the screen decides on levels, checks and writes. What the user enters goes into the model at the
 * view's current row, and signals from model and view lead back to refresh. Focus and keys pass
 * through eventFilter to the screen. syncing_ marks the form's own changes, and editing_ protects
 * the text being typed from refresh.
 */
#include "runtime/screens/TransactionFieldLevel.h"

#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/screens/TransactionScreenParts.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/ui/PressGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv::screens {

// The view must have its model set before this runs, as buildGridLevels does: the constructor
// connects to the view's selection model, and a later setModel would replace that object and leave
// the form deaf to row changes.
TransactionFieldForm::TransactionFieldForm(TransactionScreen* screen, int level, TransactionGridView* view,
                                           TransactionGridModel* model, const LevelDecl* decl, QWidget* parent)
    : QWidget(parent), screen_(screen), level_(level), view_(view), model_(model), decl_(decl)
{
    setObjectName(view->objectName() + QStringLiteral("_form"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    editors_.fill(nullptr, decl->gridColumns.size());
    int row = 0;
    for (int c = 0; c < decl->gridColumns.size(); ++c) {
        const GridColumnDecl& g = decl->gridColumns[c];
        if (!g.visible)
            continue;
        QWidget* w = nullptr;
        switch (g.kind) {
        case CellKind::Text: {
            auto* e = new QLineEdit(this);
            if (g.length > 0)
                e->setMaxLength(g.length);
            if (const ColumnDecl* col = decl->column(g.column); col && col->isNumber())
                e->setAlignment(Qt::AlignRight);
            // textEdited comes from the user's typing and not from setText, so refresh does not
            // set it off. editing_ is set before setData because a dataChanged from the model runs
            // refresh at once, which would otherwise rewrite the text under the cursor.
            connect(e, &QLineEdit::textEdited, this, [this, c](const QString& text) {
                const int r = view_->currentRow();
                if (syncing_ || r < 0)
                    return;
                editing_ = c;
                if (!model_->setData(model_->index(r, c), text, Qt::EditRole))
                    refresh();
            });
            w = e;
            break;
        }
        case CellKind::List: {
            auto* combo = new QComboBox(this);
            qv::KeepEntriesWhole(combo);
            // The entries are looked up again at each pick, since SetListEntries can replace them
            // after the form is built; the index is checked against that fresh list. The entry's
            // first part, its key, goes into the model, while the box shows the second.
            connect(combo, &QComboBox::activated, this, [this, c, list = g.list](int at) {
                const int r = view_->currentRow();
                const auto entries = screen_->ListEntries(list);
                if (syncing_ || r < 0 || at < 0 || at >= entries.size())
                    return;
                Trapped([&] { model_->setData(model_->index(r, c), entries[at].first, Qt::EditRole); });
            });
            w = combo;
            break;
        }
        case CellKind::CheckBox: {
            auto* box = new QCheckBox(g.caption, this);
            connect(box, &QCheckBox::clicked, this, [this, c](bool checked) {
                const int r = view_->currentRow();
                if (syncing_ || r < 0)
                    return;
                Trapped([&] { model_->setData(model_->index(r, c), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole); });
            });
            w = box;
            break;
        }
        }
        w->setObjectName(g.column);
        w->installEventFilter(this);
        editors_[c] = w;
        // A tick box carries its caption itself, so its label cell stays empty.
        if (g.kind != CellKind::CheckBox) {
            auto* label = new QLabel(g.caption, this);
            label->setBuddy(w);
            grid->addWidget(label, row, 0);
        }
        // Only visible columns use up a form row. With columns 0, 1 and 2 and column 1 hidden, the
        // editors stand in form rows 0 and 1 but keep the indexes 0 and 2, which are the model's
        // columns.
        grid->addWidget(w, row++, 1);
    }
    grid->setColumnStretch(2, 1);
    auto* moves = new QHBoxLayout;
    moves->addWidget(addButton(QStringLiteral("Btn_lineFirst"), QStringLiteral("|<"), Move::First));
    moves->addWidget(addButton(QStringLiteral("Btn_linePrevious"), QStringLiteral("<"), Move::Previous));
    moves->addWidget(addButton(QStringLiteral("Btn_lineNext"), QStringLiteral(">"), Move::Next));
    moves->addWidget(addButton(QStringLiteral("Btn_lineLast"), QStringLiteral(">|"), Move::Last));
    moves->addStretch(1);
    outer->addLayout(moves);
    outer->addStretch(1);

    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        editing_ = -1;   // the line was written, dropped or read again
        refresh();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { refresh(); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Typed text belongs to its line: on another row the field must be filled again,
                // while a move along the same row leaves the text alone.
                if (now.row() != before.row())
                    editing_ = -1;
                refresh();
                // A move the engine made (a refused field, a written line) takes the focus along.
                const QWidget* f = QApplication::focusWidget();
                if (f && editors_.contains(const_cast<QWidget*>(f)))
                    focusCurrent();
            });
}

QPushButton* TransactionFieldForm::addButton(const QString& name, const QString& text, Move where)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // The field being typed in keeps the focus until the line is left.
    b->setFocusPolicy(Qt::NoFocus);
    // one press at a time, none while an action of the screen runs
    qv::GuardPresses(b, screen_, [this, where] { move(where); });
    buttons_ << b;
    return b;
}

// Takes the first visible column that is editable in this row, else the first visible one, so that
// a fully locked line still has a place for the cursor. With column 0 hidden, 1 locked and 2 open
// it gives 2; with 2 locked as well, 1.
int TransactionFieldForm::firstOpenColumn(int row) const
{
    for (int c = 0; c < editors_.size(); ++c)
        if (editors_[c] && screen_->CellEditable(level_, row, c))
            return c;
    for (int c = 0; c < editors_.size(); ++c)
        if (editors_[c])
            return c;
    return 0;
}

void TransactionFieldForm::move(Move where)
{
    Trapped([&] {
        // Entering the level can be refused by the record above, so the level is read again
        // afterwards and the move dropped if it did not change.
        if (screen_->Level() != level_)
            screen_->GridFocusIn(level_);
        if (screen_->Level() != level_)
            return;
        // New rows at the end are not counted, so Last stops on a stored line. With three stored
        // lines and one new row, Last goes to row 2, and Next from there reaches the new row 3 and
        // stays on it.
        int stored = model_->rowCount();
        while (stored > 0 && screen_->IsNewRow(level_, stored - 1))
            --stored;
        const int cur = std::max(0, view_->currentRow());
        int target = cur;
        switch (where) {
        case Move::First:
            target = 0;
            break;
        case Move::Previous:
            target = std::max(0, cur - 1);
            break;
        case Move::Next:
            target = std::min(model_->rowCount() - 1, cur + 1);
            break;
        case Move::Last:
            target = std::max(0, stored - 1);
            break;
        }
        // Leaving a changed line writes it; a line that will not go keeps the form on it.
        screen_->GridMoveTo(level_, target, firstOpenColumn(target), 1);
    });
    // Done even when the move failed or raised an error, so the fields and the focus follow
    // wherever the view now stands.
    refresh();
    focusCurrent();
}

void TransactionFieldForm::focusCurrent()
{
    int c = view_->currentColumn();
    const int row = view_->currentRow();
    // A locked text field is read-only but still enabled, so it can keep the cursor; a locked list
    // or tick box is disabled and sends it to the first open column.
    if (c < 0 || c >= editors_.size() || !editors_[c] || !editors_[c]->isEnabled())
        c = firstOpenColumn(std::max(0, row));
    if (c < 0 || c >= editors_.size() || !editors_[c])
        return;
    // Without the flag the FocusIn caused here would reach fieldFocused and start another move.
    syncing_ = true;
    editors_[c]->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(editors_[c]))
        e->selectAll();
    syncing_ = false;
}

void TransactionFieldForm::refresh()
{
    const int row = view_->currentRow();
    syncing_ = true;
    for (int c = 0; c < editors_.size(); ++c) {
        QWidget* w = editors_[c];
        if (!w)
            continue;
        const bool open = row >= 0 && screen_->CellEditable(level_, row, c);
        // Without a current row the index is built for row 0 but its value is not read: the fields
        // come out empty and locked.
        const QModelIndex ix = model_->index(std::max(0, row), c);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setReadOnly(!open);
            if (c != editing_)
                e->setText(row >= 0 ? model_->data(ix, Qt::DisplayRole).toString() : QString());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const auto entries = screen_->ListEntries(decl_->gridColumns[c].list);
            if (combo->count() != entries.size()) {
                combo->clear();
                for (const auto& entry : entries)
                    combo->addItem(entry.second);
            }
            // A null key, or one not in the list, leaves -1, which shows no choice. With keys 1, 2
            // and 5, the value 5 selects index 2.
            int at = -1;
            const QVariant key = row >= 0 ? model_->data(ix, Qt::EditRole) : QVariant();
            for (int k = 0; k < entries.size() && !key.isNull(); ++k)
                if (txn::sameKey(entries[k].first, key)) {
                    at = k;
                    break;
                }
            combo->setCurrentIndex(at);
            combo->setEnabled(open);
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setChecked(row >= 0 && model_->data(ix, Qt::CheckStateRole).toInt() == Qt::Checked);
            box->setEnabled(open);
        }
    }
    syncing_ = false;
}

void TransactionFieldForm::fieldFocused(int column)
{
    Trapped([&] {
        if (screen_->Level() != level_)
            screen_->GridFocusIn(level_);
        if (screen_->Level() != level_) {
            // The record above did not pass: its field keeps the user.
            if (QApplication::focusWidget() == editors_[column])
                screen_->FocusKeyField();
            return;
        }
        const int row = std::max(0, view_->currentRow());
        const int cur = view_->currentColumn();
        // The last argument is the direction, as for GridStep: from column 1, a click on column 3
        // passes 1 (forward) and one on column 0 passes 2 (back). If the move is refused, the
        // focus returns to the view's current column.
        if (cur != column && !screen_->GridMoveTo(level_, row, column, column > cur ? 1 : 2))
            focusCurrent();
    });
    refresh();
}

bool TransactionFieldForm::eventFilter(QObject* watched, QEvent* event)
{
    const int column = int(editors_.indexOf(qobject_cast<QWidget*>(watched)));
    if (column < 0)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && !syncing_) {
        fieldFocused(column);
        return false;
    }
    // A pending returnLevel_ makes the screen send focus arriving in the header back to the grid
    // level; after a key press the user's own move must stand.
    if (event->type() == QEvent::KeyPress)
        screen_->returnLevel_ = 0;   // the user's own key
    if (event->type() != QEvent::KeyPress || screen_->Level() != level_)
        return QWidget::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    int step = 0;
    switch (k->key()) {
    case Qt::Key_Tab:
        step = (k->modifiers() & Qt::ShiftModifier) ? 2 : 1;
        break;
    case Qt::Key_Backtab:
        step = 2;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        step = 1;
        break;
    case Qt::Key_Escape:
        Trapped([&] { screen_->GridDiscardRow(level_); });
        editing_ = -1;
        refresh();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // Stays false if the step raises an error, so the focus is then put back on the current field.
    bool moved = false;
    Trapped([&] { moved = screen_->GridStep(level_, step); });
    // Cleared before refresh so that the field just left shows the model's form of its value
    // instead of the raw text.
    editing_ = -1;
    refresh();
    // Back before the first field the engine has put the focus on the record above.
    if (screen_->Level() == level_ && !(step == 2 && moved && !editors_.contains(QApplication::focusWidget())))
        focusCurrent();
    // The key ends here; otherwise Qt's own Tab handling would move the focus a second time.
    return true;
}

// For grid levels only. A disabled grid takes no focus, and the screen's event filter relies on
// seeing that the focus did not move to give up the return.
void TransactionScreen::focusLevel(int level)
{
    LevelData& l = lv(level);
    if (l.form)
        l.form->focusCurrent();
    else if (l.view->isEnabled())
        l.view->setFocus();
}

// A level that is not a grid gives an invalid QVariant.
QVariant TransactionScreen::SavedTotal(int level, const QString& name) const
{
    return isGrid(level) ? lv(level).saved.value(name) : QVariant();
}

} // namespace qv::screens
