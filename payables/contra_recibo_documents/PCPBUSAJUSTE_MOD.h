#pragma once
// The application of a pending adjustment folio (ZEP.AJUSTE, status "C") to
// one contra-recibo row of the documents screen, in two steps of the
// screen's open work, which commits nothing of its own:
//   - when the folio is typed on the row (Execute): the folio is read with
//     its rows locked, so that no one else takes it while the row is being
//     captured, and the sums of its lines' gross amounts and VAT come back
//     for the row; nothing is written;
//   - when the row is written (Apply): the folio becomes applied ("A") to
//     the row's contra-recibo, with the row's total before the adjustment.
// So a row the clerk leaves without writing it (Esc) leaves the folio
// pending, and a written one carries the folio that is applied to it. The
// update is guarded by the folio's status "C", so one folio never goes to
// two contra-recibos, also with two programs applying it at once: the later
// one finds it applied and is refused.
//
// A folio that is not pending is refused with a message saying why ("ya esta
// aplicado", "ya esta pagado", "NO EXISTE"); folio and amounts then come back
// 0. A pending folio another program is writing, when the clerk gives up
// waiting for it (or the wait runs out), is not taken: the clerk is told that
// another user holds it, the folio comes back as typed with amounts 0, and
// nothing is written.

#include "runtime/core/Currency.h"

#include <cstdint>

namespace PCPBUSAJUSTE_MOD {

enum class Result {
    Taken,        // pending and held for the row (Execute), or applied to it (Apply)
    Refused,      // not pending (applied, paid, not there): folio 0, told
    NotApplied,   // another user holds it, or it could not be read or written: folio kept, amounts 0, told
};

// folio: in, the folio typed in the row; out, unchanged when taken or not
// applied, 0 when refused. total: the row's net amount before the
// adjustment (not written here).
[[nodiscard]] Result Execute(std::int32_t& folio, std::int32_t corenume, const qv::Currency& total,
                             qv::Currency& gross, qv::Currency& vat);

// The folio taken for the row becomes applied to contra-recibo `corenume`
// with the row's total before the adjustment (a folio applied to it already
// stays so). Refused, told, when it is no longer pending; not applied, told,
// when another user holds it or the write failed.
[[nodiscard]] Result Apply(std::int32_t folio, std::int32_t corenume, const qv::Currency& total);

} // namespace PCPBUSAJUSTE_MOD
