#pragma once
// Due dates and contra-recibo numbers of a supplier's marked lines, and the
// one way the payables programs take a number from a ZEP.FOLIOS series.

#include "runtime/core/Date.h"

#include <QString>

#include <cstdint>

namespace PUPDATE_MOD {

// Dates and numbers the marked pending lines of the supplier and group
// (100: rubro 10 to 130, else one rubro); condition 1 "Recepción Mercancía",
// 2 "Presentación Factura". Lines ordered up to 2008-09-30 and later ones
// take one number each. The run holds its lines and writes them with their
// numbers as one unit of work, and tells the numbers once committed; a base
// date outside the weekly calendar stops it before anything is written.
// Nothing is changed in the arguments.
void Execute(short& branch, short& unit, short& condition, short& days, qv::Date& presented, short& group,
             short& provcls, std::int32_t& provnum);

// The next number of the series (branch, unit, folio1, folio2), its counter
// committed; 0 when none could be taken (told to the user). Inside a caller's
// unit of work the number is taken in it and committed with it.
[[nodiscard]] std::int32_t AllocateFolio(short branch, short unit, short folio1, std::int32_t folio2, const QString& description);

} // namespace PUPDATE_MOD
