#pragma once
// The payment feedback of service contra-recibos: every paid request of the
// branch and unit (status "P", a payment date, flag 1 or 3, the given
// supplier group) pays its own contra-recibos in "C" (its folio, branch, unit
// and supplier RFC) and their invoices in "C", copying the payment data; a
// request whose contra-recibos all had an invoice to pay is removed. The work
// is committed, then "Proceso de actualización de ventanilla Terminado..." is
// shown.

namespace PVUACTUAPAG_MOD {

void Execute(short branch, short unit, short group);

} // namespace PVUACTUAPAG_MOD
