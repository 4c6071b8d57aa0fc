#pragma once
// The liquidation sheet of a payment request in the report viewer: the
// summary of the providers authorised for payment (bank, account, pre-folio,
// amount, subtotals per programme and the signatures), then one page per
// provider with the contra-recibos and adjustments that make up its amount,
// totals per unit, per provider and for the whole request.

#include "payables/sending/LiquidationArgs.h"

#include <QString>

namespace RCPHLIQUIDACIONNVA_MOD {

// `programme` seeds the summary's previous programme key and comes back as
// the key of the last summary row printed (unchanged when there is none).
// Only reads; shows no message of its own.
void Execute(const payables::sending::LiquidationArgs& args, QString& programme);

} // namespace RCPHLIQUIDACIONNVA_MOD
