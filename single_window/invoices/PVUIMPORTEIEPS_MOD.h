#pragma once
// The IEPS total of a supplier document: the sum of its IEPS line amounts
// (lines without their IEPS header count for nothing). Execute stores it in
// FIepsTotal and adds it to the stored FimpoTot (which holds the total
// without IEPS), committing with the caller's work when there is one.

#include "single_window/invoices/InvoiceKey.h"

#include "runtime/core/Currency.h"

namespace PVUIMPORTEIEPS_MOD {

// The sum of the document's IEPS lines, read on the open work: 0 with it,
// else the status of the read that failed (the sum then 0).
[[nodiscard]] int Sum(const single_window::InvoiceKey& key, qv::Currency& sum);
// 0 when stored (a document that does not exist changes nothing); else the
// status of the statement or the commit that failed, nothing stored.
[[nodiscard]] int Execute(const single_window::InvoiceKey& key);

} // namespace PVUIMPORTEIEPS_MOD
