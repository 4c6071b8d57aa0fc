#pragma once
// The grid of request lines (ZEP.DISPERSION1 under their header
// ZEP.DISPERSION) that a branch's panel of its requests and head office's
// sending panel both show: the column of each of its fields, and the ticked
// lines that a print takes, which must be of one period.
//
//   QList<PanelColumn> columns = request_grid::Columns({u"SucCve"_s, u"UopCve"_s, ...});
//   const QList<Bookmark> lines = request_grid::TickedOfOnePeriod(*Model(), ColSeleccionado, Store(), ColPeriodo);
//   if (lines.isEmpty())
//       return;   // told why

#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace treasury::request_grid {

// The column of a field: "SucCve" ("Suc."), "UopCve", "periodo", "foldis"
// (hidden), "foldis2", "seleccionado" (the tick), "fecdis", "fecha_solpago",
// "ppartida", "area_registro", "importetotal", "totper" (the request's
// whole total), "NomTpoProgram", "ayodis", "TpoProgram" (hidden) and
// "periodox"; a field not among them gives a column of that name only.
qv::screens::PanelColumn Column(const QString& field);
// The columns of these fields, in this order.
QList<qv::screens::PanelColumn> Columns(const QStringList& fields);

// Tells "Debe seleccionar al menos un Registro!".
void TellNoneTicked();

// The rows the grid shows ticked, in its order, when there is one at least
// and all are of the period in `periodColumn`; otherwise none, and the user
// is told why ("Debe seleccionar al menos un Registro!", "Los Folios no
// corresponden al mismo período!").
QList<qv::screens::Bookmark> TickedOfOnePeriod(const qv::screens::PanelGridModel& model, int tickColumn,
                                               const qv::screens::GridStore& store, int periodColumn);

} // namespace treasury::request_grid
