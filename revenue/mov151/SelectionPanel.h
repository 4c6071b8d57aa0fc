#pragma once
// What the selection panels of this system's movement-151 work share (the
// remissions to invoice, WCONSULTA151; the issued invoices for a ZAVOD
// voucher, WSELECCIONCEGAP151): the fields they open with, the panel's
// branch and unit with their names and the period, and the grid of rows
// ticked in its first column under them.
//
//   .fields = SelectionFields({...the panel's own fields...}),
//   .ranges = {PeriodRange()},
//   ...
//   grid_ = AddSelectionGrid(this, actions_, outer, u"ctrS30gs"_s, model_, store_, sorter_,
//                            [this] { enterExec(); });

#include "runtime/screens/FormDecl.h"
#include "runtime/screens/GridStore.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QBoxLayout;
class QTableView;

namespace qv {
class QVScreen;
}
namespace qv::screens {
class FormActions;
class PanelGridModel;
} // namespace qv::screens

namespace revenue::mov151 {

inline const QString kBranchField = QStringLiteral("Suc");
inline const QString kBranchNameField = QStringLiteral("Sucnombre");
inline const QString kUnitField = QStringLiteral("Uni");
inline const QString kUnitNameField = QStringLiteral("Uninombre");
inline const QString kFromField = QStringLiteral("Fechainicial");
inline const QString kToField = QStringLiteral("Fechafinal");

// "Sucursal :" and "Unidad :" with their names on one row (shown, never
// typed), then the panel's own fields (`between`, in tab order), then the
// period "Periodo del  :" / "al", then the panel's fields after it.
QList<qv::screens::FormFieldDecl> SelectionFields(const QList<qv::screens::FormFieldDecl>& between,
                                                  const QList<qv::screens::FormFieldDecl>& after);
// The period's "al" beside its "del"; no order check.
qv::screens::FormRangeDecl PeriodRange();

// The grid of rows to tick, under the panel's fields: whole rows selected, a
// click on a column's title sorts by it (not while an action runs), a double
// click outside the tick column runs `enter` as an action step. The screen
// watches the grid's focus (its event filter is installed on it).
QTableView* AddSelectionGrid(qv::QVScreen* screen, qv::screens::FormActions& actions, QBoxLayout* into,
                             const QString& name, qv::screens::PanelGridModel* model, qv::screens::GridStore& store,
                             qv::screens::QVSUBOR& sorter, std::function<void()> enter);

// "Selecciona U.O.": the units picked in the list of the branch's units go
// to pairs 1..35 (those not picked are emptied); the text is kept for the
// next time the list opens.
void PickUnits(short branch, QString& unitsText, QList<QPair<short, short>>& pairs);

} // namespace revenue::mov151
