#pragma once
// Funds concentration: its screens in the screen registry.

namespace treasury {
void RegisterConcentrationScreens();
}

#include <QString>
#include <QStringList>

namespace treasury {
// Opens the panel "WABCCONCENTRACION" (branch and unit), the screen
// "TCONCENTRACION" (also folio, year and mode in values, handed back) or
// the branch's reports "RRESUMENCON_MOD" and "RCONCENTRACIONREC_MOD", or
// head office's panels "WREP_CONSOLIDA" (branch and unit) and
// "WRESUMENCON" (shown without waiting);
// false for another object.
bool OpenConcentration(const QString& object, short& branch, short& unit, QStringList& values);
}
