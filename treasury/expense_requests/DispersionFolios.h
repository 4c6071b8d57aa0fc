#pragma once
// The numbers of the branches' requests for funds. A request's folio and its
// unique folio are drawn from one series, the highest of both given so far
// plus one; both go through the runtime's allocator, which holds the series
// from the reading of the highest number until the caller's commit, so no
// two requests ever get the same number.

#include "runtime/core/Currency.h"

#include <functional>

namespace treasury {

// A new request's folio: the highest given plus one, handed to write (the
// insert of the request, in the caller's transaction). Status 0 with *folio
// set; otherwise the allocator's refusal (103: the series stays busy) or the
// write's status. The caller commits or rolls back.
int NewRequestFolio(const std::function<int(int folio)>& write, int* folio);

} // namespace treasury

namespace PBUSCAFOLDIS_MOD {
// The total of the lines of a request found by its folio: of the last of its
// headers (by payment-request date) that has lines; a folio without headers
// or lines leaves the total as the caller passed it.
void Execute(short branch, short unit, int folio, short year, qv::Currency& total);
} // namespace PBUSCAFOLDIS_MOD

namespace PFOLIOUNICODISP_MOD {
// Gives every header of the request (branch, unit, folio, year) that has no
// unique folio yet the next one, and copies it onto their lines; a header
// that has one keeps it and its lines are not touched. Runs inside the
// request's committing unit of work and ends with the program's commit, which
// that unit decides. Status 0, or the allocator's or a write's refusal (then
// nothing of it stays once the unit rolls back).
int Execute(short branch, short unit, int folio, short year);
} // namespace PFOLIOUNICODISP_MOD
