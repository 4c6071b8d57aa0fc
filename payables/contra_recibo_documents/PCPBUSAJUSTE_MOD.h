#pragma once
// The application of a pending adjustment folio (ZEP.AJUSTE, status "C") to
// one contra-recibo row of the documents screen: the folio becomes applied
// ("A") to the row's contra-recibo, with the row's total at that moment, and
// the sums of its lines' gross amounts and VAT come back for the row.
//
// The application joins the calling screen's open work and commits nothing:
// it is committed with the row, or undone with it. The pending folio is taken
// under a row lock and by an update guarded by its status "C", so one folio
// never goes to two contra-recibos, also with two programs applying it at
// once: the later one finds it applied and is refused.
//
// A folio that is not pending is refused with a message saying why ("ya esta
// aplicado", "ya esta pagado", "NO EXISTE"); folio and amounts then come back 0.

#include "runtime/core/Currency.h"

#include <cstdint>

namespace PCPBUSAJUSTE_MOD {

// folio: in, the folio typed in the row; out, unchanged when applied, 0 when
// refused. total: the row's net amount before the adjustment.
void Execute(std::int32_t& folio, std::int32_t corenume, const qv::Currency& total, qv::Currency& gross,
             qv::Currency& vat);

} // namespace PCPBUSAJUSTE_MOD
