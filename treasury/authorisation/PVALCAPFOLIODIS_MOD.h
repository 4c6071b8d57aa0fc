#pragma once
// Head office's capture validation report of the marked lines of one request
// year: printed to the viewer, then the marks are cleared.

namespace PVALCAPFOLIODIS_MOD {
void Execute(short ayodis);
}
