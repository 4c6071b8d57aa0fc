#pragma once
// The payment feedback of service contra-recibos: every paid request of the
// branch and unit (status "P", a payment date, flag 1 or 3, the given
// supplier group) pays its own contra-recibos in "C" (its folio, branch, unit
// and supplier RFC) and, once each is paid, its invoices in "C", copying the
// payment data; a request whose contra-recibos all had an invoice to pay is
// removed. The work is committed, then "Proceso de actualización de
// ventanilla Terminado..." is shown.
//
// Each contra-recibo is read with its row locked and asked whether it is free
// for this request's payment (common/factoring/PaymentHold.h). A request with
// one held otherwise (discounted to a bank, paid by another cheque, in another
// request, offered to the bank) is applied in nothing and kept with its
// cheque, named under the final message. A write or a commit that fails
// leaves nothing, and the clerk is told, the request named, instead of
// "Terminado".

namespace PVUACTUAPAG_MOD {

// True when the run committed what it applied (the final message told).
[[nodiscard]] bool Execute(short branch, short unit, short group);

} // namespace PVUACTUAPAG_MOD
