#pragma once
// The next adjustment folio. There is one counter for every adjustment of
// the system (ZEP.FOLIOS, branch 1, unit 1, series 4/4, "Folios de ajustes"):
// it does not depend on the year, so the numbers keep growing across years.
// The number is taken in a short unit of work of its own and committed at
// once: a folio handed out is used up whether or not it is ever saved, and
// two programs taking folios at once get different numbers.

#include <cstdint>

namespace PCPFOLAJUSTES_MOD {

// folio: the number handed out. 0 when it was; 1 when none could be taken
// (the series busy or used up, its write or commit refused: the clerk was
// told, and `folio` is 0).
[[nodiscard]] int Execute(std::int32_t& folio);

} // namespace PCPFOLAJUSTES_MOD
