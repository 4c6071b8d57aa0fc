#pragma once
// The request headers and lines that the authorisation and the deletion
// address: a request by its full key (branch, unit, folio, year and
// payment-request date), and the unique folio its header carries.

#include "runtime/core/Date.h"

#include <QString>

namespace treasury {

struct RequestKey {
    short branch = 0;
    short unit = 0;
    int folio = 0;
    short year = 0;
    qv::Date date;
};

// The unique folio of a request's header; -1 when there is no such header.
// `status` receives the read's: 0 or 101, any other when it failed (and the
// folio is -1 then too: the caller stops).
[[nodiscard]] int UniqueFolioOf(const QString& object, const RequestKey& key, int& status);

} // namespace treasury
