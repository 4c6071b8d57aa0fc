#pragma once
// PMAIZ_MOD: the amount of a maize contract, the total of its valid sheet
// (in force, a contract or an agreement; of several the one whose key sorts
// last), 0 when it has none. With a sheet found the contract number comes
// back as the sheet stores it. Reads only.

#include "runtime/core/Currency.h"

#include <QString>

#include <functional>

namespace PMAIZ_MOD {

void Execute(QString& contract, qv::Currency& amount);

// The valid sheets of a contract in key order, read through the cursor named
// `cursor`; `each` gets every sheet's total and its contract number.
void ForEachValidSheet(const QString& cursor, const QString& contract,
                       const std::function<void(const qv::Currency& total, const QString& contract)>& each);

} // namespace PMAIZ_MOD
