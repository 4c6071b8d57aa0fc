#pragma once
// The numbers of the branches' requests for funds. A request's folio and its
// unique folio are drawn from one series, the highest of both given so far
// plus one; both go through the runtime's allocator, which holds the series
// from the reading of the highest number until the caller's commit, so no
// two requests ever get the same number.

#include "runtime/core/Date.h"
#include "runtime/data/NumberAllocator.h"

#include <QList>
#include <QString>
#include <functional>

namespace treasury {

// The series of both numbers, for the allocator, by the object that draws.
qv::data::NumberSeries DispersionFolioSeries(const QString& object);

// A new request's folio: the highest given plus one, handed to write (the
// insert of the request, in the caller's transaction). Status 0 with *folio
// set; otherwise the allocator's refusal (103: the series stays busy) or the
// write's status. The caller commits or rolls back.
[[nodiscard]] int NewRequestFolio(const std::function<int(int folio)>& write, int* folio);

// The headers of a request folio (one per payment-request date), in date
// order, with their unique folios (0: none yet). `status`, when given,
// receives the read's: 0, or the status of a read that failed (and the list
// may then lack headers).
struct RequestHeader {
    qv::Date date;
    int unique = 0;
};
QList<RequestHeader> RequestHeaders(const QString& cursorName, const QString& object, short branch, short unit,
                                    int folio, short year, int* status = nullptr);

} // namespace treasury
