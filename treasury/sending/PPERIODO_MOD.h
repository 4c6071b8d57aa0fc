#pragma once
// One-off repair of the requests of 2009: every line's payment period
// (DISPERSION1.periodox) becomes the period of its request
// (DISPERSION.periodo). The repair is one unit of work: committed whole, and
// then "Se termino el proceso"; a request another program holds (the clerk
// gave up waiting for it) or a write that fails leaves every period as it
// was, and the clerk is told which request. Reached by its name only.

namespace PPERIODO_MOD {
void Execute();
}
