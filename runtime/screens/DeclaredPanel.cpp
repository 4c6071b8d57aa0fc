#include "runtime/screens/DeclaredPanel.h"

#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelTicks.h"
#include "runtime/screens/QvGrids.h"
#include "runtime/screens/ScreenTrap.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVMenuBar.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace qv::screens {

namespace {

// The field declared below the grid that `side` names ("" none).
QString BelowInSide(const FormDecl& form, const QStringList& side)
{
    for (const FormFieldDecl& f : form.fields)
        if (f.below && side.contains(f.name))
            return f.name;
    return {};
}

// The widgets of a declared field in tab order (each button of a radio group).
QList<QWidget*> TabStops(const DeclaredForm& form, const FormFieldDecl& f)
{
    QList<QWidget*> out;
    if (f.kind == FormFieldKind::Radio) {
        for (const FormEntry& e : f.entries)
            if (QWidget* w = form.RadioButton(f.name, e.key))
                out << w;
    } else if (QWidget* w = form.Widget(f.name)) {
        out << w;
    }
    return out;
}

} // namespace

DeclaredPanel::DeclaredPanel(const FormDecl& form, DeclaredPanelDecl decl, QWidget* parent)
    : QVScreen(form.object, parent), decl_(std::move(decl)), actions_(this, form, decl_.rules),
      store_(PanelGridModel::StoreFields(decl_.columns))
{
    auto* outer = new QVBoxLayout(this);
    // The fields below the grid placed in the side column instead.
    const QString belowInSide = decl_.grid.isEmpty() ? QString() : BelowInSide(form, decl_.side);
    const auto isBeside = [this](const FormButtonDecl& b) { return decl_.beside.contains(b.name); };
    if (decl_.beside.isEmpty()) {
        form_ = actions_.Build(outer);
    } else {
        auto* head = new QHBoxLayout;
        outer->addLayout(head);
        form_ = actions_.Build(head, 1);
        auto* column = new QVBoxLayout;
        actions_.AddButtons(column, isBeside);
        column->addStretch(1);
        head->addLayout(column);
        // After the fields above the grid (those below it are elsewhere in
        // the tab order when they sit in the side column).
        QWidget* previous = form_->LastInTabOrder();
        if (!belowInSide.isEmpty())
            for (const QString& name : form.fieldsInTabOrder())
                if (const FormFieldDecl* f = form.field(name); f && !f->below)
                    if (const QList<QWidget*> stops = TabStops(*form_, *f); !stops.isEmpty())
                        previous = stops.last();
        for (const QString& name : decl_.beside)
            if (QPushButton* b = actions_.Button(name)) {
                if (previous)
                    QWidget::setTabOrder(previous, b);
                previous = b;
            }
    }
    const auto isTop = [this](const FormButtonDecl& b) { return decl_.top.contains(b.name); };
    if (!decl_.top.isEmpty()) {
        auto* row = new QHBoxLayout;
        actions_.AddButtons(row, isTop);
        row->addStretch(1);
        outer->addLayout(row);
    }
    const auto isSide = [this](const FormButtonDecl& b) { return decl_.side.contains(b.name); };
    const auto isRight = [this](const FormButtonDecl& b) { return decl_.right.contains(b.name); };
    // The buttons' row: from the left, then those at its right end.
    const auto addRow = [&](QHBoxLayout* row) {
        actions_.AddButtons(row, [&](const FormButtonDecl& b) {
            return !isSide(b) && !isTop(b) && !isRight(b) && !isBeside(b);
        });
        row->addStretch(1);
        if (!decl_.right.isEmpty())
            actions_.AddButtons(row, isRight);
    };
    if (decl_.grid.isEmpty()) {
        auto* row = new QHBoxLayout;
        addRow(row);
        outer->addLayout(row);
    } else {
        model_ = new PanelGridModel(decl_.columns, store_, this);
        tickColumn_ = decl_.tick.column.isEmpty() ? -1 : model_->columnOf(decl_.tick.column);
        totalColumn_ = decl_.tick.total.isEmpty() ? -1 : model_->columnOf(decl_.tick.total);
        // A heading sorts the whole list: the rows not read yet come first.
        grid_ = SetUpPanelView(new QTableView(this), decl_.grid, model_, store_, &sorter_,
                               {.selects = decl_.selectsCells ? QAbstractItemView::SelectItems
                                                              : QAbstractItemView::SelectRows,
                                .selection = decl_.selection,
                                .typing = decl_.typing,
                                .sorts = [this](int column) {
                                    if (actions_.Busy() ||
                                        decl_.unsorted.contains(decl_.columns.value(column).field))
                                        return false;
                                    ReadAll();
                                    return true;
                                },
                                .datesSort = decl_.datesSort});
        model_->setPager([this] { return MoreToRead(); }, [this] { readTo(store_.rowCount() + pageRows()); });
        model_->setTickCheck([this](Bookmark bm, bool on) { return !hooks_.mayTick || hooks_.mayTick(bm, on); });
        grid_->installEventFilter(this);
        connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
            // one press of the confirm, as its button is
            if (ix.column() != tickColumn_ && hooks_.confirm)
                qv::RunPressed(this, [this] { confirmChecked(); });
        });
        connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& ix) {
            if (ix.column() == tickColumn_ || !hooks_.clicked)
                return;
            const Bookmark bm = model_->bookmarkAt(ix.row());
            if (bm != NoBookmark)
                actions_.Guard([&] { hooks_.clicked(bm, ix.column()); });
        });
        // Every tick changes the totals at once; a tick the user changed
        // runs the tick hook, any other cell the user changed the edit hook.
        connect(model_, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                    ShowTotals();
                    if (from.column() == tickColumn_ && roles.contains(Qt::CheckStateRole))
                        tickChanged(from.row());
                    else if (from.column() != tickColumn_ && roles.contains(Qt::EditRole))
                        cellEdited(from.row(), from.column());
                });

        auto* body = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        left->addWidget(grid_, 1);
        if (form_->BelowPanel() && belowInSide.isEmpty())
            left->addWidget(form_->BelowPanel(), 0, decl_.belowAlignment);
        auto* bottom = new QHBoxLayout;
        addRow(bottom);
        left->addLayout(bottom);
        auto* right = new QVBoxLayout;
        actions_.AddButtons(right, isSide);
        if (!belowInSide.isEmpty()) {
            // Under the button named before the field (at the top when none is).
            int at = 0;
            for (const QString& name : decl_.side.mid(0, decl_.side.indexOf(belowInSide)))
                if (QPushButton* b = actions_.Button(name); b && right->indexOf(b) >= 0)
                    at = right->indexOf(b) + 1;
            right->insertWidget(at, form_->BelowPanel());
        }
        right->addStretch(1);
        body->addLayout(left, 1);
        body->addLayout(right);
        outer->addLayout(body, 1);
        // The tab order after the grid: the side buttons first, or every
        // button as declared.
        if (decl_.sideFirst || decl_.tabsAsDeclared) {
            QWidget* previous = grid_;
            for (const FormButtonDecl& b : form.buttons)
                if (QPushButton* button = decl_.tabsAsDeclared || isSide(b) ? actions_.Button(b.name) : nullptr) {
                    QWidget::setTabOrder(previous, button);
                    previous = button;
                }
        }
        // The fields in the side column after its buttons.
        if (!belowInSide.isEmpty()) {
            QWidget* previous = nullptr;
            for (const FormButtonDecl& b : form.buttons)
                if (isSide(b) && actions_.Button(b.name))
                    previous = actions_.Button(b.name);
            for (const QString& name : form.fieldsInTabOrder())
                if (const FormFieldDecl* f = form.field(name); f && f->below)
                    for (QWidget* w : TabStops(*form_, *f)) {
                        if (previous)
                            QWidget::setTabOrder(previous, w);
                        previous = w;
                    }
        }
        // The fields and buttons named to follow the grid, taken from
        // wherever the rules above put them.
        QWidget* previous = grid_;
        for (const QString& name : decl_.afterGrid) {
            QList<QWidget*> stops;
            if (QPushButton* b = actions_.Button(name))
                stops << b;
            else if (const FormFieldDecl* f = form.field(name))
                stops = TabStops(*form_, *f);
            for (QWidget* w : stops) {
                QWidget::setTabOrder(previous, w);
                previous = w;
            }
        }
    }
    if (!decl_.tick.markAll.isEmpty())
        actions_.On(decl_.tick.markAll, [this] { markAll(true); });
    if (!decl_.tick.clearAll.isEmpty())
        actions_.On(decl_.tick.clearAll, [this] { markAll(false); });
    if (!decl_.refreshAction.isEmpty())
        actions_.On(decl_.refreshAction, [this] {
            if (hooks_.refresh)
                hooks_.refresh();
        });
}

