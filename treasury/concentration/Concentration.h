#pragma once
// Funds concentration: its screens in the screen registry.

namespace treasury {
void RegisterConcentrationScreens();
}

#include <QString>
#include <QStringList>

namespace treasury {
// Opens the panel "WABCCONCENTRACION" (branch and unit) or the screen
// "TCONCENTRACION" (also folio, year and mode in values, handed back);
// false for another object.
bool OpenConcentration(const QString& object, short& branch, short& unit, QStringList& values);
}
