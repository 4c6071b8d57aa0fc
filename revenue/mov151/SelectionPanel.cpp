#include "revenue/mov151/SelectionPanel.h"

#include "revenue/lookups/WSELEUNIOPE.h"
#include "runtime/screens/FormActions.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QVScreen.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableView>

namespace revenue::mov151 {

using qv::screens::FormFieldDecl;
using qv::screens::FormFieldKind;

QList<FormFieldDecl> SelectionFields(const QList<FormFieldDecl>& between, const QList<FormFieldDecl>& after)
{
    QList<FormFieldDecl> out{
        {.name = kBranchField, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Display, .chars = 4},
        {.name = kBranchNameField, .kind = FormFieldKind::Display, .chars = 40, .newRow = false},
        {.name = kUnitField, .caption = QStringLiteral("Unidad :"), .kind = FormFieldKind::Display, .chars = 4,
         .newRow = false},
        {.name = kUnitNameField, .kind = FormFieldKind::Display, .chars = 40, .newRow = false}};
    out << between;
    // An impossible date is told and stays in its box to be corrected.
    out << FormFieldDecl{.name = kFromField, .caption = QStringLiteral("Periodo del  :"), .kind = FormFieldKind::Date,
                         .emptyInvalidDate = false}
        << FormFieldDecl{.name = kToField, .caption = QStringLiteral("al"), .kind = FormFieldKind::Date,
                         .emptyInvalidDate = false};
    out << after;
    return out;
}

qv::screens::FormRangeDecl PeriodRange() { return {.from = kFromField, .to = kToField}; }

QTableView* AddSelectionGrid(qv::QVScreen* screen, qv::screens::FormActions& actions, QBoxLayout* into,
                             const QString& name, qv::screens::PanelGridModel* model, qv::screens::GridStore& store,
                             qv::screens::QVSUBOR& sorter, std::function<void()> enter)
{
    auto* grid = new QTableView(screen);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->installEventFilter(screen);
    model->setUpView(grid);
    into->addWidget(grid, 1);
    sorter.SubControl(model->columnCount());
    sorter.SubTName(store.name());
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, screen,
                     [&actions, &sorter, &store, model](int c) {
                         if (actions.Busy())
                             return;
                         sorter.Reorder(store, c);
                         model->rebind();
                     });
    QObject::connect(grid, &QTableView::doubleClicked, screen, [&actions, enter](const QModelIndex& ix) {
        if (ix.column() != 0)
            actions.Guard(enter);
    });
    return grid;
}

void PickUnits(short branch, QString& unitsText, QList<QPair<short, short>>& pairs)
{
    for (int i = 1; i <= 35 && i < pairs.size(); ++i)
        pairs[i] = {0, 0};
    WSELEUNIOPE list;
    list.QVObjDsp(branch, unitsText);
    const QString t = unitsText.trimmed();
    for (int k = 1; k <= 35 && k < pairs.size() && t.size() > 4 * k - 1; ++k)
        pairs[k] = {short(t.mid(4 * k - 4, 2).toInt()), short(t.mid(4 * k - 2, 2).toInt())};
}

} // namespace revenue::mov151