DeclaredPanel::~DeclaredPanel()
{
    // The grid and its model go before the store they show: a cell editor
    // still open is closed without handing its value over (the panel that
    // held the hooks is gone), and nothing reads or writes the rows once they
    // are freed, whatever the panel's window does as it is taken down.
    QV_GRIDS::DropOpenEditor(grid_);
    delete grid_;
    delete model_;
    grid_ = nullptr;
    model_ = nullptr;
}

void DeclaredPanel::ReadPaged(std::function<bool()> next, int atLeast, std::function<void()> rest)
{
    startReading(nullptr, std::move(next), atLeast, std::move(rest));
}

void DeclaredPanel::ReadPaged(qv::data::Cursor& open, std::function<bool()> next, int atLeast,
                              std::function<void()> rest)
{
    startReading(&open, std::move(next), atLeast, std::move(rest));
}

void DeclaredPanel::startReading(qv::data::Cursor* open, std::function<bool()> next, int atLeast,
                                 std::function<void()> rest)
{
    releaseRows();
    next_ = next ? std::make_shared<std::function<bool()>>(std::move(next)) : nullptr;
    rest_ = next_ ? std::move(rest) : nullptr;
    rowsConn_ = next_ && open ? open->Conn() : 0;
    rowsName_ = next_ && open ? open->Name() : QString();
    readTo(std::max(store_.rowCount() + pageRows(), atLeast));
}

