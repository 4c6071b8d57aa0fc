#pragma once
// PCPLIMITES_MOD: the age limit of elaborated contra-recibos that were never
// authorised for publication. Run at every program start of a work area of
// branch 1 or above; its report "Límites a la existencia de CRS elaborados
// sin publicarse" opens in the viewer:
// - section 1, the contra-recibos elaborated 4 or more days ago, with their
//   lines: outside head office each one is cancelled (PCPCANCELACION_MOD,
//   event 2, one unit of work each), and the closing block counts those
//   actually removed;
// - section 2, those still within the limit, with the day they will go.
// Head office (branch 1) lists every branch 1 to 52 and the units from its
// own to 9, and removes nothing.

#include <QString>

namespace PCPLIMITES_MOD {

// Answers how many contra-recibos were removed.
int Execute(short branch, short unit, const QString& account);

} // namespace PCPLIMITES_MOD
