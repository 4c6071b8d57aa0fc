#pragma once
// The total of one issued document, for the check before it is stamped: the
// header read by the document's whole key, its lines through the one
// implementation of document totals (subtotal - discount + VAT + IEPS -
// withheld). Writes nothing.
//
//   qv::Currency total;
//   if (PBUSCADETALLEFACT_MOD::Execute(key, total) && total > qv::Currency()) ...

#include "revenue/documents/DocumentKey.h"
#include "runtime/core/Currency.h"

namespace PBUSCADETALLEFACT_MOD {

using revenue::documents::DocumentKey;

// The header as the stamp re-reads it just before sending.
struct Header {
    QString folioFiscal;   // trimmed
    QString cancelfac;     // trimmed; any non-blank value: cancelled
    qv::Currency discountPercent;
    short retban = 0;
    short factreten = 0;
};

// Reads the header; false when the document is not there.
[[nodiscard]] bool ReadHeader(const DocumentKey& key, Header& header);

// The document's total; false (total untouched) when the document is not there.
[[nodiscard]] bool Execute(const DocumentKey& key, qv::Currency& total);

} // namespace PBUSCADETALLEFACT_MOD
