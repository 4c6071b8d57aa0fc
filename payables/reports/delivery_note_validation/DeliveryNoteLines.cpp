/*
 * Selects delivery-note lines by date kind and by the panel's ranges, and turns stored document
 * codes into printed text. The reader builds its SQL from the filter and the wanted order, binds
 * the values and fills one line object per row. A row must also pass Accepts before the caller's
 * function gets it, so the WHERE clause and Accepts have to change together. Callers that print
 * group totals depend on the sort keys built here.
 */
#include "payables/reports/delivery_note_validation/DeliveryNoteLines.h"

#include "runtime/core/DateText.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QHash>

using qv::data::Cursor;

namespace payables::reports {

namespace {

// Both ends count as inside. This plain overload is chosen for dates and the template below for
// numbers, whose three arguments must share one type.
bool within(const qv::Date& d, const qv::Date& from, const qv::Date& to) { return d >= from && d <= to; }

template <typename T>
bool within(T v, T lo, T hi)
{
    return v >= lo && v <= hi;
}

// The leading keys must match the groups a report closes; changing their order would split one
// group into several totals. Each order ends with the note number, so the lines of the innermost
// group come out by note.
QString orderBy(LineOrder order)
{
    switch (order) {
    case LineOrder::Supplier:
        return QStringLiteral("T1.provnum, T1.emprempr, T1.emprsuc, T1.empralma, T1.notent");
    case LineOrder::Branch:
        return QStringLiteral("T1.emprempr, T1.emprsuc, T1.provnum, T1.empralma, T1.notent");
    case LineOrder::Warehouse:
        return QStringLiteral("T1.empralma, T1.emprempr, T1.emprsuc, T1.notent");
    case LineOrder::BranchWarehouse:
        return QStringLiteral("T1.emprempr, T1.emprsuc, T1.empralma, T1.provnum, T1.notent");
    }
    return {};
}

} // namespace

bool Accepts(const DeliveryNoteFilter& f, const DeliveryNoteLine& l)
{
    if (f.id < 21 || f.id > 23)
        return false;
    // A date kind other than 2 and 3 leaves the pointer null, and the line is refused.
    const qv::Date* date = f.fechade == 2 ? &l.delivered : f.fechade == 3 ? &l.paid : nullptr;
    if (!date || !within(*date, f.fein, f.fefi))
        return false;
    // Codes are trimmed on both sides, so that padding blanks from the table or the panel do not
    // make equal codes differ.
    const QString status = l.status.trimmed(), type = l.tipago.trimmed();
    return within(l.branch, f.suc1, f.suc2) && within(l.unit, f.uop1, f.uop2) && l.provcls == 1 &&
           within(l.supplier, f.prov1, f.prov2) &&
           (status == f.estatus1.trimmed() || status == f.estatus2.trimmed() || status == f.estatus3.trimmed()) &&
           within(l.crecib, f.crecib1, f.crecib2) &&
           (type == f.tipago1.trimmed() || type == f.tipago2.trimmed()) && within(l.rubro, f.rubro1, f.rubro2) &&
           within(l.tiporne, f.tiporne1, f.tiporne2);
}

void ReadDeliveryNoteLines(const DeliveryNoteFilter& f, LineOrder order, const QString& object,
                           const QString& cursor, const std::function<void(const DeliveryNoteLine&)>& take)
{
    if (f.id < 21 || f.id > 23 || (f.fechade != 2 && f.fechade != 3))
        return;
    // In warehouse order the supplier and unit tables are not joined, and supplierName and
    // unitName stay empty. The other orders use inner joins, so a note without a matching supplier
    // or unit row is left out.
    const bool names = order != LineOrder::Warehouse;
    const QString dateColumn = f.fechade == 2 ? QStringLiteral("T1.fchrne") : QStringLiteral("T1.fechcr");
    // One statement per date kind: the range applies to that date alone.
    QString sql = QStringLiteral(
        "SELECT T1.rubro, T1.tipago, T1.status1, T1.provcls, T1.tiporne, T3.emprnoma, %1 T1.imprne, T1.ivarne, "
        "T1.impieps, T1.impisr, T1.cpordensuministro, T1.pedido, T1.fechcr, T1.fchrne, T1.fchint, T1.factur, "
        "T1.crecib, T1.notent, T1.empralma, T1.emprsuc, T1.emprempr, T1.provnum FROM ZEP.CARGA1 T1 "
        "INNER JOIN ZEP.EMPRE2 T3 ON T3.emprempr = T1.emprempr AND T3.emprsuc = T1.emprsuc AND "
        "T3.empralma = T1.empralma %2"
        "WHERE %3 >= ? AND %3 <= ? AND T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND "
        "T1.emprsuc <= ? AND T1.provcls = 1 AND T1.provnum >= ? AND T1.provnum <= ? AND T1.status1 IN (?, ?, ?) "
        "AND T1.crecib >= ? AND T1.crecib <= ? AND T1.tipago IN (?, ?) AND T1.rubro >= ? AND T1.rubro <= ? AND "
        "T1.tiporne >= ? AND T1.tiporne <= ? ORDER BY %4")
                      .arg(names ? QStringLiteral("T4.provnom, T2.emprnoms,") : QString(),
                           names ? QStringLiteral("INNER JOIN ZEP.EMPRE1 T2 ON T2.emprempr = T1.emprempr AND "
                                                  "T2.emprsuc = T1.emprsuc INNER JOIN ZEP.PROV T4 ON "
                                                  "T4.provcls = T1.provcls AND T4.provnum = T1.provnum ")
                                 : QString(),
                           dateColumn, orderBy(order));
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, f.fechade == 2 ? cursor : cursor + u'P', object, sql);
    c.SetFetchSize(10);
    // Values are bound by position, in the order of the question marks. The branch range (suc1,
    // suc2) goes to emprempr and the unit range (uop1, uop2) to emprsuc.
    c.SetDate(1, f.fein).SetDate(2, f.fefi);
    c.SetShort(3, f.suc1).SetShort(4, f.suc2).SetShort(5, f.uop1).SetShort(6, f.uop2);
    c.SetLong(7, f.prov1).SetLong(8, f.prov2);
    c.SetText(9, f.estatus1).SetText(10, f.estatus2).SetText(11, f.estatus3);
    c.SetLong(12, f.crecib1).SetLong(13, f.crecib2);
    c.SetText(14, f.tipago1).SetText(15, f.tipago2);
    c.SetShort(16, f.rubro1).SetShort(17, f.rubro2).SetShort(18, f.tiporne1).SetShort(19, f.tiporne2);
    // The two name columns sit at 7 and 8, so every later column shifts by 2 when they are
    // selected: imprne is column 9 with names and 7 without, provnum 24 and 22. A column added to
    // the SELECT must be matched in the numbers below.
    const int n = names ? 2 : 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        DeliveryNoteLine l;
        l.rubro = c.GetShort(1);
        l.tipago = c.GetText(2);
        l.status = c.GetText(3);
        l.provcls = c.GetShort(4);
        l.tiporne = c.GetShort(5);
        l.warehouseName = c.GetText(6);
        if (names) {
            l.supplierName = c.GetText(7);
            l.unitName = c.GetText(8);
        }
        l.amount = c.GetCurrency(7 + n);
        l.vat = c.GetCurrency(8 + n);
        l.ieps = c.GetCurrency(9 + n);
        l.isr = c.GetCurrency(10 + n);
        l.supplyOrder = c.GetLong(11 + n);
        l.order = c.GetText(12 + n);
        l.paid = qvdtfun_mod::IsoToDate(c.GetDate(13 + n));
        l.delivered = qvdtfun_mod::IsoToDate(c.GetDate(14 + n));
        l.due = qvdtfun_mod::IsoToDate(c.GetDate(15 + n));
        l.invoice = c.GetText(16 + n);
        l.crecib = c.GetLong(17 + n);
        l.note = c.GetLong(18 + n);
        l.warehouse = c.GetText(19 + n);
        l.unit = c.GetShort(20 + n);
        l.branch = c.GetShort(21 + n);
        l.supplier = c.GetLong(22 + n);
        if (Accepts(f, l))
            take(l);
    }
    c.SetClosable();
}

