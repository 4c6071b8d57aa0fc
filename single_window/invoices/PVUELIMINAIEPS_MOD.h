#pragma once
// Deletes the IEPS lines and the IEPS header of a supplier document.
// Execute commits with the caller's work when there is one; Delete only
// deletes, for a caller that deletes the document in the same step.

#include "single_window/invoices/InvoiceKey.h"

namespace PVUELIMINAIEPS_MOD {

// 0 when deleted (nothing to delete included); the failing status otherwise.
[[nodiscard]] int Delete(const single_window::InvoiceKey& key);
// The same, committed unless the caller's unit of work is open: 0, or the
// status of the delete or the commit that failed (nothing deleted).
[[nodiscard]] int Execute(const single_window::InvoiceKey& key);

} // namespace PVUELIMINAIEPS_MOD
