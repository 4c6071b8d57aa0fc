#pragma once
// What the selection panels of this system's movement-151 work share (the
// remissions to invoice, WCONSULTA151; the issued invoices for a ZAVOD
// voucher, WSELECCIONCEGAP151): the fields they open with, the panel's
// branch and unit with their names and the period, the grid of rows ticked
// in its first column under them, and the way they run what the user asks:
// - every action, the refresh and the confirm take the fields first (what is
//   being typed counts as typed);
// - a reload is asked for by a typed change of the period and carried out
//   by the next reload point: "Renovar", F5, the refresh command, Enter, a
//   double click on the grid, the confirm command, the grid taking the focus;
// - Enter moves to the next field and carries out a reload asked for; Esc
//   does nothing (only "Cerrar" closes);
// - the declared menu entries run their actions while the button of the
//   action is enabled; every other id is a standard command.
//
//   WPANEL::WPANEL() : SelectionPanel(Declaration(), {.grid = u"ctrS30gs"_s, .columns = Columns(),
//                                                     .tick = {.column = u"Seleccionado"_s}, .menu = {...}}) {
//       OnTaken(u"invoice"_s, [this] { Invoice(); });
//   }
//   .fields = SelectionFields({...the panel's own fields...}),
//   .ranges = {PeriodRange()},

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormDecl.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QKeyEvent;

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

// "Selecciona U.O.": the units picked in the list of the branch's units go
// to pairs 1..35 (those not picked are emptied); the text is kept for the
// next time the list opens.
void PickUnits(short branch, QString& unitsText, QList<QPair<short, short>>& pairs);

class SelectionPanel : public qv::screens::DeclaredPanel {
    Q_OBJECT
public:
    // The rows of the filters read again, a page at a time.
    virtual void Reload() = 0;

protected:
    // The list is read again by the declared action "reload".
    SelectionPanel(const qv::screens::FormDecl& form, qv::screens::DeclaredPanelDecl decl);

    // The panel's values taken from the fields.
    virtual void takeFields() = 0;
    // Enter that stays with the focused field (a line of a text of several).
    virtual bool keepsEnter(const QKeyEvent* e) const;

    // The hook of a declared action, the fields taken first.
    void OnTaken(const QString& action, std::function<void()> body);
    // Any other step of the panel, under the same rules.
    void step(const std::function<void()>& body);
    // A reload asked for is carried out.
    void enterExec();
    // The grid shown again from its rows, on the row it was on.
    void Redrawn();
    // The grid after a reload: shown, on its first row's tick.
    void ShownFromTheTop();

    void qv_Init_all() override;
    bool QVKeyDown(QKeyEvent* e) override;

    bool reloadRequested_ = false;
};

} // namespace revenue::mov151
