#pragma once
// Stores a UUID found again for an issued document (its stamping answer was
// lost) on every ZEP.FACT row of branch, unit, series and number, spreads it
// (PMARCACARGA1UID_MOD) and commits.

#include <QString>

namespace PGUARDAFOLIOCFDI_MOD {
void Execute(short branch, short unit, const QString& series, const QString& number, const QString& uuid);
} // namespace PGUARDAFOLIOCFDI_MOD
