#pragma once
// The payment-request folios ("Folio Solicitud de Pago") of a branch and
// operative unit: one counter of ZEP.FOLIOS per series, the series number in
// folio1 and folio2; 5 the requests of general merchandise ("MG"), 7 those of
// the single window ("VU").

#include <cstdint>

namespace PCPNUMSOLTEMP_MOD {

// The next folio of the series; the first one of a counter is 1. The folio
// and its counter are committed together. 0 when the folio was taken; 1 when
// none was (the counter busy, used up, or its write or commit refused: the
// clerk was told, and `folio` is 0).
[[nodiscard]] int Execute(short branch, short unit, short series, std::int32_t& folio);

} // namespace PCPNUMSOLTEMP_MOD
