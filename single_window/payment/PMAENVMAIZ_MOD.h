#pragma once
// The payment request of a maize supplier: its maize lines in "C" not yet
// requested, of every branch, unit and warehouse, paid by cheque (1) and by
// transfer (2), are marked with the request number of their form, one
// request row per form is stored in ZEP.VENTAUTEM under the caller's branch
// and unit, everything is committed, then the letters go to the viewer.
// A line whose mark the write did not leave stays out of the request, named
// to the clerk; a form left with no line makes no request (no row, no
// letter), told; a mark the database refuses undoes the whole run, told.
// The lines of a contra-recibo another path holds for payment (discounted,
// offered, paid, in another request) stay out with it, named to the clerk
// (single_window::MaizeContraRecibos).

#include "single_window/payment/PaymentRequests.h"

namespace PMAENVMAIZ_MOD {

// False when a request number is already stored ("Ya existe el registro",
// nothing marked), the store failed or no request was made (nothing kept).
[[nodiscard]] bool Execute(const single_window::PaymentRequest& request);

// The concept of the letter by the type of its last line, and the
// head-office person who requested it.
struct Concept {
    QString text;
    short requester = 8;
};
Concept ConceptOf(short lineType);

} // namespace PMAENVMAIZ_MOD