int DeclaredPanel::pageRows() const { return decl_.pageSize > 0 ? decl_.pageSize : PageSize; }

void DeclaredPanel::ReadRows(qv::data::Cursor& rows, std::function<void(qv::data::Cursor&)> add, int atLeast)
{
    // The server sends the first reading in one go, then a page at a time
    // (a few rows at a time cost a round trip each).
    rows.SetFetchSize(std::max(pageRows(), atLeast) + 1);
    ReadPaged(rows, [&rows, add = std::move(add), first = true]() mutable {
        if ((first ? rows.FetchFirst() : rows.FetchNext()) != 0) {
            rows.SetClosable();
            return false;
        }
        first = false;
        add(rows);
        return true;
    }, atLeast);
}

void DeclaredPanel::releaseRows()
{
    // Found again by its name: a data layer configured anew since holds
    // other cursors.
    if (next_ && !rowsName_.isEmpty() && qvcsgral_MOD::Connected)
        if (qv::data::Cursor* c = qv::data::Cursor::Find(rowsConn_, rowsName_))
            c->SetClosable();
    rowsName_.clear();
}

void DeclaredPanel::readTo(int rows)
{
    if (!next_)
        return;
    // The reading under way (one object: it keeps where it is), held while
    // it runs: a step it runs may start another.
    const std::shared_ptr<std::function<bool()>> next = next_;
    bool more = true;
    const bool read = Trapped([&] {
        while (more && store_.rowCount() < rows)
            more = (*next)();
    });
    if ((!read || !more) && next_ == next) {
        // The statement let go at the list's end, and where a failure left it.
        releaseRows();
        next_ = nullptr;
        rest_ = nullptr;
    }
}

