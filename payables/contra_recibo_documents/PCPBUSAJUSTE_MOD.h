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
// aplicado", "ya esta pagado", "NO EXISTE"); folio and amounts then come back
// 0. A pending folio another program is writing, when the clerk gives up
// waiting for it (or the wait runs out), is not applied: the clerk is told
// that another user holds it, the folio comes back as typed with amounts 0,
// and nothing is written.

#include "runtime/core/Currency.h"

#include <cstdint>

namespace PCPBUSAJUSTE_MOD {

enum class Result {
    Applied,      // the folio is the row's, its amounts handed back
    Refused,      // not pending (applied, paid, not there): folio 0, told
    NotApplied,   // another user holds it, or it could not be written: folio kept, amounts 0, told
};

// folio: in, the folio typed in the row; out, unchanged when applied or not
// applied, 0 when refused. total: the row's net amount before the adjustment.
[[nodiscard]] Result Execute(std::int32_t& folio, std::int32_t corenume, const qv::Currency& total,
                             qv::Currency& gross, qv::Currency& vat);

} // namespace PCPBUSAJUSTE_MOD
