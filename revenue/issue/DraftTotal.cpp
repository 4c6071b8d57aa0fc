/*
 * Passes a draft's key and header settings to StoredDocumentTotal, selecting the draft tables.
 */
#include "revenue/issue/DraftTotal.h"

#include "revenue/documents/StoredDocumentTotal.h"

namespace revenue::issue {

qv::Currency DraftTotal(const QString& cursorName, const QString& objectName, const DraftKeyValues& key,
                        const DraftHeaderFlags& flags)
{
    using namespace revenue::documents;
    // Both brace lists are filled by position, so their order must follow the fields of the
    // receiving types.
    return StoredDocumentTotal(StoredDocument::Draft, cursorName, objectName,
                               {key.branch, key.unit, key.warehouse, key.series, key.number, key.tipcte, key.tipdoc},
                               {flags.discountPercent, flags.retban, flags.factreten});
}

} // namespace revenue::issue
