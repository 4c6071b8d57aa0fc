#pragma once
// The internal-control stamp of a printed receipt: ctrlint of the one ZEP.FACT
// row with the key takes the number of the printed receipt ("00000123" gives
// 123), as a unit of work of its own, committed at once (or with the
// caller's unit, when one is open). A row another program is writing is
// waited for; the status says how it went: 0, 103 (the wait given up, or an
// earlier wait of the caller's unit), or that of the write or the commit
// that failed. Nothing is written unless 0.

#include <QString>

namespace PCONTROLINT_MOD {

[[nodiscard]] int Execute(short emfc, short scfc, short alfc, const QString& numser, const QString& numfact,
                          short tipcte, short tipdoc, const QString& numberText);

} // namespace PCONTROLINT_MOD
