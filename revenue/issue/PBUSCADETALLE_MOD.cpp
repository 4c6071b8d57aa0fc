/*
 * Collects the header rows of a draft from ZEP.FACTTMP and has DraftTotal turn each one's key and
 * flags into an amount. Find also tells whether a header was read, while Execute passes on the
 * total alone.
 */
#include "revenue/issue/PBUSCADETALLE_MOD.h"

#include "revenue/issue/DraftTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"

namespace PBUSCADETALLE_MOD {

// The number is bound as received, neither trimmed nor padded, so it has to arrive in the form the
// table stores.
bool Find(short branch, short unit, const QString& series, short tipdoc, const QString& number,
          qv::Currency& total)
{
    using qv::data::Cursor;
    qvcsgral_MOD::ConnectOnce();
    Cursor& h = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08942"), QStringLiteral("PBUSCADETALLE"),
        QStringLiteral("SELECT alfctmp, tipctetmp, numfacttmp, numsertmp, tipdoctmp, scfctmp, emfctmp, "
                       "factretentmp, retbantmp, DesctoTmp FROM ZEP.FACTTMP "
                       "WHERE emfctmp = ? AND scfctmp = ? AND tipdoctmp = ? AND numsertmp = ? AND numfacttmp = ? "
                       "ORDER BY emfctmp, scfctmp"));
    h.SetFetchSize(10);
    h.SetShort(1, branch);
    h.SetShort(2, unit);
    h.SetShort(3, tipdoc);
    h.SetText(4, series);
    h.SetText(5, number);
    // Several headers (drafts of other warehouses or client types under the
    // same number): the last one's total, as the lines are read per header.
    struct Header {
        revenue::issue::DraftKeyValues key;
        revenue::issue::DraftHeaderFlags flags;
    };
    QList<Header> headers;
    for (int st = h.FetchFirst(); st == 0; st = h.FetchNext()) {
        Header x;
        // Positions follow the SELECT list, not the WHERE order: the unit is column 6 and the
        // branch column 7. A column added in the middle shifts all that follow.
        x.key.warehouse = h.GetShort(1);
        x.key.tipcte = h.GetShort(2);
        x.key.number = h.GetText(3);
        x.key.series = h.GetText(4);
        x.key.tipdoc = h.GetShort(5);
        x.key.unit = h.GetShort(6);
        x.key.branch = h.GetShort(7);
        x.flags.factreten = h.GetShort(8);
        x.flags.retban = h.GetShort(9);
        x.flags.discountPercent = h.GetCurrency(10);
        headers << x;
    }
    h.SetClosable();
    // Cleared first, so a draft without headers does not keep the caller's earlier amount. The
    // loop then assigns and does not add: headers worth 100 and 250 give 250, not 350.
    total = qv::Currency();
    for (const Header& x : headers)
        total = revenue::issue::DraftTotal(QStringLiteral("P08944"), QStringLiteral("PBUSCADETALLE"), x.key, x.flags);
    return !headers.isEmpty();
}

void Execute(short branch, short unit, const QString& series, short tipdoc, const QString& number,
             qv::Currency& total)
{
    if (!Find(branch, unit, series, tipdoc, number, total))
        total = qv::Currency();   // no such document: no total
}

} // namespace PBUSCADETALLE_MOD
