#pragma once
// "Últimos Documentos": for a branch, unit and warehouse, the first and last
// folio issued (ZEP.FACT) in the unit's invoice, credit-note and charge-note
// series, the number of each last folio and their sum. Portrait letter, to the
// screen, the printer or a file as the user chooses. Writes nothing.

namespace RULTDOC_MOD {
void Execute(short branch, short unit, short warehouse);
}
