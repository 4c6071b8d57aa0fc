#pragma once
// PCPCANCELACION_MOD: cancels one contra-recibo of a class-1 provider. Its
// delivery-note, return and penalty lines go back to pending (so that a new
// contra-recibo can be made from the same notes), the adjustment lines the
// elaboration added are deleted, the cancellation is written to the log
// ZEP.SUCESOSCRS and the contra-recibo row of ZEP.CORE1 is deleted.
//
// The contra-recibo is found by branch, unit, provider, number and due date,
// whatever year it was filed under. A paid (any status but "C") or published
// one is refused, and so is one another path holds for payment (its marks
// read with its row: CoreMarks.h), named; its row is held while it is
// cancelled (another user holding it: "Registroreservado por otro"). The lines, the log row and the
// row's delete are one unit of work: a failure on the way leaves everything
// as it was. Every outcome is told in a message box, after the commit.

#include "runtime/core/Date.h"

#include <QString>

#include <cstdint>

namespace PCPCANCELACION_MOD {

enum class Outcome {
    NotFound,    // no pending line numbered with it (nothing changed)
    Paid,        // status other than "C"
    Held,        // another path holds it for payment (in a request, discounted, its supplier paid)
    Published,   // published on the productive-chains portal
    Locked,      // its row or lines are held by another user
    Failed,      // a write failed: everything rolled back
    Cancelled,   // its lines were freed (and its row, when there was one, deleted)
};

// event: 1 the cancellation panel, 2 the start-up age limit. account: the
// logged user's account, written to the log.
[[nodiscard]] Outcome Execute(short branch, short unit, std::int32_t provider, std::int32_t number, const qv::Date& due,
                const QString& account, short event);

// The success message for a count of deleted adjustment lines.
QString CancelledText(int adjustments);

} // namespace PCPCANCELACION_MOD
