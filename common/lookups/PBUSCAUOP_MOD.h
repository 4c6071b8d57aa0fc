#pragma once
// Whether an operative unit exists in a branch (ZEP.BCUOPERATIVAS): found 1, else 0.

namespace PBUSCAUOP_MOD {
void Execute(short branch, short unit, short& found);
}
