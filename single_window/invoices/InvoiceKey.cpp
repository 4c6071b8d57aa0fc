/*
 * Binds a document key to five consecutive statement parameters.
 */
#include "single_window/invoices/InvoiceKey.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"

namespace single_window {

void BindInvoiceKey(qv::data::Cursor& c, const InvoiceKey& key, int first)
{
    // With first = 4, branch lands on 4 and type on 8; the statement's placeholders must follow
    // this order.
    c.SetShort(first, key.branch)
        .SetShort(first + 1, key.unit)
        .SetText(first + 2, qv::RTrim(key.rfc))
        .SetText(first + 3, qv::RTrim(key.number))
        .SetShort(first + 4, key.type);
}

} // namespace single_window
