/*
 * Reads one document's header from ZEP.FACT by its whole key and then works out the document's
 * total. Execute goes through ReadHeader first because the discount and the two withholding flags
 * loaded there are inputs of IssuedDocumentTotal, which gets the same key values for the lines.
 */
#include "revenue/pending_stamping/PBUSCADETALLEFACT_MOD.h"

#include "revenue/queries/IssuedDocumentTotal.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PBUSCADETALLEFACT_MOD {

namespace {
const QString kObject = QStringLiteral("PBUSCADETALLEFACT_MOD");
}

bool ReadHeader(const DocumentKey& key, Header& header)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09482"), kObject,
        QStringLiteral("SELECT FolioFiscal, cancelfac, factreten, retban, DesctoFact FROM ZEP.FACT WHERE ") +
            DocumentKey::Where());
    c.SetFetchSize(1);
    key.Bind(c);
    // Only status 0 counts as found; on any other status the header keeps whatever the caller had
    // in it.
    const bool found = c.FetchFirst() == 0;
    if (found) {
        header.folioFiscal = qv::Trim(c.GetText(1));
        header.cancelfac = qv::Trim(c.GetText(2));
        header.factreten = c.GetShort(3);
        header.retban = c.GetShort(4);
        header.discountPercent = c.GetCurrency(5);
    }
    c.SetClosable();
    return found;
}

bool Execute(const DocumentKey& key, qv::Currency& total)
{
    Header h;
    if (!ReadHeader(key, h))
        return false;
    // Assigned only after the header was read, so a caller that gets false still holds its old
    // total.
    total = revenue::queries::IssuedDocumentTotal(
        QStringLiteral("P09483"), kObject,
        {key.emfc, key.scfc, key.alfc, key.numser, key.numfact, key.tipcte, key.tipdoc},
        {h.discountPercent, h.retban, h.factreten});
    return true;
}

} // namespace PBUSCADETALLEFACT_MOD
