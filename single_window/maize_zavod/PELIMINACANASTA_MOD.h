#pragma once
// PELIMINACANASTA_MOD: undoes the pass of a basic-basket ZAVOD (by branch,
// unit, year and definitive folio, document type 4 or 12, as the pass finds
// it): deletes the lines of the fixed basic-basket contract, of the ZAVOD's
// branch, unit and supplier, that carry this ZAVOD's number. The maize
// document and the concepts stay. One unit of work. Returns the lines
// deleted, or -1 when the delete failed and nothing was deleted (`refusal`,
// when given, says why: qv::data::RefusalCause).

#include "runtime/core/Date.h"

#include <QString>

namespace PELIMINACANASTA_MOD {

// The date is not read; the contract is always the basic-basket one.
[[nodiscard]] int Execute(short branch, short unit, short year, int zavod, const qv::Date& unused, const QString& contract,
            int supplier, QString* refusal = nullptr);

} // namespace PELIMINACANASTA_MOD
