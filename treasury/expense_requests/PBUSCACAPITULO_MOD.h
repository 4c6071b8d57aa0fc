#pragma once
// The chapter of a budget item (read-only).

namespace PBUSCACAPITULO_MOD {
// The chapter of a budget item of a year.
void Execute(short year, int item, int& chapter);
} // namespace PBUSCACAPITULO_MOD
