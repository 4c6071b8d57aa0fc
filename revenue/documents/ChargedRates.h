#pragma once
// The tax rates a fiscal document may carry: those its electronic invoice
// charges. VAT is charged at 0.16 only and IEPS at the rates of IsIepsRate
// (0.005 to 0.125 in steps of 0.005); a rate of 0 is no tax. A line with any
// other rate would leave the CFDI without that tax while the ageing, the
// fiscal print and the reports charge it: one document, two totals. So such
// a line is refused where it is entered or copied (the draft, the
// pending-stamping correction, the movement-151 draft) and again before the
// document is sent.
//
//     const QString refusal = revenue::documents::UnchargedRateText(vat, ieps, 2);
//     if (!refusal.isEmpty()) { qv::ShowMessage(refusal ...); return false; }

#include "runtime/core/Currency.h"

#include <QString>

namespace revenue::documents {

// Whether the CFDI charges these rates (fractions: 0.16, 0.08).
[[nodiscard]] bool IsChargedVatRate(const qv::Currency& rate);
[[nodiscard]] bool IsChargedIepsRate(const qv::Currency& rate);

// "" when both rates are charged (or 0); else the message naming the first
// rate that is not, and the line (its number as the user knows it; 0: none).
QString UnchargedRateText(const qv::Currency& vatRate, const qv::Currency& iepsRate, int line = 0);

// A rate as the user reads it: 0.11, 0.265, 1.6.
QString RateForMessage(const qv::Currency& rate);

} // namespace revenue::documents
