#pragma once
// Records the collection of one own document: its collection columns in
// ZEP.FACT and its row in the queue of collected documents ZEP.BKTEMFACT (the
// bank and treasury side reads it), in one unit of work committed here. A
// document that already carries a collection date, or that was paid by
// netting it in a contra-recibo, is left as it is (AlreadyCollected); one
// another program is writing, once the clerk gives up waiting for it (or
// the wait runs out), too (Busy).

#include "revenue/collections/Collections.h"

namespace PPRCCOBRAFACTURA_MOD {

enum class Result { Applied, AlreadyCollected, NotFound, Busy, Failed };

// documentDate and total go to the queue row as the panel lists them. Failed:
// the database refused a read, a write or the commit; why in `cause`, in the
// clerk's words.
[[nodiscard]] Result Execute(const revenue::collections::OwnKey& key, const revenue::collections::CollectionData& data,
               const qv::Date& documentDate, const qv::Currency& total, QString* cause = nullptr);

// What a collection's statement or commit that did not do its part comes
// to (its unit of work undoes the collection): Busy when another program
// holds the document, otherwise Failed with the database's refusal in
// `cause`, read at once.
Result Stopped(int status, QString* cause);

} // namespace PPRCCOBRAFACTURA_MOD
