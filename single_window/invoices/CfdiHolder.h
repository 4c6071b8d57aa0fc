#pragma once
// The one single-window supplier document (ZEP.FFACTURAS1) that holds a
// CFDI: the database keeps a UUID, blanks and letter case aside, on one
// document at most. The portal capture and the capture by hand both refuse a
// CFDI another document holds, naming it.

#include "single_window/invoices/InvoiceKey.h"

#include <QString>

#include <optional>

namespace single_window {

// The document holding the UUID (blanks and letter case aside); none for a
// blank UUID or one no document holds.
std::optional<InvoiceKey> CfdiHolder(const QString& uuid);

// Whether two keys name the same document (texts without trailing blanks).
[[nodiscard]] bool SameInvoice(const InvoiceKey& a, const InvoiceKey& b);

} // namespace single_window
