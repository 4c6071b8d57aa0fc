#pragma once
// The request headers and lines that the authorisation and the print marks
// address: a request by its full key (branch, unit, folio, year and
// payment-request date), and the unique folio its header carries.

#include "runtime/core/Date.h"

#include <QList>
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
int UniqueFolioOf(const QString& object, const RequestKey& key);

// Head office's print marks: the requests marked (request mark 1), of every
// year, or of one year (year > 0), in key order.
QList<RequestKey> MarkedRequests(const QString& object, const QString& cursor, short year = 0);
// Clears the marks of these requests, each by its full key: the line marks of
// its lines (of units below 6 only, when told) and the request mark.
void ClearMarks(const QString& object, const QString& linesCursor, const QString& requestCursor,
                const QList<RequestKey>& requests, bool unitsBelowSix);

} // namespace treasury
