#pragma once
// The confirmation of the resources an office sent to branches: for each of
// its sendings whose transfer was made (state 3 with a transfer date), the
// maize lines that sending sent (its supplier and folio, mark "E", its
// destination branch and unit, still in "C") are paid with the transfer's
// date, amount, bank and account. One unit of work, committed at the end; a
// second run finds nothing more to pay.

namespace PMAACTENVSUC_MOD {

// True when the work was committed.
bool Execute(short branch, short unit);

} // namespace PMAACTENVSUC_MOD
