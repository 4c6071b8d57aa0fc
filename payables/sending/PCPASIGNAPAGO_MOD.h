#pragma once
// Applies the payments sent to payment (rows of ZEP.PROVTEM) of a branch and
// operative unit: each row names a payment request by its number; the
// contra-recibos of that request take the payment's date, cheque, bank,
// account and ZAVOD folio, and the row is removed once it paid something.
//
// Kind 1, general merchandise ("PM" rows): the supplier's contra-recibos
// issued and marked to pay (not those of the DAZ flow 5) become paid, their
// delivery-note lines paid, and the revenue invoice a line of type 19
// carries is marked paid where it was paid (1 central, 2 local, 0 when the
// line says neither). The cheque pays its request whole: when another path
// holds one of the request's contra-recibos (discounted to a bank, paid by
// another payment, in another request), nothing of that request is applied
// and its row stays with its cheque; the closing message names the document,
// what holds it and the payment left. Kind 2, productive chains ("FB" rows): the paid
// contra-recibos the financial institution took over, due at Nafin on the
// due date given, take the institution's payment. Kind 3 applies nothing.
//
// The whole run is one unit of work: the rows it reads are held until it
// ends, every change is guarded by the state it expects, so a second run
// (or another program) never pays a contra-recibo twice. The count of
// contra-recibos updated is told once everything is committed; a failure
// leaves nothing changed, tells no count and says nothing was applied.

#include "runtime/core/Date.h"

namespace PCPASIGNAPAGO_MOD {

// The number of contra-recibos the run updated and committed; -1 when the
// run failed and changed nothing.
[[nodiscard]] int Execute(short branch, short unit, short kind, const qv::Date& due);

// The request number a payment row's tperiodo holds: its leading number,
// trimmed and rounded; 0 when it holds none.
[[nodiscard]] int RequestNumber(const QString& tperiodo);

} // namespace PCPASIGNAPAGO_MOD
