#pragma once
// Marks one request line (and its request) for head office's capture
// validation print and commits.

#include <QDate>

namespace PMARCASELEOFCDIS_MOD {
void Execute(short SucCve, short UopCve, int foldis, short filterYear, const QDate& fecha_solpago, int ppartida,
             int area_registro, short keyYear, short periodox);
}
