#pragma once
// The payment feedback of maize lines: every paid request of the branch and
// unit (status "P", a payment date, flag 1 or 3, the given supplier group)
// pays its own lines (its folio, supplier and kind: "C" cheque, "T" transfer)
// whatever their status, copying the payment data, and marks paid the
// supplier's invoices of each line's contra-recibo in the branch and unit,
// whatever theirs. The request rows stay, so a second run writes the same.
//
// The lines of one contra-recibo are paid together, and only while nothing
// else holds it for payment: its row (ZEP.CONTRAR1) and its maize lines are
// read locked first, waiting for another program that holds them
// (common/factoring/ContraReciboHold.h), and the one test of
// common/factoring/PaymentHold.h is asked. One that is discounted or paid
// otherwise, offered to the bank, in a payment request of its row, with a
// payment to its supplier on its row, or with a line in another request of
// the same payment form or paid outside a request keeps its lines and
// invoices as they are; the clerk is told which and why under the final
// message. The contra-recibo's lines of its other payment form, in their own
// request, are theirs to pay and hold nothing. A line without a
// contra-recibo, or whose contra-recibo has no row, is paid.
//
// The work is committed, then "Proceso de actualización de maíz
// Terminado..." is shown (the end the feedbacks share, FinishFeedback). When a payment cannot be written, nothing of the
// run stays and the clerk is told which contra-recibo failed; when the
// commit fails, the contra-recibos that were not paid are named.

namespace PMAACTUAPAG_MOD {

// True when the run committed what it applied (the final message told).
[[nodiscard]] bool Execute(short branch, short unit, short group);

} // namespace PMAACTUAPAG_MOD
