#include "revenue/queries/IssuedDocumentTotal.h"

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <vector>

namespace revenue::queries {

qv::Currency IssuedDocumentTotal(const QString& cursorName, const QString& objectName, const DocumentKey& key,
                                 const DocumentTerms& terms)
{
    using namespace revenue::documents;
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursorName, objectName,
        QStringLiteral("SELECT consfac, IvaIeps, ivalin, TasaIeps, puni, cantidad FROM ZEP.FACT1 "
                       "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? "
                       "AND tipcte = ? AND tipdoc = ? "
                       "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac"));
    c.SetFetchSize(10);
    c.SetShort(1, key.emfc);
    c.SetShort(2, key.scfc);
    c.SetShort(3, key.alfc);
    c.SetText(4, key.numser);
    c.SetText(5, key.numfact);
    c.SetShort(6, key.tipcte);
    c.SetShort(7, key.tipdoc);
    std::vector<LineInput> lines;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        LineInput in;
        in.vatOnIeps = c.GetShort(2) == 1;
        in.vatRate = c.GetCurrency(3);
        in.iepsRate = c.GetCurrency(4);
        in.unitPrice = c.GetCurrency(5);
        in.quantity = c.GetCurrency(6);
        lines.push_back(in);
    }
    c.SetClosable();
    const TaxOptions options =
        TaxOptions::ForCfdi(terms.discountPercent, terms.retban == 1, terms.factreten == 1);
    return ComputeDocument(lines, options).total;
}

} // namespace revenue::queries
