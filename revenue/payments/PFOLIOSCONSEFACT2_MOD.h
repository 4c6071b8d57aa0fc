#pragma once
// The next distribution consecutive of a unit's series: one more than the
// highest ConsecutivoFact of its ZEP.FACT2 rows and of its drafts, as eight
// digits with leading zeros. Taken under the series lock, which is held until
// the caller's unit of work ends, so two runs never get the same number.
// Status 0 with the number; 103 when the series stays locked (the user gave
// up waiting) or 1 past 99999999, and the text is empty. The payment
// receipts, the movement-151 invoicing and the ZAVOD vouchers all take it here.

#include <QString>

namespace PFOLIOSCONSEFACT2_MOD {
[[nodiscard]] int Execute(short branch, short unit, const QString& series, QString& consecutive);
}
