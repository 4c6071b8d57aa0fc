#pragma once
// The unique folio of a branch's request for funds.

namespace PFOLIOUNICODISP_MOD {
// Gives every header of the request (branch, unit, folio, year) that has no
// unique folio yet the next one, and copies it onto their lines; a header
// that has one keeps it and its lines are not touched. Runs inside the
// request's committing unit of work and ends with the program's commit, which
// that unit decides. Status 0, or the allocator's or a write's refusal (then
// nothing of it stays once the unit rolls back).
[[nodiscard]] int Execute(short branch, short unit, int folio, short year);
} // namespace PFOLIOUNICODISP_MOD
