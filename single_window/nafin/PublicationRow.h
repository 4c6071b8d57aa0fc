#pragma once
// The publication of one single-window contra-recibo on the productive-chains
// platform: its key, and the locked read that both the selection mark and
// the publication data start from. A contra-recibo is open for publication
// while it is in "C", carries a ZAVOD, is neither exported (CrPublicas 2) nor
// published (no publication date, no Nafin due date), and nothing else holds
// it for payment (common/factoring/PaymentHold.h: in a payment request,
// discounted, paid to its supplier, a maize line of it requested or paid).
// Read locked, nothing
// changes it under the caller until the caller's work ends, so a row that
// another program published, exported, paid or cancelled meanwhile is left
// as that program left it.

#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace single_window {

struct PublicationKey {
    short branch = 0;
    short unit = 0;
    QString rfc;
    std::int32_t number = 0;
};

enum class PublicationOutcome {
    Written,   // the row took the new values
    Missing,   // no such contra-recibo (deleted meanwhile)
    Changed,   // no longer open for publication: left as it is
    Held,      // another program holds the row: left to it
    Failed,    // the database refused a read or a write of it: nothing of it written
};

struct PublicationRow {
    PublicationOutcome state = PublicationOutcome::Missing;   // Written: open for publication
    qv::Date due;            // Crvencimiento
    short factoring = 0;     // CrAFactoraje (0 for null)
};

// The row read locked inside the caller's unit of work.
PublicationRow ReadForPublication(const PublicationKey& key, const QString& cursor, const QString& object);

// The rows of a set (a send of the listed contra-recibos), each as the one
// above gives it and in the set's order, all read locked in a few
// statements (declared under `cursor` and names made from it). A row
// another program holds is waited for; once the clerk gives up that wait (or
// one before it in the same unit of work), the rows free are taken without
// waiting and those another program holds are Held (on the embedded engine,
// every row: the other program holds the whole database); a read that fails
// leaves the rows it did not read Failed.
std::vector<PublicationRow> ReadForPublication(const std::vector<PublicationKey>& keys, const QString& cursor,
                                               const QString& object);

} // namespace single_window
