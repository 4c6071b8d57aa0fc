#pragma once
// A document line's amounts as the lists read them beside the header: six
// columns in a row, one that is NULL where the document has no lines, then the
// VAT-on-IEPS flag, VAT rate, IEPS rate, unit price and quantity.

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/data/Cursor.h"

#include <vector>

namespace revenue::documents {

// Adds the line read from the cursor's columns first..first+5, if it has one.
inline void AppendLineInput(qv::data::Cursor& c, int first, std::vector<LineInput>& lines)
{
    if (c.IsNull(first))
        return;
    LineInput l;
    l.vatOnIeps = c.GetShort(first + 1) == 1;
    l.vatRate = c.GetCurrency(first + 2);
    l.iepsRate = c.GetCurrency(first + 3);
    l.unitPrice = c.GetCurrency(first + 4);
    l.quantity = c.GetCurrency(first + 5);
    lines.push_back(l);
}

} // namespace revenue::documents
