#pragma once
// The invoice series of an operative unit (UopSerFact of ZEP.BCUOPERATIVAS),
// without trailing blanks. A unit without its row leaves the series as the
// caller had it. Reads only.

#include <QString>

namespace PBUSCASERIE_MOD {
void Execute(short branch, short unit, short kind, QString& series);
}
