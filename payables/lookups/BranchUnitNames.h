#pragma once
// The short display names of a branch and of an operative unit that the
// payables screens show in their headers: the part of the catalog's long
// description that names the place.

#include <QString>

namespace PBUSCANOMSUC_MOD {
// The branch's name: characters 1 to 20 of its description for branch 1 (the
// central office), the 14 from position 27 for any other. A branch that does
// not exist leaves the name as it was.
void Execute(short branch, QString& name);
} // namespace PBUSCANOMSUC_MOD

namespace PBUSCANOMUOP_MOD {
// The unit's name: characters 1 to 18 of its name for branch 1, the 15 from
// position 6 for a branch above 1. A unit that does not exist, or a branch
// below 1, leaves the name as it was.
void Execute(short branch, short unit, QString& name);
} // namespace PBUSCANOMUOP_MOD
