#pragma once
// Gives every marked ("S"), pending ("C") supplier document without a
// contra-recibo of a provider, branch, unit and year one new contra-recibo
// number, with the presentation date and the payment term in days, and
// tells the clerk the number. Numbers come from the branch and unit's
// counter (ZEP.FOLIOS row branch, unit, 3, 3) through the runtime's
// allocator: two programs numbering one unit at once get different
// numbers. With nothing to number the clerk is told so and this call's own
// work is undone (the counter neither created nor advanced); work of
// others around it is left alone.

#include "runtime/core/Date.h"

#include <QString>

namespace PMVASIGNACION_MOD {

// The number given, 0 when none was.
[[nodiscard]] int Execute(short branch, short unit, const QString& rfc, short year, const qv::Date& presented, short days);

} // namespace PMVASIGNACION_MOD
