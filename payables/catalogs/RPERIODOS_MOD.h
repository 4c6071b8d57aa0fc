#pragma once
// RPERIODOS_MOD, "Catálogo de Períodos": every weekly period of the payables
// calendar (ZEP.PERIODOS), one line per week with its seven dates, grouped
// by year with a count per year and the total on a page of its own. The
// clerk chooses the output (viewer, printer or file); cancelling prints
// nothing. The report only reads.

namespace RPERIODOS_MOD {

void Execute();

} // namespace RPERIODOS_MOD
