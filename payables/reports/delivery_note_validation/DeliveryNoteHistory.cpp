/*
 * Finds the delivery notes still unpaid at the end of a date range and turns them into headings,
 * detail lines and group totals that a derived class draws. One set of sums is kept for each of
 * warehouse, unit, supplier and report, along with the keys of the last line. An accepted line
 * first closes the groups it ends, then is added to all four sums and passed on as detail. Breaks
 * are found by comparing neighbouring lines, so the totals rely on the ORDER BY of the statement.
 */
#include "payables/reports/delivery_note_validation/DeliveryNoteHistory.h"

#include "runtime/core/DateText.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QHash>

using qv::data::Cursor;

namespace payables::reports {

// Example: for 1 to 31 March, a note delivered on 10 March counts if it was paid on 2 April or has
// no payment date, but not if it was paid on 31 March.
bool InHistory(const DeliveryNoteFilter& f, const DeliveryNoteLine& l)
{
    return l.delivered >= f.fein && l.delivered <= f.fefi && (l.paid.isEmpty() || l.paid > f.fefi);
}

// The history's own wording wins over the shared table: 19 gives "BONIFICACIÓN 1%" here and
// "BONIFICACIÓN" there. Code 66 is in neither, as the shared call is made without adjustments, and
// gives an empty text.
QString HistoryTypeText(short code)
{
    static const QHash<short, QString> texts = {
        {19, QStringLiteral("BONIFICACIÓN 1%")}, {25, QStringLiteral("IEPS")}, {26, QStringLiteral("IVA")}};
    const auto it = texts.constFind(code);
    return it != texts.constEnd() ? *it : DocumentTypeText(code, false);
}

void HistoryWalk::Walk(const DeliveryNoteFilter& f, const QString& object, const QString& cursor)
{
    if (f.id != 24)
        return;
    // Clears what an earlier Walk on the same object left, or its sums and keys would run into the
    // first group.
    group_ = {};
    warehouse_ = unit_ = supplier_ = report_ = {};
    headed_ = false;
    // The date test is the statement's; the day after the range bounds both
    // dates so that a stored time of day on the last day still counts.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, object,
        QStringLiteral(
            "SELECT T1.provnum, T1.emprsuc, T1.emprempr, T1.fechcr, T1.fchrne, T1.tiporne, T2.provnom, "
            "T4.emprnoma, T3.emprnoms, T1.imprne, T1.impieps, T1.ivarne, T1.impisr, T1.fchint, T1.factur, "
            "T1.crecib, T1.notent, T1.empralma FROM ZEP.CARGA1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = "
            "T1.provcls AND T2.provnum = T1.provnum INNER JOIN ZEP.EMPRE1 T3 ON T3.emprempr = T1.emprempr AND "
            "T3.emprsuc = T1.emprsuc INNER JOIN ZEP.EMPRE2 T4 ON T4.emprempr = T1.emprempr AND T4.emprsuc = "
            "T1.emprsuc AND T4.empralma = T1.empralma WHERE T1.provnum >= ? AND T1.provnum <= ? AND "
            "T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ? AND T1.fchrne >= ? "
            "AND T1.fchrne < ? AND (T1.fechcr >= ? OR T1.fechcr < ? OR T1.fechcr IS NULL) "
            "ORDER BY T1.provnum, T1.emprempr, T1.emprsuc, T1.empralma, T1.notent"));
    c.SetFetchSize(10);
    const qv::Date after = f.fefi.addDays(1);
    c.SetLong(1, f.prov1).SetLong(2, f.prov2).SetShort(3, f.suc1).SetShort(4, f.suc2);
    c.SetShort(5, f.uop1).SetShort(6, f.uop2);
    c.SetDate(7, f.fein).SetDate(8, after).SetDate(9, after).SetDate(10, qv::Date::fromYmd(1000, 1, 1));
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        DeliveryNoteLine l;
        l.supplier = c.GetLong(1);
        l.unit = c.GetShort(2);
        l.branch = c.GetShort(3);
        l.paid = qvdtfun_mod::IsoToDate(c.GetDate(4));
        l.delivered = qvdtfun_mod::IsoToDate(c.GetDate(5));
        l.tiporne = c.GetShort(6);
        l.supplierName = c.GetText(7);
        l.warehouseName = c.GetText(8);
        l.unitName = c.GetText(9);
        l.amount = c.GetCurrency(10);
        l.ieps = c.GetCurrency(11);
        l.vat = c.GetCurrency(12);
        l.isr = c.GetCurrency(13);
        l.due = qvdtfun_mod::IsoToDate(c.GetDate(14));
        l.invoice = c.GetText(15);
        l.crecib = c.GetLong(16);
        l.note = c.GetLong(17);
        l.warehouse = c.GetText(18);
        if (InHistory(f, l))
            line(l);
    }
    c.SetClosable();
    // These calls are made even when no line was accepted; the hooks then get zero sums and an
    // empty group.
    WarehouseTotal(group_, warehouse_);
    UnitTotal(group_, unit_);
    SupplierTotal(group_, supplier_);
    ReportTotal(report_);
}

void HistoryWalk::line(const DeliveryNoteLine& l)
{
    const QString warehouse = l.warehouse.trimmed();
    const bool supplier = group_.supplier != 0 && l.supplier != group_.supplier;
    const bool branch = group_.branch != 0 && l.branch != group_.branch;
    const bool unit = (group_.unit != 0 && l.unit != group_.unit) || branch;
    if ((!group_.warehouse.isEmpty() && (warehouse != group_.warehouse || unit)) || supplier) {
        WarehouseTotal(group_, warehouse_);
        warehouse_ = {};
    }
    if (unit || supplier) {
        UnitTotal(group_, unit_);
        unit_ = {};
    }
    if (supplier || !headed_) {
        // On the first line the sums are still zero, which keeps a total from being drawn above
        // the first heading.
        if (!supplier_.net.isZero())
            SupplierTotal(group_, supplier_);
        supplier_ = {};
        SupplierHeading(l);
        group_.supplierName = l.supplierName;
        headed_ = true;
    }
    // The keys move on only now, because the total hooks above must still see the group that has
    // ended.
    group_.supplier = l.supplier;
    group_.branch = l.branch;
    group_.unit = l.unit;
    group_.warehouse = warehouse;
    group_.warehouseName = l.warehouseName;
    group_.unitName = l.unitName;
    for (LineSums* s : {&warehouse_, &unit_, &supplier_, &report_})
        s->add(l);
    Detail(l);
}

} // namespace payables::reports
