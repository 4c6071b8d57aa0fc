/*
 * Turns the stored lines of a document into its total. The document kind picks the table to read,
 * the rows become line inputs, and StoredLinesTotal adds the kind's tax settings and computes the
 * amount. Since the reading path ends in the same function that serves lines already in memory,
 * both give one result for the same lines and terms.
 */
#include "revenue/documents/StoredDocumentTotal.h"

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <vector>

namespace revenue::documents {

qv::Currency StoredDocumentTotal(StoredDocument kind, const QString& cursorName, const QString& objectName,
                                 const StoredKey& key, const StoredTerms& terms)
{
    const bool draft = kind == StoredDocument::Draft;
    // Both statements return the same five values and take the same seven key values in the same
    // order, so one set of binds and reads serves either table. A change to one column list or
    // condition must be made in both.
    const QString sql = draft
        ? QStringLiteral("SELECT IvaIepsTmp, ivalintmp, TasaIepsTmp, punitmp, cantidadtmp FROM ZEP.FACTTMP1 "
                         "WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND numfacttmp = ? "
                         "AND tipctetmp = ? AND tipdoctmp = ? "
                         "ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp")
        : QStringLiteral("SELECT IvaIeps, ivalin, TasaIeps, puni, cantidad FROM ZEP.FACT1 "
                         "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? "
                         "AND tipcte = ? AND tipdoc = ? "
                         "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac");
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursorName, objectName, sql);
    c.SetFetchSize(10);
    c.SetShort(1, key.branch);
    c.SetShort(2, key.unit);
    c.SetShort(3, key.warehouse);
    c.SetText(4, key.series);
    c.SetText(5, key.number);
    c.SetShort(6, key.tipcte);
    c.SetShort(7, key.tipdoc);
    std::vector<LineInput> lines;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        LineInput l;
        l.vatOnIeps = c.GetShort(1) == 1;
        l.vatRate = c.GetCurrency(2);
        l.iepsRate = c.GetCurrency(3);
        l.unitPrice = c.GetCurrency(4);
        l.quantity = c.GetCurrency(5);
        lines.push_back(l);
    }
    c.SetClosable();
    return StoredLinesTotal(kind, lines, terms);
}

qv::Currency StoredLinesTotal(StoredDocument kind, const std::vector<LineInput>& lines, const StoredTerms& terms)
{
    // Each flag counts only at exactly 1; retban 1 with factreten 0 passes freight true and iron
    // false.
    const bool freight = terms.retban == 1, iron = terms.factreten == 1;
    const TaxOptions options = kind == StoredDocument::Draft ? TaxOptions::ForDraft(terms.discountPercent, freight, iron)
                                                             : TaxOptions::ForCfdi(terms.discountPercent, freight, iron);
    return ComputeDocument(lines, options).total;
}

} // namespace revenue::documents
