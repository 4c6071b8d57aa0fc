#pragma once
// "Recursos fiscales": for a year the user types, the fiscal budget of every
// branch and operative unit (ZEP.CPFISCALES) with the budgeted, exercised and
// available amounts, one section per resource (fiscal, border,
// complementary), each on a new page and closed by its sums. Viewer only.

namespace PCPRECURSOS_MOD {

// Asks the year; nothing is shown when the user cancels. Only reads.
void Execute();

} // namespace PCPRECURSOS_MOD
