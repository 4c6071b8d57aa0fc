#pragma once
// The total debts to suppliers with and without contra-recibo, aged by week
// around a cut-off date: central and local suppliers with their contra-
// recibos and the delivery-note lines no contra-recibo has taken (column
// "REMISIONES"), and the factoring institutions with the contra-recibos
// discounted with them. On the report viewer, or as a spreadsheet file.

#include "payables/reports/debt_ageing/DebtAgeing.h"

namespace RCPSABANACRSRNE_MOD {
inline const QString kDocument = QStringLiteral("Antiguedad de saldos por proveedor y rne");
void Execute(const payables::debt_ageing::TotalsArgs& args);
} // namespace RCPSABANACRSRNE_MOD

namespace RCPSABANACRSRNEXLS_MOD {
// Writes the file at `path`; false when it was not written.
bool Execute(const payables::debt_ageing::TotalsArgs& args, const QString& path);
} // namespace RCPSABANACRSRNEXLS_MOD
