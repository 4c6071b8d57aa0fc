/*
 * Gives the derived panels their common fields and one order for each step: takeFields runs first,
 * so the body works on current values. A refresh reloads unconditionally, while confirm and Enter
 * go through enterExec, which reloads only if reloadRequested_ is set. Within this class only
 * qv_Init_all writes that flag.
 */
#include "revenue/mov151/SelectionPanel.h"

#include "revenue/lookups/WSELEUNIOPE.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QKeyEvent>
#include <QModelIndex>
#include <QTableView>

#include <utility>

namespace revenue::mov151 {

using qv::screens::FormFieldDecl;
using qv::screens::FormFieldKind;

QList<FormFieldDecl> SelectionFields(const QList<FormFieldDecl>& between, const QList<FormFieldDecl>& after)
{
    QList<FormFieldDecl> out{
        {.name = kBranchField, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Display, .chars = 4},
        {.name = kBranchNameField, .kind = FormFieldKind::Display, .chars = 30, .newRow = false},
        {.name = kUnitField, .caption = QStringLiteral("Unidad :"), .kind = FormFieldKind::Display, .chars = 4,
         .newRow = false},
        {.name = kUnitNameField, .kind = FormFieldKind::Display, .chars = 30, .newRow = false}};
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

void PickUnits(short branch, QString& unitsText, QList<QPair<short, short>>& pairs)
{
    // Emptied before the list opens, so a shorter choice leaves no earlier pair behind. Pair 0 is
    // not touched, and the list of pairs never grows.
    for (int i = 1; i <= 35 && i < pairs.size(); ++i)
        pairs[i] = {0, 0};
    WSELEUNIOPE list;
    list.QVObjDsp(branch, unitsText);
    const QString t = unitsText.trimmed();
    // Four characters make a pair: "0105" gives 1/5 in pairs[1] and the loop stops, as an
    // incomplete group is not read.
    for (int k = 1; k <= 35 && k < pairs.size() && t.size() > 4 * k - 1; ++k)
        pairs[k] = {short(t.mid(4 * k - 4, 2).toInt()), short(t.mid(4 * k - 2, 2).toInt())};
}

namespace {

// These settings replace whatever the derived panel declared for them.
qv::screens::DeclaredPanelDecl WithReload(qv::screens::DeclaredPanelDecl decl)
{
    decl.refreshAction = QStringLiteral("reload");
    // The grid keeps the view's usual editing keys (only the tick is editable).
    decl.typing = true;
    // Only "Cerrar" closes the panel.
    decl.escapeCloses = false;
    // A menu entry runs while its button is enabled; any other id is a standard command.
    decl.menuFollowsButtons = true;
    decl.menuPassesOthers = true;
    return decl;
}

} // namespace

SelectionPanel::SelectionPanel(const qv::screens::FormDecl& form, qv::screens::DeclaredPanelDecl decl)
    : DeclaredPanel(form, WithReload(std::move(decl)))
{
    SetHooks({.refresh =
                  [this] {
                      takeFields();
                      Reload();
                  },
              .confirm =
                  [this] {
                      takeFields();
                      enterExec();
                  },
              .stale = [this] { return reloadRequested_; }});
}

bool SelectionPanel::keepsEnter(const QKeyEvent*) const { return false; }

void SelectionPanel::OnTaken(const QString& action, std::function<void()> body)
{
    // The body is moved into the stored hook because it runs later, after this call has returned.
    On(action, [this, body = std::move(body)] {
        takeFields();
        body();
    });
}

void SelectionPanel::step(const std::function<void()>& body)
{
    Guard([&] {
        takeFields();
        body();
    });
}

void SelectionPanel::enterExec()
{
    // The flag is not cleared here; a Reload that leaves it set would run again at the next Enter.
    if (reloadRequested_)
        Reload();
}

void SelectionPanel::Redrawn()
{
    // Taken before the grid is shown again and put back afterwards; with no current cell, none is
    // set.
    const QModelIndex current = Grid()->currentIndex();
    Shown();
    if (current.isValid())
        Grid()->setCurrentIndex(current);
}

void SelectionPanel::ShownFromTheTop()
{
    Shown();
    // Without a tick column the first column is used, and an empty grid gets no current cell.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, TickColumn() < 0 ? 0 : TickColumn()));
}

void SelectionPanel::qv_Init_all()
{
    // Cleared before the base initialisation, so a request raised during it would be kept.
    reloadRequested_ = false;
    DeclaredPanel::qv_Init_all();
}

bool SelectionPanel::QVKeyDown(QKeyEvent* e)
{
    // Both Enter keys count. The focus moves on before the fields are taken, and the key goes no
    // further; one that keepsEnter claims goes to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !keepsEnter(e)) {
        QV_AXFUN::NextField();
        step([this] { enterExec(); });
        return true;
    }
    return DeclaredPanel::QVKeyDown(e);
}

} // namespace revenue::mov151
