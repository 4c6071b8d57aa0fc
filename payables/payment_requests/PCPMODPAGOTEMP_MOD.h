#pragma once
// The change of a payment request's kind between cheque and deposit: the
// request row of ZEP.PROVTEM (branch, unit, supplier class and number) whose
// kind is 0 or 2 takes kind 0 with an empty payment form, or kind 2 with form
// "L". Any other chosen kind, or a row of kind 1 or 3, changes nothing. A
// change that cannot be written (another user holds the rows and the clerk
// gave up waiting for them, or the write failed) changes nothing, told.

#include <cstdint>

namespace PCPMODPAGOTEMP_MOD {
// true when a request row was changed.
[[nodiscard]] bool Execute(short branch, short unit, short provcls, std::int32_t provnum, short kind);
} // namespace PCPMODPAGOTEMP_MOD
