#pragma once
// The name of an operative unit (ZEP.BCUOPERATIVAS.UopRazon, trailing blanks
// removed) for a branch and unit; the name keeps the value it came with when
// the unit is not in the catalog.

#include <QString>

namespace PBUSCANOMBREUO_MOD {

void Execute(short branch, short unit, QString& name);

} // namespace PBUSCANOMBREUO_MOD
