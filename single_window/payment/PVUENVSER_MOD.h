#pragma once
// The payment request of a services supplier: its contra-recibos in "C" not
// yet requested, paid by cheque ("1") and by transfer ("2"), are marked with
// the request number of their form, one request row per form is stored in
// ZEP.VENTAUTEM, everything is committed, then the letters (cheque first,
// transfer on a new page) go to the viewer as one document. Each is taken
// with its row locked and only while it is free for payment
// (common/factoring/PaymentHold.h): one another path holds (another
// request, discounted or offered to the bank, a payment recorded) stays out,
// and is named to the clerk once the request is stored; so is one whose mark
// the write did not leave, which the request does not count. A form left
// with no contra-recibo makes no request (no row, no letter), and the clerk
// is told; a mark the database refuses undoes the whole run and says so.
//
//   PVUENVSER_MOD::Execute(request, {.paragraph1 = p1, .paragraph2 = p2,
//                                     .prepared = 7, .reviewed = 3, .authorised = 2});

#include "single_window/payment/PaymentRequests.h"

namespace PVUENVSER_MOD {

struct Letters {
    QString paragraph1;
    QString paragraph2;
    // Head-office signatories by person number.
    short prepared = 0, reviewed = 0, authorised = 0;
};

// False when a request number is already stored ("Ya existe el registro",
// nothing marked), the store failed or no request was made (nothing kept).
[[nodiscard]] bool Execute(const single_window::PaymentRequest& request, const Letters& letters);

} // namespace PVUENVSER_MOD
