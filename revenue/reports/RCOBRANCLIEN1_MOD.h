#pragma once
// "Reporte de Cobrados": the invoices of the billing validation panel's
// filters with their payment data, subtotal, VAT, retention and total (no
// IEPS, no discount), and the totals. On the viewer. The panel runs it for
// the payment-date kind.

#include "revenue/reports/RCOBRANCLIEN_MOD.h"

namespace RCOBRANCLIEN1_MOD {
void Execute(const revenue::reports::CollectionFilter& filter);
}
