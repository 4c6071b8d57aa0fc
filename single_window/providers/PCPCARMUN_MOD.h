#pragma once
// The municipalities of a state (ZEP.MUNICIPIOS), in the order of their keys.

#include <QString>
#include <QStringList>
#include <QVector>

namespace PCPCARMUN_MOD {

// Fills keys and names from position 1 (index 0) on and sets count; entries
// beyond count keep what they held. Never writes past the lists' sizes: a
// state with more municipalities than the lists hold gives as many as fit.
void Execute(short state, short& count, QVector<short>& keys, QStringList& names);

} // namespace PCPCARMUN_MOD
