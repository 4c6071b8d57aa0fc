#pragma once
// Number of a new draft: the next consecutive of the unit's series for the
// document type and warehouse, as eight digits with leading zeros and as a
// number.
//
// The number is reserved through the number allocator: under the series
// lock, one more than the highest consecutive of the drafts of that series
// and of the numbers reserved before (ZEP.FACTTMPCONSEC), and the
// reservation is written and committed at once. So two programs that create
// drafts at the same moment never get the same number, and a number is not
// handed out again once its draft was issued and deleted. A receipt (type 2),
// a type without a series or a unit without its row get 1 and reserve
// nothing. When the series stays locked (the user gave up waiting), no
// eight-digit number is left, the unit's series or the reservation could not
// be read or written, the user is told and the number comes back 0 with an
// empty text: no draft is to be made then.

#include <QString>

namespace PFOLFAC2_MOD {
void Execute(short branch, short unit, short warehouse, short& tipdoc, QString& numberText, int& number);
} // namespace PFOLFAC2_MOD
