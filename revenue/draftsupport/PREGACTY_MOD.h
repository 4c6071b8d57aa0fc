#pragma once
// The names of a warehouse, its branch and its operative unit, each cut to
// 35 characters (ZEP.VW_ALM_VOSK, ZEP.VW_SUCURSAL_VOSK, ZEP.BCUOPERATIVAS).
// A warehouse that does not exist leaves the three names as passed.

#include <QString>

namespace PREGACTY_MOD {
void Execute(short& branch, short& unit, short& warehouse, QString& branchName, QString& unitName,
             QString& warehouseName);
}
