#include "runtime/screens/DeclaredPanel.h"

#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelTicks.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace qv::screens {

DeclaredPanel::DeclaredPanel(const FormDecl& form, DeclaredPanelDecl decl, QWidget* parent)
    : QVScreen(form.object, parent), decl_(std::move(decl)), actions_(this, form),
      store_(PanelGridModel::StoreFields(decl_.columns))
{
    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);
    const auto isSide = [this](const FormButtonDecl& b) { return decl_.side.contains(b.name); };
    if (decl_.grid.isEmpty()) {
        auto* row = new QHBoxLayout;
        actions_.AddButtons(row, [&](const FormButtonDecl& b) { return !isSide(b); });
        row->addStretch(1);
        outer->addLayout(row);
    } else {
        model_ = new PanelGridModel(decl_.columns, store_, this);
        tickColumn_ = decl_.tick.column.isEmpty() ? -1 : model_->columnOf(decl_.tick.column);
        totalColumn_ = decl_.tick.total.isEmpty() ? -1 : model_->columnOf(decl_.tick.total);
        grid_ = SetUpPanelView(new QTableView(this), decl_.grid, model_, store_, &sorter_,
                               {.typing = decl_.typing, .sorts = [this](int) { return !actions_.Busy(); }});
        grid_->installEventFilter(this);
        connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
            if (ix.column() != tickColumn_ && hooks_.confirm)
                actions_.Guard(hooks_.confirm);
        });
        // Every tick changes the totals at once.
        connect(model_, &QAbstractItemModel::dataChanged, this, [this] { ShowTotals(); });

        auto* body = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        left->addWidget(grid_, 1);
        if (form_->BelowPanel())
            left->addWidget(form_->BelowPanel());
        auto* bottom = new QHBoxLayout;
        actions_.AddButtons(bottom, [&](const FormButtonDecl& b) { return !isSide(b); });
        bottom->addStretch(1);
        left->addLayout(bottom);
        auto* right = new QVBoxLayout;
        actions_.AddButtons(right, isSide);
        right->addStretch(1);
        body->addLayout(left, 1);
        body->addLayout(right);
        outer->addLayout(body, 1);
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

DeclaredPanel::~DeclaredPanel() = default;

void DeclaredPanel::markAll(bool on)
{
    if (!model_ || tickColumn_ < 0)
        return;
    TickAll(*model_, tickColumn_, on);
    ShowTotals();
}

void DeclaredPanel::Shown()
{
    if (model_)
        model_->rebind();
    ShowTotals();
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
    store_.clear();
    if (model_)
        model_->rebind();
}

void DeclaredPanel::QVStart() { form_->Start(); }

void DeclaredPanel::QVMoveMnu(int n)
{
    if (n == 4 && hooks_.refresh)
        actions_.Guard(hooks_.refresh);
    else if (n == 7 && hooks_.confirm)
        actions_.Guard(hooks_.confirm);
}

bool DeclaredPanel::QVKeyDown(QKeyEvent* e)
{
    // Esc closes the panel, as its closing button does (not while an action runs).
    if (e->key() == Qt::Key_Escape) {
        if (!actions_.Busy())
            Unload();
        return true;
    }
    if (e->key() == Qt::Key_F5 && hooks_.refresh) {
        actions_.Guard(hooks_.refresh);
        return true;
    }
    return false;
}

bool DeclaredPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (grid_ && watched == grid_ && event->type() == QEvent::FocusIn && hooks_.stale && hooks_.refresh &&
        !actions_.Busy() && hooks_.stale())
        actions_.Guard(hooks_.refresh);
    return QVScreen::eventFilter(watched, event);
}

} // namespace qv::screens
