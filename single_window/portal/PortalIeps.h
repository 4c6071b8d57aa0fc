#pragma once
// The IEPS lines of a supplier document taken from its CFDI: one line
// recorded (or replaced) by its number with the header's count set to it,
// and the sum of the document's IEPS amounts. Lines recorded inside a
// caller's unit of work go in with it.

#include "single_window/invoices/InvoiceKey.h"

#include "runtime/core/Currency.h"

namespace PGUARDA_IEPS_MOD {

void Execute(const single_window::InvoiceKey& key, const qv::Currency& rate, const qv::Currency& amount, short line);

} // namespace PGUARDA_IEPS_MOD

namespace PIEPSTOTAL_MOD {

void Execute(const single_window::InvoiceKey& key, qv::Currency& total);

} // namespace PIEPSTOTAL_MOD
