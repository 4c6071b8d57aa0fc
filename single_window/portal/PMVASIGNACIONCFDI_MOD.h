#pragma once
// Numbers the portal documents a clerk just captured for a supplier: every
// selected ("S"), pending ("C") document without contra-recibo of the
// branch, unit and year gets the unit's next contra-recibo number (the same
// counter as the documents typed by hand, ZEP.FOLIOS row branch, unit, 3, 3,
// through the runtime's allocator), the presentation date and the term.
// After the commit the CFDI portal is told each document's contra-recibo
// (one Poliza per UUID, FECHA as dd/mm/yyyy); when the portal cannot be
// told, the numbers stay and the clerk is shown which UUIDs it missed.
// With nothing to number no number is taken.

#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>

namespace PMVASIGNACIONCFDI_MOD {

// The portal report of the documents numbered (UUIDs in order) on a day.
QString Report(const QStringList& uuids, int number, const QDate& day);

// The number given, 0 when none was.
[[nodiscard]] int Execute(short branch, short unit, const QString& rfc, short year, const qv::Date& presented, short days);

} // namespace PMVASIGNACIONCFDI_MOD
