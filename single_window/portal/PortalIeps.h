#pragma once
// The IEPS lines of a supplier document taken from its CFDI: one line
// recorded (or replaced) by its number with the header's count set to it,
// and the sum of the document's IEPS amounts. Lines recorded inside a
// caller's unit of work go in with it. A line's writes wait for a row or a
// database another program holds, as the document's own do.

#include "single_window/invoices/InvoiceKey.h"

#include "runtime/core/Currency.h"

namespace PGUARDA_IEPS_MOD {

// 0 when the line and its header were written; otherwise the status of the
// statement that failed (103: another program holds the row or the
// database, or the clerk gave up waiting for it), and nothing of the line
// stays.
[[nodiscard]] int Execute(const single_window::InvoiceKey& key, const qv::Currency& rate, const qv::Currency& amount,
                            short line);

} // namespace PGUARDA_IEPS_MOD

namespace PIEPSTOTAL_MOD {

// 0 with the sum (0 without lines); otherwise the status of the read, the
// total left at 0.
[[nodiscard]] int Execute(const single_window::InvoiceKey& key, qv::Currency& total);

} // namespace PIEPSTOTAL_MOD
