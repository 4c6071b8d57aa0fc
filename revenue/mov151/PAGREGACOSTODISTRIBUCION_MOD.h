#pragma once
// The distribution and transmission charge of a movement-151 invoice draft:
// one line "COSTO DE DISTRIBUCION Y TRANSMISION" (article 9999999, quantity 1,
// the cost as unit price, the chosen VAT rate), its distribution row of
// budget item 7222001 and, at 16 % inside the draft's own branch, the charge's
// VAT on the draft's VAT row (7211064). Issued for another branch's
// remission, the VAT travels in the charge row (VAT type 4).
//
// The remission (the first of the run) gives the origin of the rows, its
// warehouse, channel and area; its warehouse and channel are written back.
// Returns 0, or the status of a write that failed.

#include "revenue/mov151/Mov151Draft.h"

namespace PAGREGACOSTODISTRIBUCION_MOD {
[[nodiscard]] int Execute(const revenue::mov151::DraftTarget& draft, revenue::mov151::Remission& remission, const qv::Currency& cost,
            const qv::Currency& vatRate);
}
