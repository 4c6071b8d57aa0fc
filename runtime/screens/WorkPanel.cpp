/*
 * Extends a list screen with a tick column, an optional header form and extra rows of buttons. The
 * constructor swaps the list's model for one that shows the tick column as check boxes, then
 * places the added rows around the grid. The ticks live in the row store, which the model, the
 * marking methods and the sums share. A signal from the model makes showTotal write the new sum
 * into the form. Panel buttons go through run(), which looks up its hook at the click, so hooks
 * can be registered after construction.
 */
#include "runtime/screens/WorkPanel.h"

#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/ui/SidewaysScroll.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

namespace qv::screens {

namespace {

// The list's grid with its tick column: stored 1 shows ticked, anything else
// not; the user's tick writes 1 or 0.
class TickModel : public ListGridModel {
public:
    TickModel(const ListDecl& decl, GridStore& store, PagedGridLoader& loader, int column, QObject* parent)
        : ListGridModel(decl, store, loader, parent), store_(store), column_(column)
    {
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.isValid() && index.column() == column_) {
            if (role == Qt::CheckStateRole)
                return store_.value(store_.bookmarkAt(index.row()), column_).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
            // The base model is not asked for the other roles here, so the stored 1 or 0 does not
            // appear as text beside the box.
            return {};
        }
        return ListGridModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = ListGridModel::flags(index);
        if (index.isValid() && index.column() == column_)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.column() != column_ || role != Qt::CheckStateRole)
            return false;
        // Qt::Checked is 2 and Qt::Unchecked is 0: ticking a box arrives as 2 and is stored as 1,
        // while the partial state, 1, is refused below.
        const int state = value.toInt();
        if (state != Qt::Checked && state != Qt::Unchecked)
            return false;   // an unexpected value keeps the row's tick
        store_.setValue(store_.bookmarkAt(index.row()), column_, state == Qt::Checked ? 1 : 0);
        // This signal also brings the total up to date, through the connection made in the panel's
        // constructor.
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

private:
    GridStore& store_;
    int column_;
};

} // namespace

WorkPanel::WorkPanel(const ListDecl& list, WorkPanelDecl decl, QWidget* parent)
    : ListScreen(list, parent), panel_(std::move(decl))
{
    auto* outer = qobject_cast<QBoxLayout*>(layout());
    if (!panel_.tick.field.isEmpty())
        for (int i = 0; i < list.columns.size(); ++i)
            if (list.columns[i].field == panel_.tick.field)
                tick_ = i;
    if (tick_ >= 0) {
        auto* tick = new TickModel(decl_, store_, loader_, tick_, this);
        view_->setModel(tick);
        // Deleted only once the view has the new model. model_ must then point to the new one,
        // because the connections below and the marking methods use it.
        delete model_;
        model_ = tick;
        qv::FitColumnsToContents(view_);   // the columns follow the rows of the model shown
    }
    if (panel_.panel) {
        form_ = new DeclaredForm(*panel_.panel, this);
        outer->insertWidget(0, qv::ScrollSideways(form_->Panel()));
    }
    // The total of the ticked rows follows every change of a tick and every
    // load (a reload starts with no row ticked).
    if (tick_ >= 0 && !panel_.tick.total.isEmpty())
        for (int i = 0; i < list.columns.size(); ++i)
            if (list.columns[i].field == panel_.tick.total)
                total_ = i;
    // total_ is set only when tick_ is, so a valid total_ is enough for TickedTotal to read both
    // columns.
    if (total_ >= 0) {
        connect(model_, &QAbstractItemModel::dataChanged, this, [this] { showTotal(); });
        connect(model_, &QAbstractItemModel::modelReset, this, [this] { showTotal(); });
    }
    // Under the grid, above the list's own buttons.
    const auto under = [&](QLayout* row) { outer->insertLayout(outer->count() - 1, row); };
    // Each row added from here on goes just above the layout's last item, so they stand in the
    // order they are inserted: mark buttons, fields below the grid, panel buttons.
    if (!panel_.tick.buttons.isEmpty()) {
        auto* ticks = new QHBoxLayout;
        for (const TickButtonDecl& b : panel_.tick.buttons)
            AddButton(this, ticks, buttons_, b.name, b.caption, [this, value = b.value] {
                if (running_ || isInSubCall())
                    return;
                HandlerScope scope(this);
                MarkAll(value);
            });
        ticks->addStretch(1);
        under(ticks);
    }
    if (form_ && form_->BelowPanel())
        outer->insertWidget(outer->count() - 1, form_->BelowPanel());
    if (panel_.panel && !panel_.panel->buttons.isEmpty()) {
        auto* own = new QHBoxLayout;
        for (const FormButtonDecl& b : panel_.panel->buttons)
            AddButton(this, own, buttons_, b.name, b.text, [this, b] { run(b); });
        own->addStretch(1);
        under(own);
    }
}

