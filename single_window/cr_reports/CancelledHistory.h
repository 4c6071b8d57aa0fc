#pragma once
// The cancelled contra-recibos between two cancellation dates (both
// included) as the history panel lists them and its monthly report prints
// them: ZEP.VUCRCANCELADOS with the supplier's number and name (a row whose
// RFC has no supplier is left out), by branch, unit, RFC and number.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>

namespace qv::data {
class Cursor;
}

namespace single_window {

struct CancelledRow {
    short branch = 0, unit = 0;
    QString rfc;
    std::int32_t supplier = 0;
    QString name;
    std::int32_t number = 0;
    qv::Date date, cancelled;
    qv::Currency amount;
};

// The statement declared under the cursor name and bound to the two dates.
qv::data::Cursor& CancelledHistory(const QString& cursor, const QString& object, const qv::Date& from,
                                   const qv::Date& to);
// The current row of that statement.
CancelledRow ReadCancelled(const qv::data::Cursor& c);

} // namespace single_window
