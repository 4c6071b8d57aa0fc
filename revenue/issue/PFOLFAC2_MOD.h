#pragma once
// Number of a new draft: the consecutive of the latest draft (by temporary
// folio) of the unit's series for the document type, plus one; as eight
// digits with leading zeros and as a number. Reads only.

#include <QString>

namespace PFOLFAC2_MOD {
void Execute(short branch, short unit, short warehouse, short& tipdoc, QString& numberText, int& number);
} // namespace PFOLFAC2_MOD
