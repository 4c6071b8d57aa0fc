#pragma once
// Stores the selection mark of one supplier document ("S" marked, "N" not)
// and commits it at once. Blanks around the RFC are ignored; a document that
// does not exist changes nothing. The caller checks that the document is
// pending and has no contra-recibo yet.

#include "single_window/invoices/InvoiceKey.h"

namespace PVUSELECCION_MOD {

// 0 when stored; else the status of the statement or the commit that failed
// (103: another program holds the document), nothing stored.
[[nodiscard]] int Execute(const single_window::InvoiceKey& key, const QString& mark);

} // namespace PVUSELECCION_MOD