void DeclaredPanel::ReadAll()
{
    if (!next_)
        return;
    if (rest_) {
        // The rest in one go: the paged reading ends here, however it goes.
        const std::function<void()> rest = std::move(rest_);
        StopReading();
        Trapped(rest);
    } else {
        readTo(std::numeric_limits<int>::max());
    }
    if (model_)
        model_->rebind();
}

void DeclaredPanel::markAll(bool on)
{
    if (!model_ || tickColumn_ < 0)
        return;
    ReadAll();
    const bool was = std::exchange(bulk_, true);
    TickAll(*model_, tickColumn_, on);
    bulk_ = was;
    ShowTotals();
}

void DeclaredPanel::tickChanged(int row)
{
    if (bulk_ || !hooks_.ticked)
        return;
    const Bookmark bm = model_->bookmarkAt(row);
    if (bm == NoBookmark)
        return;
    const bool on = store_.value(bm, tickColumn_).toInt() == 1;
    // After the click: the hook may read the list again, which the view
    // that delivered the click must not see happen under it.
    QTimer::singleShot(0, this, [this, bm, on] {
        actions_.Guard([this, bm, on] {
            if (store_.contains(bm))
                hooks_.ticked(bm, on);
        });
    });
}

void DeclaredPanel::cellEdited(int row, int column)
{
    if (bulk_ || !hooks_.edited)
        return;
    const Bookmark bm = model_->bookmarkAt(row);
    if (bm == NoBookmark)
        return;
    // After the editor has closed: the hook may read the list again.
    QTimer::singleShot(0, this, [this, bm, column] {
        actions_.Guard([this, bm, column] {
            if (store_.contains(bm))
                hooks_.edited(bm, column);
        });
    });
}

bool DeclaredPanel::AddRow(const QVariantList& values)
{
    if (hooks_.admits && !hooks_.admits(values))
        return false;
    store_.addRow(qint32(store_.rowCount()), values);
    return true;
}

void DeclaredPanel::ForEachRow(const std::function<void(GridStore&, Bookmark)>& each)
{
    // Set back even when the action ends in an error.
    struct Bulk {
        bool& flag;
        bool was;
        ~Bulk() { flag = was; }
    } bulk{bulk_, std::exchange(bulk_, true)};
    ReadAll();
    for (Bookmark bm = store_.first(); bm != NoBookmark; bm = store_.next(bm))
        each(store_, bm);
    Shown();
}

void DeclaredPanel::Shown()
{
    if (model_)
        model_->rebind();
    ShowTotals();
}

Bookmark DeclaredPanel::CurrentRow() const
{
    if (!grid_ || !grid_->currentIndex().isValid())
        return NoBookmark;
    return model_->bookmarkAt(grid_->currentIndex().row());
}

void DeclaredPanel::ShowTotals()
{
    if (!model_)
        return;
    if (!decl_.tick.countField.isEmpty())
        form_->SetWhole(decl_.tick.countField, TickedCount(*model_, tickColumn_));
    if (!decl_.tick.totalField.isEmpty() && totalColumn_ >= 0)
        form_->SetAmount(decl_.tick.totalField, ColumnTotal(*model_, store_, totalColumn_, tickColumn_));
}

void DeclaredPanel::qv_Init_all()
{
    StopReading();
    store_.clear();
    if (model_)
        model_->rebind();
}

void DeclaredPanel::QVStart() { form_->Start(); }

void DeclaredPanel::QVRelease() { StopReading(); }

