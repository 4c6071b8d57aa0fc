#pragma once
// PAGREGAREGCANASTA_MOD: the pass of a basic-basket ZAVOD (found by branch,
// unit, year and definitive folio, document type 4 or 12) to the fixed
// basic-basket contract: the basic-basket concept (type 15, "CANASTA BASICA")
// of each budget item of the year that lacks one, the maize document of the
// ZAVOD's branch and unit, and one paid line per movement with its amount and
// VAT. One unit of work: all of it or nothing. Shows "No Existen Zavod" when
// there is no such ZAVOD. Returns the lines written (0: nothing to pass),
// AlreadyPassed (MaizeZavod.h) when the contract holds the ZAVOD's lines
// already, or -1 when a write failed and nothing was kept (`refusal`, when
// given, says why: qv::data::RefusalCause).

#include "runtime/core/Date.h"

#include <QString>

namespace PAGREGAREGCANASTA_MOD {

// `unused` is carried for the callers and not read.
[[nodiscard]] int Execute(short branch, short unit, short year, int zavod, int folio, const qv::Date& reception,
            const QString& contract, int supplier, short unused, const qv::Date& payment, QString* refusal = nullptr);

} // namespace PAGREGAREGCANASTA_MOD
