#pragma once
// The internal-control stamp of a printed receipt: ctrlint of the one ZEP.FACT
// row with the key takes the number of the printed receipt ("00000123" gives
// 123), committed at once.

#include <QString>

namespace PCONTROLINT_MOD {

void Execute(short emfc, short scfc, short alfc, const QString& numser, const QString& numfact, short tipcte,
             short tipdoc, const QString& numberText);

} // namespace PCONTROLINT_MOD