void DeclaredPanel::QVActivated()
{
    if (decl_.menu.isEmpty())
        return;
    std::vector<std::pair<QString, QString>> entries;
    for (const PanelMenuEntry& e : decl_.menu)
        entries.emplace_back(e.caption, e.id);
    BQVM_MOD::SetScreenActions(entries);
    if (!decl_.menuFollowsButtons)
        return;
    if (!menuButtonsWatched_) {
        // a button's enabling moves its menu entry with it from now on
        menuButtonsWatched_ = true;
        for (const FormButtonDecl& b : actions_.decl().buttons)
            if (QPushButton* button = actions_.Button(b.name); button && !b.closes)
                button->installEventFilter(this);
    }
    followButtons();
}

void DeclaredPanel::followButtons()
{
    qv::MainForm* frame = qv::MainForm::Instance();
    if (!frame || frame->ActiveScreen() != this)
        return;   // the menu holds another screen's entries
    for (const PanelMenuEntry& e : decl_.menu)
        BQVM_MOD::MenuBar().Enable(e.id, menuButtonEnabled(e.action));
}

bool DeclaredPanel::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    const auto entry = std::find_if(decl_.menu.cbegin(), decl_.menu.cend(),
                                    [&](const PanelMenuEntry& e) { return e.id == id; });
    if (entry == decl_.menu.cend() && !decl_.menuPassesOthers)
        return QVScreen::QVDspMnu(menuBar, id);
    if (entry == decl_.menu.cend())
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    else if (!decl_.menuFollowsButtons || menuButtonEnabled(entry->action))
        actions_.Run(entry->action);
    // A panel that takes every id closes here when a close was asked for meanwhile.
    if (decl_.menuPassesOthers)
        CloseIfRequested();
    return true;
}

bool DeclaredPanel::menuButtonEnabled(const QString& action) const
{
    for (const FormButtonDecl& b : actions_.decl().buttons)
        if (!b.closes && b.action == action)
            if (const QPushButton* button = actions_.Button(b.name))
                return button->isEnabled();
    return true;
}

void DeclaredPanel::QVMoveMnu(int n)
{
    if (n == 4 && hooks_.refresh)
        actions_.Guard(hooks_.refresh);
    else if (n == 7 && hooks_.confirm)
        confirmChecked();
}

void DeclaredPanel::confirmChecked()
{
    // The confirm takes and checks the boxes first, as a declared button's
    // action does: the box the clerk is still in is left, every box's rule
    // holds.
    actions_.Guard([this] {
        if (DeclaredForm* form = actions_.Form(); form && !form->Check())
            return;
        hooks_.confirm();
    });
}

bool DeclaredPanel::QVKeyDown(QKeyEvent* e)
{
    // Esc closes the panel, as its closing button does (not while an action runs).
    if (e->key() == Qt::Key_Escape && decl_.escapeCloses) {
        if (!actions_.Busy())
            Unload();
        return true;
    }
    if (e->key() == Qt::Key_F5 && hooks_.refresh) {
        // one press, as a button's
        qv::RunPressed(this, [this] { actions_.Guard(hooks_.refresh); });
        return true;
    }
    return false;
}

void DeclaredPanel::hideEvent(QHideEvent* e)
{
    QVScreen::hideEvent(e);
    if (!isOpen())
        QV_GRIDS::DropOpenEditor(grid_);
}

bool DeclaredPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (menuButtonsWatched_ && event->type() == QEvent::EnabledChange && qobject_cast<QPushButton*>(watched))
        followButtons();
    if (grid_ && watched == grid_ && event->type() == QEvent::FocusIn && hooks_.stale && hooks_.refresh &&
        !actions_.Busy() && hooks_.stale())
        actions_.Guard(hooks_.refresh);
    if (decl_.endReadsAll && grid_ && watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<const QKeyEvent*>(event);
        if (k->key() == Qt::Key_End && (k->modifiers() & Qt::ControlModifier) && !actions_.Busy()) {
            // The panel's keys first; then the whole list, and its last row in the column the grid was in.
            if (QVScreen::eventFilter(watched, event))
                return true;
            const int column = std::max(grid_->currentIndex().column(), 0);
            ReadAll();
            if (model_->rowCount() > 0)
                grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, column));
            return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace qv::screens
