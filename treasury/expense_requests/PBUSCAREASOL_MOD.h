#pragma once
// The area that must authorise a budget item (read-only).

namespace PBUSCAREASOL_MOD {
// The area that must authorise a budget item of a year (0: none).
void Execute(short year, int item, int& area);
} // namespace PBUSCAREASOL_MOD
