#pragma once
// An amount of pesos in Spanish words, in capitals, ending in the cents as a
// fraction of 100 and "M.N." (1234.50 gives "UN MIL DOSCIENTOS TREINTA Y CUATRO
// PESOS 50/100 M.N."); zero or less gives a line of dashes and "00/100 M.N.".
// Up to the millions: digits beyond 999,999,999 are not spelt.

#include "revenue/cfdi/PLEYNUM_MOD.h"

namespace qv {
class Currency;
}

namespace PIMPLET_MOD {

void Execute(const PLEYNUM_MOD::WordTable& hundreds, const PLEYNUM_MOD::WordTable& teens,
             const PLEYNUM_MOD::WordTable& tens, const PLEYNUM_MOD::WordTable& units, const qv::Currency& amount,
             QString& words);

// The same with tables of its own.
QString Words(const qv::Currency& amount);

} // namespace PIMPLET_MOD
