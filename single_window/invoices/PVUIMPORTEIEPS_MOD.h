#pragma once
// The IEPS total of a supplier document: the sum of its IEPS line amounts
// (lines without their IEPS header count for nothing). The supplier invoice
// transaction stores it in FIepsTotal and adds it to FimpoTot with the
// document's own write.

#include "single_window/invoices/InvoiceKey.h"

#include "runtime/core/Currency.h"

namespace PVUIMPORTEIEPS_MOD {

// The sum of the document's IEPS lines, read on the open work: 0 with it,
// else the status of the read that failed (the sum then 0).
[[nodiscard]] int Sum(const single_window::InvoiceKey& key, qv::Currency& sum);

} // namespace PVUIMPORTEIEPS_MOD
