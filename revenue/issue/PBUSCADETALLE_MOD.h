#pragma once
// Total of a draft fiscal document (ZEP.FACTTMP / ZEP.FACTTMP1): subtotal +
// VAT + IEPS - withholding - discount, worked out by the one implementation of
// document amounts (revenue/documents), the same total the fiscal-documents
// panel lists for the draft. A draft that does not exist leaves the total 0.

#include <QString>

namespace qv {
class Currency;
}

namespace PBUSCADETALLE_MOD {
void Execute(short branch, short unit, const QString& series, short tipdoc, const QString& number,
             qv::Currency& total);
// True when the draft exists (its total is then in total).
[[nodiscard]] bool Find(short branch, short unit, const QString& series, short tipdoc, const QString& number,
          qv::Currency& total);
} // namespace PBUSCADETALLE_MOD
