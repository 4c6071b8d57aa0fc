#include "revenue/queries/IssuedDocumentTotal.h"

#include "revenue/documents/StoredDocumentTotal.h"

namespace revenue::queries {

qv::Currency IssuedDocumentTotal(const QString& cursorName, const QString& objectName, const DocumentKey& key,
                                 const DocumentTerms& terms)
{
    using namespace revenue::documents;
    return StoredDocumentTotal(StoredDocument::Issued, cursorName, objectName,
                               {key.emfc, key.scfc, key.alfc, key.numser, key.numfact, key.tipcte, key.tipdoc},
                               {terms.discountPercent, terms.retban, terms.factreten});
}

} // namespace revenue::queries
