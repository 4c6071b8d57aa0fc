#pragma once
// Whether a branch exists (ZEP.VW_SUCURSAL_VOSK): found 1, else 0.

namespace PBUSCASUCURSAL_MOD {
void Execute(short branch, short& found);
}
