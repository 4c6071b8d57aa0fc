#pragma once
// "Relación de Movimientos 151 Pendientes de Facturar": the lines of the
// marked remissions, one HTML table per remission line, written by the report
// engine's character-grid file mode (document format 2) under the given
// ".XLS" name, so that the desktop opens it with the spreadsheet program. A
// remission that no longer meets the period or the unit filter (the panel's
// first pair and the first 35 pairs of the units text) is left out. Reads only.
// False when the output could not be opened (nothing written).

#include "revenue/mov151/Mov151Draft.h"
#include "runtime/core/Date.h"

#include <QList>

namespace RCONSULTAEXCELMOV151_MOD {
bool Execute(const QString& fileName, short branch, short unit, const qv::Date& from, const qv::Date& to,
             short toChannel, short firstBranch, short firstUnit, const QString& unitsText,
             const QList<revenue::mov151::Remission>& items);
}
