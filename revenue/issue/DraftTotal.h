#pragma once
// The total of one draft from its lines (ZEP.FACTTMP1), by the one
// implementation of document amounts (revenue/documents/DocumentAmounts.h) with
// the draft screen's settings, so that the panel lists, and the issue checks,
// the very total the clerk saw when capturing the draft.

#include "runtime/core/Currency.h"

#include <QString>

namespace revenue::issue {

struct DraftKeyValues {
    short branch = 0, unit = 0, warehouse = 0;
    QString series, number;
    short tipcte = 0, tipdoc = 0;
};

struct DraftHeaderFlags {
    qv::Currency discountPercent;   // DesctoTmp
    short retban = 0;               // retbantmp: 1 freight withholding
    short factreten = 0;            // factretentmp: 1 the whole VAT withheld
};

// Reads the lines through the cursor of that name (declared under the object
// name on first use) and returns subtotal + VAT + IEPS - withholding - discount.
qv::Currency DraftTotal(const QString& cursorName, const QString& objectName, const DraftKeyValues& key,
                        const DraftHeaderFlags& flags);

} // namespace revenue::issue
