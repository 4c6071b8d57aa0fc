#pragma once
// "Relación a Detalle de Concentración de Recursos": every concentration of a
// branch and operative unit dated in the range asked (sent or not), one line
// each in folio order with its date, concept, amount and remarks, and the
// period's total, on the viewer.

namespace RCONCENTRACIONREC_MOD {
void Execute(short& branch, short& unit);
}
