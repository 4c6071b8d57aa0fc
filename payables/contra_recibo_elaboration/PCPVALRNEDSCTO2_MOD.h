#pragma once
// Records an adjustment or rounding document captured for a contra-recibo
// line as a new line of ZEP.CARGA1 under the supplier's ZEP.CARGA header of
// the current year.
// - Adjustment (every type but 10): the line joins the contra-recibo of the
//   chosen line (its number, dates and payment data; status "I"). The
//   contra-recibo's week must be in ZEP.PERIODOS; a contra-recibo being
//   elaborated (ZEP.CORE1, status 'C') that is marked for publication refuses
//   the adjustment, otherwise its row is deleted so that it is drawn again.
// - Rounding (type 10): a pending, selected line ("C", "S") carrying the
//   chosen line's electronic invoice.
// A document already recorded (same key) is refused before anything is
// written; the deletion, the header and the line are one unit of work.

#include "payables/contra_recibo_elaboration/WCPAJUSTE.h"

#include "runtime/core/Currency.h"

#include <cstdint>

namespace PCPVALRNEDSCTO2_MOD {

// What the dialog captured: the budget item, the line's bonus rate, the
// document type and folio, and the amounts by type (the amount, the VAT
// amount, the IEPS amount and its rate).
struct Document {
    std::int32_t parpre = 0;
    qv::Currency rneTasa;
    short type = 0;
    std::int32_t folio = 0;
    qv::Currency amount;
    qv::Currency vat;
    qv::Currency ieps;
    qv::Currency iepsRate;
};

// What became of the document (each told by its own message): recorded;
// refused for good (recorded already, the contra-recibo closed to it, its
// week unknown); or not recorded for now (the database refused the work, or
// another user held the contra-recibo): the same capture may be confirmed
// again.
enum class Result { Recorded, Refused, TryAgain };

Result Execute(const payables::WCPAJUSTE::Params& line, const Document& document);

} // namespace PCPVALRNEDSCTO2_MOD
