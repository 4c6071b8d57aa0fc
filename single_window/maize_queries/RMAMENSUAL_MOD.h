#pragma once
// RMAMENSUAL_MOD, "Reporte mensual de adeudos y pagos": asks the year and
// "A" (debts, by document date, all types together) or "P" (payments, by
// payment date, one section per document type) and prints to the viewer one
// line per supplier with its twelve months and total, and each section's
// "TOTAL GLOBAL:" when it is not zero. Reads only.

#include <QString>

namespace RMAMENSUAL_MOD {

void Execute();
// The same without the dialog.
void Execute(short year, const QString& choice);

} // namespace RMAMENSUAL_MOD
