#pragma once
// PGUARDACONTRATO_MOD: records a maize contract with one sheet: the contract
// (ZEP.CONTRATOS) when missing, and its sheet of this key (ZEP.CONTRATOS1),
// updated when the contract has it and inserted (in force, IEPS rate 0) when
// not. Other sheets of the contract, and a bond ("Fianza") of this key, stay
// as they are. Contract numbers are compared trimmed and in upper case, as
// the sheet lookup of the capture compares them. One unit of work.
// Returns 0 when saved; 1 when the key is a bond's ("Ya existe el
// registro"); 2 without a contract, a sheet key or a kind (nothing
// written); another status when a write failed.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

namespace PGUARDACONTRATO_MOD {

[[nodiscard]] int Execute(const QString& contract, const QString& sheetKey, short kind, const qv::Date& documentDate,
            const qv::Date& start, const qv::Date& end, const qv::Currency& volume, const qv::Currency& unitCost,
            const qv::Currency& vatRate, const QString& remarks);

} // namespace PGUARDACONTRATO_MOD
