#pragma once
// PMAIZSALDO_MOD: what is left of a maize contract: its amount (PMAIZ_MOD)
// less the net amount of every line booked against it, whatever its
// document, status or payment. May be negative. Reads only, on the caller's
// connection, so the caller's own unfinished lines count.

#include "runtime/core/Currency.h"

#include <QString>

namespace PMAIZSALDO_MOD {

void Execute(const QString& contract, qv::Currency& balance);

} // namespace PMAIZSALDO_MOD