// A code missing from the table, such as 7, gives an empty text, and so do 25, 26 and 66 without
// adjustments.
QString DocumentTypeText(short code, bool adjustments)
{
    static const QHash<short, QString> texts = {
        {1, QStringLiteral("COMPRA")},
        {2, QStringLiteral("DEVOLUCION")},
        {3, QStringLiteral("NOTA CRED.")},
        {4, QStringLiteral("NOTA CARGO")},
        {5, QStringLiteral("MSB")},
        {6, QStringLiteral("ZEZ.IVA")},
        {8, QStringLiteral("DES.AD.PROV.")},
        {9, QStringLiteral("ZEZ.PRE.FACT.")},
        {10, QStringLiteral("RED.ZEZ.FACT.")},
        {15, QStringLiteral("SERV.DE COMERCIALIZACION")},
        {19, QStringLiteral("BONIFICACIÓN")},
        {20, QStringLiteral("PEN.INCUMPLIMIENTO")},
        {21, QStringLiteral("REC.ANA.CALIDAD")},
        {22, QStringLiteral("DEP.REC.GARANTÍA")},
        {23, QStringLiteral("OTR.RECUPERACIONES")},
        {24, QStringLiteral("REINTEGRO GARANT.CUMPLIM.")},
    };
    if (adjustments) {
        if (code == 25 || code == 26)
            return QStringLiteral("IEPS");
        if (code == 66)
            return QStringLiteral("AJ - IVA");
    }
    return texts.value(code);
}

} // namespace payables::reports
