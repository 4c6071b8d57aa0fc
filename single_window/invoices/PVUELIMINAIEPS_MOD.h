#pragma once
// Deletes the IEPS lines and the IEPS header of a supplier document, for a
// caller that deletes the document in the same step (the supplier invoice
// transaction: its delete and the lines' go together, or neither).

#include "single_window/invoices/InvoiceKey.h"

namespace PVUELIMINAIEPS_MOD {

// 0 when deleted (nothing to delete included); the failing status otherwise.
[[nodiscard]] int Delete(const single_window::InvoiceKey& key);

} // namespace PVUELIMINAIEPS_MOD