WorkPanel::~WorkPanel() = default;

// A second hook under the same name replaces the first.
void WorkPanel::OnAction(const QString& name, std::function<void()> hook) { actions_.insert(name, std::move(hook)); }

// A declared action counts as missing when no hook was given or when the hook given is empty,
// since both yield an empty function.
QStringList WorkPanel::MissingActions() const
{
    QStringList out;
    if (panel_.panel)
        for (const QString& a : panel_.panel->actions)
            if (!actions_.value(a))
                out << a;
    return out;
}

// A button that names no variants shows in all of them. The variant is kept so that QVStart can
// apply it again.
void WorkPanel::SetVariant(const QString& variant)
{
    variant_ = variant;
    if (panel_.panel)
        for (const FormButtonDecl& b : panel_.panel->buttons)
            if (QPushButton* p = buttons_.value(b.name))
                p->setVisible(b.variants.isEmpty() || b.variants.contains(variant));
}

void WorkPanel::run(const FormButtonDecl& b)
{
    // One action at a time, none while a screen it called is open.
    if (running_ || isInSubCall())
        return;
    HandlerScope scope(this);
    // A closing button returns before running_ is set, and neither its check nor its action is
    // run.
    if (b.closes) {
        Unload();
        return;
    }
    running_ = true;
    if (form_)
        form_->SetBusy(true);
    Trapped([&] {
        // A failed check leaves only this lambda, so the form's busy state and running_ are still
        // reset below.
        if (form_ && b.checksFirst && !form_->Check())
            return;
        if (const auto hook = actions_.value(b.action))
            hook();
    });
    if (form_)
        form_->SetBusy(false);
    running_ = false;
}

void WorkPanel::QVStart()
{
    if (form_)
        form_->Start();
    SetVariant(variant_);
    ListScreen::QVStart();
}

void WorkPanel::QVRelease()
{
    if (form_)
        form_->Release();
    ListScreen::QVRelease();
}

// Writes to the store directly rather than through setData, whose signal would sum the whole list
// again for each row: 1,000 rows would mean 1,000 sums.
void WorkPanel::MarkAll(int value)
{
    if (tick_ < 0)
        return;
    readCurrentRow();
    const int firstVisible = view_->rowAt(0);
    // Every row of the list, also those not read yet.
    if (!loader_.AllLoaded())
        loader_.Load(3, PagedGridLoader::AllRows);
    for (int i = 0; i < store_.rowCount(); ++i)
        store_.setValue(store_.bookmarkAt(i), tick_, value);
    // Only the row and column numbers are used after rebind(), as a plain QModelIndex should not
    // be kept across a change of the model.
    const QModelIndex current = view_->currentIndex();
    model_->rebind();
    if (current.isValid())
        view_->setCurrentIndex(model_->index(current.row(), current.column()));
    if (firstVisible >= 0)
        view_->scrollTo(model_->index(firstVisible, 0), QAbstractItemView::PositionAtTop);
}

// Adds ticks and clears none, so calls with different predicates accumulate.
void WorkPanel::TickWhere(const std::function<bool(const GridStore&, Bookmark)>& predicate)
{
    if (tick_ < 0)
        return;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (predicate(store_, bm))
            store_.setValue(bm, tick_, 1);
    }
    // One signal spans the whole tick column, so the total is summed once. An empty grid has no
    // last row to name.
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, tick_), model_->index(model_->rowCount() - 1, tick_));
}

int WorkPanel::TickedCount() const
{
    int n = 0;
    for (int i = 0; tick_ >= 0 && i < store_.rowCount(); ++i)
        if (store_.value(store_.bookmarkAt(i), tick_).toInt() == 1)
            ++n;
    return n;
}

// Adds the raw integers of the total column as Currency, without passing through floating point.
// With no total column the sum stays at its initial value.
qv::Currency WorkPanel::TickedTotal() const
{
    qv::Currency sum;
    for (int i = 0; total_ >= 0 && i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, tick_).toInt() == 1)
            sum = sum + qv::Currency::fromRaw(store_.value(bm, total_).toLongLong());
    }
    return sum;
}

void WorkPanel::showTotal()
{
    if (form_ && !panel_.tick.totalField.isEmpty())
        form_->SetAmount(panel_.tick.totalField, TickedTotal());
}

// Asks the model rather than the store, so the answer matches the box shown in the grid.
bool WorkPanel::Ticked(int row) const
{
    return tick_ >= 0 && model_->data(model_->index(row, tick_), Qt::CheckStateRole).toInt() == Qt::Checked;
}

} // namespace qv::screens
