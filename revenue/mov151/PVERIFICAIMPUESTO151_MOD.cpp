/*
 * Works in three passes: it loads the distribution rows, adds up the tax of the draft's lines per
 * origin, then updates the tax rows whose amount differs. The write function does all of this and
 * commits at its end, while Execute wraps it and rolls back on a nonzero status. In the reads, 0
 * means a row and 101 the end of the rows; any other status ends the work before an update is
 * sent.
 */
#include "revenue/mov151/PVERIFICAIMPUESTO151_MOD.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/mov151/Mov151Draft.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QMap>
#include <QPair>

namespace PVERIFICAIMPUESTO151_MOD {

using qv::Currency;
using qv::data::Cursor;

namespace {
const QString Object = QStringLiteral("PVERIFICAIMPUESTO151");
Cursor& declare(const char* name, const char* sql)
{
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(name), Object, QString::fromLatin1(sql));
}
using Origin = QPair<short, short>;
} // namespace

namespace {

int write(short branch, short unit, short warehouse, const QString& series, const QString& number,
          short /*remissionBranch*/, short /*remissionUnit*/, const QString& distribution)
{
    qvcsgral_MOD::ConnectOnce();

    // The distribution of the draft, and the origin of its distribution-cost row.
    struct Row {
        QString folio;
        Origin origin;
        std::int32_t item = 0;
        Currency amount;
    };
    // Kept in memory because no row can be corrected until all the lines are added up, and because
    // the cost row, which may come anywhere in the order, decides where some lines count.
    QList<Row> rows;
    Cursor& dist = declare("P09465",
                           "SELECT FolioFactTmp1, CgSucOriF, CgUniOriF, CgPartidaF, CgImporteF FROM ZEP.FACT2 WHERE "
                           "SucCve = ? AND UopCve = ? AND AlmCve = ? AND numser = ? AND ConsecutivoFact = ? "
                           "ORDER BY SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, "
                           "CgUniOriF, CgPartidaF");
    dist.SetShort(1, branch).SetShort(2, unit).SetShort(3, warehouse).SetText(4, series).SetText(5, distribution);
    // Taxes are worked out from every row and every line, or not written.
    int read = dist.FetchFirst();
    for (; read == 0; read = dist.FetchNext())
        rows << Row{dist.GetText(1), {dist.GetShort(2), dist.GetShort(3)}, dist.GetLong(4), dist.GetCurrency(5)};
    dist.SetClosable();
    if (read != 101)
        return read;
    // Stays 0/0 when the distribution has no cost row; with several, the last one read gives the
    // origin.
    Origin costOrigin;
    for (const Row& r : rows)
        if (r.item == revenue::mov151::DistributionCostItem)
            costOrigin = r.origin;

    // Each origin's VAT and IEPS (by budget item), from the draft's lines.
    QMap<Origin, Currency> vat;
    // Lines of one origin whose rates lead to the same item add up; different items are kept
    // apart, as each has its own row.
    QMap<Origin, QMap<std::int32_t, Currency>> ieps;
    Cursor& head = declare("P09462",
                           "SELECT alfctmp, tipctetmp, tipdoctmp, DesctoTmp FROM ZEP.FACTTMP WHERE (emfctmp = ? and "
                           "scfctmp = ?) AND (numsertmp = ?) AND (numfacttmp = ?) ORDER BY emfctmp, scfctmp");
    head.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, number);
    read = head.FetchFirst();
    if (read != 0 && read != 101) {
        head.SetClosable();
        return read;
    }
    if (read == 0) {
        // The header's own warehouse and types complete the key of the lines, and are copied out
        // before the cursor closes. The warehouse passed by the caller serves only for ZEP.FACT2.
        const short alm = head.GetShort(1), tipcte = head.GetShort(2), tipdoc = head.GetShort(3);
        const auto options = revenue::documents::TaxOptions::ForDraft(head.GetCurrency(4), false, false);
        head.SetClosable();
        Cursor& lines = declare("P09467",
                                "SELECT cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, suctmp, uoptmp FROM "
                                "ZEP.FACTTMP1 WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND "
                                "numfacttmp = ? AND tipctetmp = ? AND tipdoctmp = ? ORDER BY consfactmp");
        lines.SetFetchSize(10);
        lines.SetShort(1, branch).SetShort(2, unit).SetShort(3, alm).SetText(4, series).SetText(5, number);
        lines.SetShort(6, tipcte).SetShort(7, tipdoc);
        for (read = lines.FetchFirst(); read == 0; read = lines.FetchNext()) {
            const revenue::documents::LineInput in{lines.GetCurrency(1), lines.GetCurrency(2), lines.GetCurrency(3),
                                                   lines.GetCurrency(4), lines.GetShort(5) == 1};
            Origin origin{lines.GetShort(6), lines.GetShort(7)};
            // A line with no branch and unit of its own goes to the charge row's origin: if that
            // row is at 3/2, the tax of a 0/0 line is added to 3/2.
            if (origin == Origin{0, 0})
                origin = costOrigin;
            const auto amounts = revenue::documents::ComputeLine(in, options);
            vat[origin] += amounts.vat;
            // When IepsItem gives 0 there is no item to book the IEPS to, and the line adds only
            // its VAT.
            if (const std::int32_t item = revenue::mov151::IepsItem(in.iepsRate); item != 0)
                ieps[origin][item] += amounts.ieps;
        }
        lines.SetClosable();
        // A read that broke off would give sums that are too low, so nothing is updated from it.
        if (read != 101)
            return read;
    } else {
        head.SetClosable();
    }

    // The tax rows take their origin's tax; the others stay.
    Cursor& upd = declare("P09466",
                          "UPDATE ZEP.FACT2 SET CgImporteF = ? WHERE SucCve = ? AND UopCve = ? AND AlmCve = ? AND "
                          "numser = ? AND ConsecutivoFact = ? AND FolioFactTmp1 = ? AND CgSucOriF = ? AND "
                          "CgUniOriF = ? AND CgPartidaF = ?");
    for (const Row& r : rows) {
        Currency amount;
        // For an origin or item missing from the maps, value() gives a default amount and adds no
        // entry; this is how a row without tax comes to 0.
        if (r.item == revenue::mov151::VatItem)
            amount = vat.value(r.origin);
        else if (revenue::mov151::IsIepsItem(r.item))
            amount = ieps.value(r.origin).value(r.item);
        else
            continue;
        // Rounded once, on the sum: two lines with 0.0040 of IEPS make 0.0080 and book 0.01, where
        // rounding each line would book 0.00.
        amount = qv_stdfu_mod::Round(amount, 2);
        // Rows that already hold the right amount are not written.
        if (amount == r.amount)
            continue;
        upd.SetCurrency(1, amount).SetShort(2, branch).SetShort(3, unit).SetShort(4, warehouse).SetText(5, series);
        upd.SetText(6, distribution).SetText(7, r.folio).SetShort(8, r.origin.first).SetShort(9, r.origin.second);
        upd.SetLong(10, r.item);
        // Updates made before the failing one are undone by the rollback in Execute.
        if (const int st = upd.Execute(); st != 0)
            return st;
    }
    // The commit's status is returned too, so a failed commit also leads to the rollback.
    return qv::data::CommitAll();
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(short branch, short unit, short warehouse, const QString& series, const QString& number,
            short remissionBranch, short remissionUnit, const QString& distribution)
{
    const int status = write(branch, unit, warehouse, series, number, remissionBranch, remissionUnit, distribution);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace PVERIFICAIMPUESTO151_MOD
