#pragma once
// The numbers a new payment receipt is recorded under: the unit's receipt
// series, the next receipt number of the branch, unit and series, and the
// next consecutive of its budget distribution rows (ZEP.FACT2). The numbers
// come from the number allocator: the call takes the series lock inside the
// caller's transaction, which writes the receipt (or its rows) with the number
// before it commits, so two programs never take the same number. A status
// other than 0 stops the caller: nothing may be written with that number.

#include "revenue/payments/PFOLIOSCONSEFACT2_MOD.h"

#include <QString>

namespace PBUSCASERIEING_MOD {
// The unit's receipt series (UopSerRec), trailing blanks removed; left as the
// caller set it when the unit does not exist.
void Execute(short branch, short unit, QString& series);
} // namespace PBUSCASERIEING_MOD

namespace PFOLRECIBOS_MOD {
// Next receipt number (type 2 documents of the series) as eight digits and as a number.
[[nodiscard]] int Execute(short branch, short unit, const QString& series, QString& numberText, int& number);
} // namespace PFOLRECIBOS_MOD

