#pragma once
// One-off repair of the requests of 2009: every line's payment period
// (DISPERSION1.periodox) becomes the period of its request
// (DISPERSION.periodo). Ends with "Se termino el proceso"; the repair is
// committed once the user has closed that message. Reached by its name only.

namespace PPERIODO_MOD {
void Execute();
}
