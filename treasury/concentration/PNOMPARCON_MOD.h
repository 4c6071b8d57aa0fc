#pragma once
// The name of a budget item of a year, for the concentration screen.

#include <QString>

namespace PNOMPARCON_MOD {
// For a year after 2000: name = the item's description (40 characters,
// right-trimmed) and found = 1, or found = 0 with the name as it was when the
// year has no such item. For 2000 or earlier nothing is read and both keep
// their values.
void Execute(int item, short year, QString& name, short& found);
} // namespace PNOMPARCON_MOD
