#pragma once
// The name of an administrative area of a branch and unit, from the central
// catalog of areas (CATALOGOS.AREAS). Revenue and the single window both ask
// it; revenue reads names of up to 40 characters, the single window 60.

#include <QString>
#include <cstdint>

namespace PZEPAREAS_MOD {

// The area's name without trailing blanks (leading ones kept), cut to
// nameLength characters; "" when the branch and unit have no such area.
void Execute(short branch, short unit, std::int32_t area, QString& name, int nameLength = 40);
// Whether an area typed (not 0) is none the branch and unit have a name for:
// the rule of a box of a responsible area.
bool Unknown(short branch, short unit, std::int32_t area);

} // namespace PZEPAREAS_MOD
