#include "revenue/issue/DraftTotal.h"

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <vector>

namespace revenue::issue {

qv::Currency DraftTotal(const QString& cursorName, const QString& objectName, const DraftKeyValues& key,
                        const DraftHeaderFlags& flags)
{
    using namespace revenue::documents;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursorName, objectName,
        QStringLiteral("SELECT emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp, "
                       "IvaIepsTmp, ivalintmp, TasaIepsTmp, punitmp, cantidadtmp FROM ZEP.FACTTMP1 "
                       "WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND numfacttmp = ? "
                       "AND tipctetmp = ? AND tipdoctmp = ? "
                       "ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp"));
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
        l.vatOnIeps = c.GetShort(9) == 1;
        l.vatRate = c.GetCurrency(10);
        l.iepsRate = c.GetCurrency(11);
        l.unitPrice = c.GetCurrency(12);
        l.quantity = c.GetCurrency(13);
        lines.push_back(l);
    }
    c.SetClosable();
    const TaxOptions opts = TaxOptions::ForDraft(flags.discountPercent, flags.retban == 1, flags.factreten == 1);
    return ComputeDocument(lines, opts).total;
}

} // namespace revenue::issue
