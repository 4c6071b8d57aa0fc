#pragma once
// The payment feedback of maize lines: every paid request of the branch and
// unit (status "P", a payment date, flag 1 or 3, the given supplier group)
// pays its own lines (its folio, supplier and kind: "C" cheque, "T" transfer)
// whatever their status, copying the payment data, and marks paid the
// supplier's invoices of each line's contra-recibo in the branch and unit,
// whatever theirs. The request rows stay, so a second run writes the same. The work is committed, then "Proceso de actualización de maíz
// Terminado..." is shown.

namespace PMAACTUAPAG_MOD {

void Execute(short branch, short unit, short group);

} // namespace PMAACTUAPAG_MOD
