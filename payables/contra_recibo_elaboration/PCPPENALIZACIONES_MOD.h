#pragma once
// The start-up import of the active delivery penalties of a branch and unit:
// payables lines, penalty invoice drafts and their confirmation to the
// penalties service. Run once per program start by the payables shell.

namespace PCPPENALIZACIONES_MOD {

void Execute(short& branch, short& unit);

} // namespace PCPPENALIZACIONES_MOD
