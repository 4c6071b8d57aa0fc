#pragma once
// The payment request of a maize supplier: its maize lines in "C" not yet
// requested, of every branch, unit and warehouse, paid by cheque (1) and by
// transfer (2), are marked with the request number of their form, one
// request row per form is stored in ZEP.VENTAUTEM under the caller's branch
// and unit, everything is committed, then the letters go to the viewer.
// The lines of a contra-recibo another path holds for payment (discounted,
// offered, paid, in another request) stay out with it and the clerk is told
// after the commit (single_window::MaizeContraRecibos); a request's row and
// letter hold only the lines it took, and a form with none left makes no
// request, told.

#include "single_window/payment/PaymentRequests.h"

namespace PMAENVMAIZ_MOD {

// False when a request number is already stored ("Ya existe el registro",
// nothing marked), the store failed (nothing kept) or no request was left to
// make (told).
bool Execute(const single_window::PaymentRequest& request);

// The concept of the letter by the type of its last line, and the
// head-office person who requested it.
struct Concept {
    QString text;
    short requester = 8;
};
Concept ConceptOf(short lineType);

} // namespace PMAENVMAIZ_MOD
