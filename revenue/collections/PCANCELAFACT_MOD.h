#pragma once
// Records that an own document and its counter document cancel each other
// (an invoice and its credit note, a credit note and its charge note): both
// get the mark "X", the cancellation reason 8 and the other's series and
// folio, in one unit of work. Nothing is written when the document is missing
// or already cancelled, or when the counter document of the right type does
// not exist in the document's branch and unit; nor when another program is
// writing either and the clerk gives up waiting for it (or the wait runs
// out): the one wait given up ends the cancellation.

#include "revenue/collections/Collections.h"

namespace PCANCELAFACT_MOD {

enum class Result {
    Cancelled, AlreadyCancelled, NotFound, NoCounterDocument,
    Busy,          // another program writes the document
    CounterBusy,   // another program writes the counter document
    Failed
};

// The folios typed are padded with zeros to eight digits. Failed: the
// database refused a read, a mark or the commit; why in `cause`, in the
// clerk's words.
[[nodiscard]] Result Execute(const revenue::collections::OwnKey& document, const QString& counterSeries,
                             const QString& counterFolio, QString* cause = nullptr);

// The eight-digit folio of a typed one ("1234" -> "00001234"); text that is not
// a number is kept trimmed.
QString PaddedFolio(const QString& typed);

// The type of the counter document: 3 (credit note) for an invoice, 4 (charge
// note) for a credit note, 0 for any other.
[[nodiscard]] short CounterType(short tipdoc);

// The message for a result ("La facura fue cancelada..." for Cancelled), a
// refusal with its cause.
QString Message(Result r, const QString& cause = {});

} // namespace PCANCELAFACT_MOD
