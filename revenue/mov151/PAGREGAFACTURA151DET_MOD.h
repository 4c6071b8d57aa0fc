#pragma once
// The lines of one remission in a movement-151 invoice draft whose header
// exists. For each remission line with pieces:
//   - a draft line (ZEP.FACTTMP1), or its quantity added to the draft line of
//     the same article at exactly the same price;
//   - its amount on the distribution row (ZEP.FACT2) of its budget item and
//     origin; issued by the remission's own branch, the VAT (at 16 %) and the
//     IEPS go to rows of their own budget items, otherwise they travel in the
//     item row;
//   - the record that the remission went into the draft (ZEP.REMISIONFACTURADA).
// The IEPS rate is the article's percentage over 100 to three decimals, so
// 3.5 % is 0.035 (budget item 7211076).
//
// The remission's warehouse and channel are written back into the remission.
// A line whose VAT or IEPS rate the CFDI does not charge (ChargedRates) is
// refused before anything of the remission is written: RateRefused, and
// RateRefusal() names the rate.
// Returns the number of remission lines taken (0: no line with pieces, and no
// record written), or a negative status when a write failed.

#include "revenue/mov151/Mov151Draft.h"

#include <QString>

namespace PAGREGAFACTURA151DET_MOD {
constexpr int RateRefused = -10000;
[[nodiscard]] int Execute(const revenue::mov151::DraftTarget& draft, revenue::mov151::Remission& remission);
QString RateRefusal();
}
