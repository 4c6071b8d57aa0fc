#pragma once
// The confirmation of the resources an office sent to branches: for each of
// its sendings whose transfer was made (state 3 with a transfer date), the
// maize lines that sending sent (its supplier and folio, mark "E", its
// destination branch and unit, still in "C") are paid with the transfer's
// date, amount, bank and account. One unit of work, committed at the end; a
// second run finds nothing more to pay.
//
// A contra-recibo's lines of a sending are paid together, and only while
// nothing else holds it for payment: its row (ZEP.CONTRAR1) and its maize
// lines are read locked first (common/factoring/ContraReciboHold.h) and the
// one test of common/factoring/PaymentHold.h is asked, the sending's own
// lines holding nothing. One that another path holds keeps its lines as they
// are, and the clerk is told which and why under the final message
// ("Proceso de Actualización teminado...", shown once the work is
// committed). When a payment cannot be written nothing of the run stays and
// the clerk is told which sending failed.

namespace PMAACTENVSUC_MOD {

// True when the work was committed (and told).
[[nodiscard]] bool Execute(short branch, short unit);

} // namespace PMAACTENVSUC_MOD
