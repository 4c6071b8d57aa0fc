/*
 * Records a payment receipt and its effects on the invoices it pays, in a single unit of work.
 * RecordReceipt takes the receipt's numbers, writes the header, and then for each invoice writes a
 * payment row and a distribution by budget item, raises the collected amount and, if asked, frees
 * the spreadsheet lines matched to it. The header has to come first, because the detail may mark
 * it. A failing step returns before the commit, so no partial receipt remains. Status 0 is
 * success, 1 from an insert is told as a duplicate, and 101 means that no row matched.
 */
#include "revenue/collected_invoice_selection/PaymentReceipt.h"

#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/lookups/PTIPCLIEN_MOD.h"
#include "revenue/payments/ReceiptNumbers.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QDateTime>
#include <cstdint>

using qv::Currency;
using qv::data::Cursor;

namespace {

// The day as yyyy-MM-dd by the database server's clock, or by this machine's when the server gives
// none. The first ten characters drop the time, and Distribution takes the year from the first
// four.
QString serverDay() {
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    return now.isEmpty() ? qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd")) : now.left(10);
}

// A text column without value holds one blank (an empty text binds as NULL).
QString blank(const QString& t, int width) {
    // Cuts to the column's width, so nine characters at width 7 keep the first seven. The
    // receipt's keys pass through here with the same widths wherever they are bound, or later
    // statements would miss the rows written earlier.
    const QString v = t.left(width);
    return v.isEmpty() ? QStringLiteral(" ") : v;
}

QString lastFour(const QString& t) { return t.size() < 4 ? t : t.right(4); }

} // namespace

// ------------------------------------------------------------------ header

namespace PAGREGACABEZALING_MOD {

// Inserts the receipt as a FACT row with tipdoc 2, while the invoices it pays have tipdoc 1. The
// client's name, address and fiscal data are looked up first and stored on the row. The result is
// the insert's status.
int Execute(const Args& a) {
    qvcsgral_MOD::ConnectOnce();
    int number = 0;
    QString name, rfc, address1, address2, city, providerPostal, methodKey, use, postal;
    short found = 0, providerMethod = 0, form = 0;
    PTIPCLIEN_MOD::Execute(a.branch, a.unit, 0, a.clientType, a.client, number, name, rfc, address1, address2, city,
                           found, providerPostal, providerMethod, form, methodKey, use, postal);
    // An unknown client does not stop the receipt: whatever the lookup left is cleared, and the
    // row is stored with blanks and zeros.
    if (found != 1) {
        number = 0;
        form = 0;
        name.clear(), rfc.clear(), address1.clear(), address2.clear(), city.clear();
        providerPostal.clear(), methodKey.clear(), use.clear();
    }
    // A receipt has no lines: its total as the lists work it out from them is
    // zero, and is stored as such (TotalDocto), so that a search by amount
    // finds it through the index instead of working it out again.
    Cursor& ins = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09832"), QStringLiteral("PAGREGACABEZALING_MOD"),
        QStringLiteral(
            "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, ncliente, ncliente2, "
            "nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, condic, consecfac, fechapago, fecfact2, "
            "comentfact, banpagare, numerbcopgo, numerctapgo, FactCodPos, f_CveFormaPago, f_CveMetodoPago, "
            "f_CveUsoCFDI, ReferDePago, ZavodArea, ReciboFiscal, PagadoCon, "
            "ctrlint, ctrlint2, paringre, ultconse, retban, pasoflujo, fpoli, reimp, cvemovcan, formapago, "
            "folsoldev, bancopago, numcheqpago, statuspago, cvecan, cvecanxx, factreten, fareacve, fctecve, fbonid, "
            "factayo, cancelcfd, factmetodopago, FactFolOfi, FactViatico, DesctoFact, FacFolCore, FacMov151, "
            "FacOrdenDocto, ElaboroZavod151, ElaboroZavodServ, f_CveRegimenFiscal, FacElaboroRecibo, UltConseRec, "
            "PagadoEn, DoctoB, FactSaldoAct, FacTipoCoreNe, "
            "fcnomemp, fcnomsuc, fcnomalm, ncuenta, cancelfac, usuaut, cuentapago, sisfact, factuser, factuserip, "
            "fperiodo, fprocesadossf, numserx, numfactx, FolioFiscal, CfdiVersion, f_Calle, TotalDocto) VALUES (?, ?, "
            "?, ?, ?, "
            "?, 2, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, 0, "
            "' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0)"));
    // Parameter numbers skip the constants in VALUES, such as tipdoc 2 and condic 1, so they do
    // not match column positions. Client type 3 stores the postal code, type 2 the payment form,
    // method key and use; for other types these stay blank or 0. An empty payment date is stored
    // as the first day of year 1.
    ins.SetShort(1, a.branch)
        .SetShort(2, a.unit)
        .SetShort(3, a.warehouse)
        .SetText(4, blank(a.series, 7))
        .SetText(5, blank(a.number, 8))
        .SetShort(6, a.clientType)
        .SetDate(7, serverDay())
        .SetLong(8, a.client)
        .SetLong(9, number)
        .SetText(10, blank(name, 150))
        .SetText(11, blank(rfc, 13))
        .SetText(12, blank(address1, 80))
        .SetText(13, blank(address2, 80))
        .SetText(14, blank(city, 40))
        .SetLong(15, a.numberValue)
        .SetDate(16, a.paymentDate.isEmptyDay() ? qv::Date::fromYmd(1, 1, 1) : a.paymentDate)
        .SetDateTime(17, qv::Date::Now())
        .SetText(18, blank(a.conceptText, 800))
        .SetShort(19, a.bank)
        .SetText(20, blank(a.account, 20))
        .SetText(21, blank(a.clientType == 3 ? providerPostal : QString(), 5))
        .SetShort(22, a.clientType == 2 ? form : 0)
        .SetText(23, blank(a.clientType == 2 ? methodKey : QString(), 3))
        .SetText(24, blank(a.clientType == 2 ? use : QString(), 3))
        .SetCurrency(25, a.reference)
        .SetShort(26, a.area)
        .SetShort(27, a.versionChoice == 2 ? 1 : 0)
        .SetShort(28, a.paymentForm);
    return ins.Execute();
}

} // namespace PAGREGACABEZALING_MOD

// ------------------------------------------------------------------ detail

namespace PAGREGADETING_MOD {

// Joins the last four of the account, the bank, and the last four of the reference: account
// 0012345678, bank 12 and reference 987654 give 5678/12/7654. With a five-digit bank the text
// reaches 15 characters, the width it is stored with.
QString ReferenceText(const QString& account, short bank, const qv::Currency& reference) {
    const QString bankText = QString::number(bank);
    const QString refText = qv::Trim(qv_stdfu_mod::StrNumber(reference, 10, 0));
    return lastFour(qv::Trim(account)) + u'/' + bankText + u'/' + lastFour(refText);
}

namespace {

// Items of rows that Execute adds beside the invoice's own lines. `add` tests for them to leave
// the reference text alone, so a new item of this kind has to be covered there too.
constexpr std::int32_t kVatItem = 7211064;
constexpr std::int32_t kRetentionItem = 39908045;

// The budget item of an IEPS rate; 0 when the rate has none of its own.
std::int32_t iepsItem(const Currency& rate) {
    // The rate has to be equal to a listed one: 0.08 gives 7211082, while 0.05 is not listed and
    // gives 0.
    static const std::pair<const char16_t*, std::int32_t> items[] = {
        {u"0.03", 7211075}, {u"0.35", 7211076}, {u"0.04", 7211077}, {u"0.06", 7211078},
        {u"0.07", 7211079}, {u"0.08", 7211082}, {u"0.09", 7211083}};
    for (const auto& [text, item] : items)
        if (Currency::fromText(text) == rate)
            return item;
    return 0;
}

// One amount to distribute, before merging: an invoice line, or a tax or retention row. `vat` and
// `ieps` reach the table only when `foreign` is set; otherwise `add` leaves them out.
struct Row {
    short origBranch = 0, origUnit = 0;
    std::int32_t item = 0;
    short area = 0;
    Currency amount, vat, ieps, vatRate, iepsRate;
    bool foreign = false;   // the line's origin branch is not the receipt's: taxes stay on its row
};

// Writes the rows of one paid invoice to ZEP.FACT2, one for each combination of receipt, invoice
// number, origin branch and unit, and item. It holds the caller's Args by reference, so it must
// not outlive them, and one object has to serve the whole call because `reference_` carries over
// between rows.
class Distribution {
public:
    Distribution(const Args& a, const QString& day) : a_(a), day_(day) {}

    // Adds to the row of the key, or inserts it. 0 or the failed write's status.
    int add(const Row& r) {
        Cursor& find = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("P09858"), QStringLiteral("PAGREGADETING_MOD"),
            QStringLiteral("SELECT CgImporteF, CgImpIvaF, CgImpIepsF FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? "
                           "AND AlmCve = ? AND numser = ? AND ConsecutivoFact = ? AND FolioFactTmp1 = ? AND "
                           "CgSucOriF = ? AND CgUniOriF = ? AND CgPartidaF = ?"));
        bindKey(find, r);
        // Two lines with the same item and origin end in one row: 200.00 and then 50.00 leave
        // 250.00. The area is not in the key, so a merged row keeps the area it was inserted with.
        const bool found = find.FetchFirst() == 0;
        Currency amount, vat, ieps;
        if (found) {
            amount = find.GetCurrency(1);
            vat = find.GetCurrency(2);
            ieps = find.GetCurrency(3);
        }
        find.SetClosable();
        if (found) {
            Cursor& up = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, QStringLiteral("P09859"), QStringLiteral("PAGREGADETING_MOD"),
                QStringLiteral("UPDATE ZEP.FACT2 SET CgImporteF = ?, CgImpIvaF = ?, CgImpIepsF = ? WHERE SucCve = ? "
                               "AND UopCve = ? AND AlmCve = ? AND numser = ? AND ConsecutivoFact = ? AND "
                               "FolioFactTmp1 = ? AND CgSucOriF = ? AND CgUniOriF = ? AND CgPartidaF = ?"));
            // Own-branch rows write back the taxes they already had, since those amounts go to
            // separate rows and would otherwise count twice. Only a row from another branch
            // accumulates them.
            up.SetCurrency(1, qv_stdfu_mod::Round(amount + r.amount, 2))
                .SetCurrency(2, qv_stdfu_mod::Round(r.foreign ? vat + r.vat : vat, 2))
                .SetCurrency(3, qv_stdfu_mod::Round(r.foreign ? ieps + r.ieps : ieps, 2));
            bindKey(up, r, 3);
            return up.Execute();
        }
        // Only a newly inserted line row composes the reference. Tax and retention rows take the
        // text composed last, which is why a line has to be added before its taxes.
        if (r.item != kVatItem && r.item != kRetentionItem && !isIepsRow(r))
            reference_ = ReferenceText(a_.account, a_.bank, a_.reference);
        Cursor& ins = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("P098510"), QStringLiteral("PAGREGADETING_MOD"),
            QStringLiteral("INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, "
                           "CgSucOriF, CgUniOriF, CgPartidaF, CgFechaFactF, CgAyoF, CgFolioF, CgTpoDocF, CgAreaF, "
                           "CgImporteF, CgRfcF, CgLugarExpedF, CgTpoIvaF, CgImpIvaF, CgImpIepsF, CgFolioCFDI, "
                           "NumFolioFact, CgTasaIepsF, CgTasaIvaF, CgSerieOrigen, CgmFactFolioF, OrdenDoctoF, "
                           "AlmDoctoF, CgCanalF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 12, ?, ?, ?, ' ', ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"));
        bindKey(ins, r);
        // The constant 12 in VALUES sits between parameters 12 and 13. Tax type, tax amounts and
        // rates are filled only for a row from another branch and are zero otherwise.
        ins.SetDate(10, day_)
            .SetShort(11, short(day_.left(4).toInt()))
            .SetLong(12, std::int32_t(qv_stdfu_mod::ToLong(qv::Trim(a_.number))))
            .SetShort(13, r.area)
            .SetCurrency(14, qv_stdfu_mod::Round(r.amount, 2))
            .SetText(15, blank(qv::RTrim(a_.rfc), 13))
            .SetCurrency(16, r.foreign ? Currency::fromInt(4) : Currency())
            .SetCurrency(17, r.foreign ? qv_stdfu_mod::Round(r.vat, 2) : Currency())
            .SetCurrency(18, r.foreign ? qv_stdfu_mod::Round(r.ieps, 2) : Currency())
            .SetText(19, blank(qv::RTrim(a_.uuid), 36))
            .SetText(20, blank(a_.numfact, 8))
            .SetCurrency(21, r.foreign ? r.iepsRate : Currency())
            .SetCurrency(22, r.foreign ? r.vatRate : Currency())
            .SetText(23, blank(a_.numser, 7))
            .SetText(24, blank(reference_, 15));
        return ins.Execute();
    }

private:
    // The range spans the table of iepsItem, so an item added there outside 7211075 to 7211083 has
    // to widen it.
    static bool isIepsRow(const Row& r) { return r.item >= 7211075 && r.item <= 7211083; }
    // Binds the nine key columns from position offset + 1, in the order in which the three
    // statements of `add` list them. The UPDATE has three SET values first, so its key starts at
    // parameter 4.
    void bindKey(Cursor& c, const Row& r, int offset = 0) {
        c.SetShort(offset + 1, a_.branch)
            .SetShort(offset + 2, a_.unit)
            .SetShort(offset + 3, a_.warehouse)
            .SetText(offset + 4, blank(a_.series, 7))
            .SetText(offset + 5, blank(a_.consecutive, 8))
            .SetText(offset + 6, blank(a_.numfact, 8))
            .SetShort(offset + 7, r.origBranch)
            .SetShort(offset + 8, r.origUnit)
            .SetLong(offset + 9, r.item);
    }

    const Args& a_;
    QString day_;
    QString reference_;   // as last composed in this call
};

} // namespace

// Records one paid invoice on the receipt: the retention mark, the payment row in FACTCXC, then
// the distribution in FACT2. It opens no unit of work itself, so when a step fails the caller's
// unit has to undo the steps before it. The result is 0 or the status of the failed write.
int Execute(const Args& a) {
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const bool retention = a.retban == 1 || a.factreten == 1;

    if (retention) {
        Cursor& mark = Cursor::Declare(conn, QStringLiteral("P09853"), QStringLiteral("PAGREGADETING_MOD"),
                                       QStringLiteral("UPDATE ZEP.FACT SET retban = 1 WHERE emfc = ? AND scfc = ? AND "
                                                      "alfc = ? AND numser = ? AND numfact = ? AND retban = 0"));
        mark.SetShort(1, a.branch).SetShort(2, a.unit).SetShort(3, a.warehouse).SetText(4, blank(a.series, 7))
            .SetText(5, blank(a.number, 8));
        const int st = mark.Execute();
        // A second invoice with retention finds the receipt already marked, so `retban = 0`
        // matches nothing; 101 is accepted for that reason.
        if (st != 0 && st != 101)
            return st;
    }

    // The paid-document row: the receipt's next payment number.
    Cursor& last = Cursor::Declare(conn, QStringLiteral("P09854"), QStringLiteral("PAGREGADETING_MOD"),
                                   QStringLiteral("SELECT MAX(cxcNoPago) FROM ZEP.FACTCXC WHERE emfc = ? AND scfc = ? "
                                                  "AND alfc = ? AND numser = ? AND numfact = ?"));
    last.SetShort(1, a.branch).SetShort(2, a.unit).SetShort(3, a.warehouse).SetText(4, blank(a.series, 7))
        .SetText(5, blank(a.number, 8));
    // Payments already on the receipt count, those written earlier in the same unit included: with
    // 2 as the highest, this one is 3.
    const short payment = short((last.FetchFirst() == 0 ? last.GetShort(1) : 0) + 1);
    last.SetClosable();
    Cursor& cxc = Cursor::Declare(
        conn, QStringLiteral("P09855"), QStringLiteral("PAGREGADETING_MOD"),
        QStringLiteral("INSERT INTO ZEP.FACTCXC (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago, "
                       "cxcFolioFiscal, cxcFechaPago, cxcMoneda, cxcMetodoPago, cxcFormaPago, cxcImporte, CxcNumSer, "
                       "CxcNumFact, cxcImporteFact) VALUES (?, ?, ?, ?, ?, ?, 2, ?, ?, ?, 'MXN', ?, ?, ?, ?, ?, ?)"));
    // Parameter 12 is the amount paid now, parameter 15 what was still owed before it.
    cxc.SetShort(1, a.branch)
        .SetShort(2, a.unit)
        .SetShort(3, a.warehouse)
        .SetText(4, blank(a.series, 7))
        .SetText(5, blank(a.number, 8))
        .SetShort(6, a.clientType)
        .SetShort(7, payment)
        .SetText(8, blank(qv::RTrim(a.uuid), 36))
        .SetDate(9, a.paymentDate.isEmptyDay() ? qv::Date::fromYmd(1, 1, 1) : a.paymentDate)
        .SetText(10, blank(qv::RTrim(a.paymentMethod), 3))
        .SetShort(11, a.paymentForm)
        .SetCurrency(12, a.amount)
        .SetText(13, blank(a.numser, 7))
        .SetText(14, blank(a.numfact, 8))
        .SetCurrency(15, a.balance);
    if (const int st = cxc.Execute(); st != 0)
        return st;

    // Retention base: the whole document's lines, neither discounted nor proportioned.
    Currency retained;
    if (retention) {
        Cursor& base = Cursor::Declare(conn, QStringLiteral("P098520"), QStringLiteral("PAGREGADETING_MOD"),
                                       QStringLiteral("SELECT L.cantidad, L.puni FROM ZEP.FACT1 L INNER JOIN ZEP.FACT F "
                                                      "ON F.emfc = L.emfc AND F.scfc = L.scfc AND F.alfc = L.alfc AND "
                                                      "F.numser = L.numser AND F.numfact = L.numfact AND F.tipcte = "
                                                      "L.tipcte AND F.tipdoc = L.tipdoc WHERE F.emfc = ? AND F.scfc = "
                                                      "? AND F.alfc = ? AND F.numser = ? AND F.numfact = ? AND "
                                                      "F.tipdoc = 1"));
        base.SetShort(1, a.emfc).SetShort(2, a.scfc).SetShort(3, a.alfc).SetText(4, blank(a.numser, 7))
            .SetText(5, blank(a.numfact, 8));
        Currency sum;
        // Products are summed unrounded and the 4 % is rounded once at the end: 2 at 500.00 plus 1
        // at 250.00 make 1250.00, of which 50.00 is retained.
        for (int st = base.FetchFirst(); st == 0; st = base.FetchNext())
            sum += base.GetCurrency(1) * base.GetCurrency(2);
        base.SetClosable();
        retained = qv_stdfu_mod::Round(sum * Currency::fromText(u"0.04"), 2);
    }

    // The proportion of a partial payment.
    const bool partial = a.amount != a.total;
    // 250.00 paid of 1000.00 gives 0.25. A zero total keeps 1.0, which avoids dividing by zero.
    const double proportion = partial && !a.total.isZero() ? a.amount.toDouble() / a.total.toDouble() : 1.0;

    Cursor& lines = Cursor::Declare(
        conn, QStringLiteral("P09857"), QStringLiteral("PAGREGADETING_MOD"),
        QStringLiteral("SELECT T1.ppartida, T1.AreaZavodFac, T1.cantidad, T1.puni, T1.TasaIeps, T2.DesctoFact, "
                       "T1.suc, T1.Uoperativa, T1.ivalin FROM ZEP.FACT1 T1 INNER JOIN ZEP.FACT T2 ON T1.emfc = "
                       "T2.emfc AND T1.scfc = T2.scfc AND T1.alfc = T2.alfc AND T1.numser = T2.numser AND T1.numfact "
                       "= T2.numfact AND T1.tipcte = T2.tipcte AND T1.tipdoc = T2.tipdoc WHERE T1.emfc = ? AND "
                       "T1.scfc = ? AND T1.alfc = ? AND T1.numser = ? AND T1.numfact = ? AND T1.tipdoc = 1 ORDER BY "
                       "T1.emfc, T1.scfc, T1.alfc, T1.numser, T1.numfact, T1.consfac"));
    lines.SetShort(1, a.emfc).SetShort(2, a.scfc).SetShort(3, a.alfc).SetText(4, blank(a.numser, 7))
        .SetText(5, blank(a.numfact, 8));
    std::vector<Row> rows;
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
        Row r;
        r.item = lines.GetLong(1);
        r.area = lines.GetShort(2);
        const Currency qty = lines.GetCurrency(3), price = lines.GetCurrency(4);
        r.iepsRate = lines.GetCurrency(5);
        const Currency discountPercent = lines.GetCurrency(6);
        r.origBranch = lines.GetShort(7);
        r.origUnit = lines.GetShort(8);
        const Currency ivalin = lines.GetCurrency(9);
        // For 2 at 100.00 with 10 % discount, IEPS 0.08 and VAT 0.16, the discount is 20.00 and
        // IEPS is 0.08 of 180.00, or 14.40. The amount is the undiscounted 200.00, and VAT is 0.16
        // of that, 32.00.
        const Currency gross = qty * price;
        const Currency discount = qv_stdfu_mod::Round(gross * discountPercent / Currency::fromInt(100), 2);
        r.ieps = qv_stdfu_mod::Round((gross - discount) * r.iepsRate, 2);
        r.amount = qv_stdfu_mod::Round(price * qty, 2);
        if (ivalin > Currency()) {
            r.vatRate = ivalin;
            r.vat = qv_stdfu_mod::Round(r.amount * ivalin, 2);
        }
        if (partial) {
            // Paying a quarter turns those figures into 50.00, 8.00 and 3.60. The products stay
            // unrounded here; `add` rounds when it writes.
            r.amount = r.amount * proportion;
            r.vat = r.vat * proportion;
            r.ieps = r.ieps * proportion;
        }
        r.foreign = r.origBranch != a.branch;
        rows.push_back(r);
    }
    lines.SetClosable();

    const QString day = serverDay();
    Distribution dist(a, day);
    short lastArea = 0;
    for (const Row& r : rows) {
        // The last line's area is kept for the retention row, which belongs to no single line.
        lastArea = r.area;
        if (const int st = dist.add(r); st != 0)
            return st;
        if (r.foreign)
            continue;
        // The line's own branch: its VAT at 16 % and its IEPS go to rows of their own.
        if (r.vatRate == Currency::fromText(u"0.16") && !r.vat.isZero()) {
            // The copy keeps origin and area and changes only item and amount. As it is not
            // foreign, `add` writes the VAT as the row's amount and ignores the copied tax fields.
            Row v = r;
            v.item = kVatItem;
            v.amount = r.vat;
            if (const int st = dist.add(v); st != 0)
                return st;
        }
        const std::int32_t item = iepsItem(r.iepsRate);
        if (item != 0 && !r.ieps.isZero()) {
            Row e = r;
            e.item = item;
            e.amount = r.ieps;
            if (const int st = dist.add(e); st != 0)
                return st;
        }
    }
    if (retention) {
        // One row for the whole document, under the invoice's own branch and unit rather than a
        // line's. With `foreign` left false it carries only the retained amount.
        Row t;
        t.item = kRetentionItem;
        t.origBranch = a.emfc;
        t.origUnit = a.scfc;
        t.area = lastArea;
        t.amount = retained;
        if (const int st = dist.add(t); st != 0)
            return st;
    }
    return 0;
}

} // namespace PAGREGADETING_MOD

// ------------------------------------------------------------------- chain

namespace revenue::collected {

// Runs the steps in their required order and turns their statuses into a Recorded value. `out` is
// cleared at the start and gets the numbers only after the commit, so on failure it holds at most
// the cause and the invoice that failed.
Recorded RecordReceipt(const ReceiptRequest& q, ReceiptResult& out) {
    out = {};
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    QString number, consecutive;
    int numberValue = 0;
    // A statement that did not do its part ends the receipt (the unit of
    // work undoes it), the database's refusal told with its cause.
    const auto refused = [&out](int status) {
        out.cause = qv::data::RefusalCause(status == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                      : status);
        return Recorded::NotSaved;
    };
    // Two numbers are needed: `number` identifies the receipt in FACT and FACTCXC, `consecutive`
    // its distribution rows in FACT2. The second is asked for only when the first was given.
    int st = PFOLRECIBOS_MOD::Execute(q.branch, q.unit, q.series, number, numberValue);
    if (st == 0)
        st = PFOLIOSCONSEFACT2_MOD::Execute(q.branch, q.unit, q.series, consecutive);
    if (st != 0) {
        // 1: no number left in the series, nothing refused
        out.cause = st == 1 ? QStringLiteral("la serie %1 no tiene más números").arg(qv::RTrim(q.series))
                            : qv::data::RefusalCause(st);
        return Recorded::NoNumber;
    }

    PAGREGACABEZALING_MOD::Args h;
    h.branch = q.branch;
    h.unit = q.unit;
    h.series = q.series;
    h.number = number;
    h.clientType = q.clientType;
    h.client = q.client;
    h.bank = q.bank;
    h.account = q.account;
    h.reference = q.reference;
    h.paymentDate = q.paymentDate;
    h.area = q.area;
    h.numberValue = numberValue;
    h.conceptText = q.conceptText;
    h.paymentForm = q.paymentForm;
    h.versionChoice = q.versionChoice;
    // Status 1 is told as Duplicate without a cause text; other failures go through `refused`,
    // which fills it in.
    if (const int header = PAGREGACABEZALING_MOD::Execute(h); header != 0)
        return header == 1 ? Recorded::Duplicate : refused(header);

    for (const PaidInvoice& p : q.invoices) {
        PAGREGADETING_MOD::Args d;
        d.branch = q.branch;
        d.unit = q.unit;
        d.series = q.series;
        d.number = number;
        d.clientType = q.clientType;
        d.emfc = p.emfc;
        d.scfc = p.scfc;
        d.alfc = p.alfc;
        d.numser = p.numser;
        d.numfact = p.numfact;
        d.uuid = p.uuid;
        d.factreten = p.factreten;
        d.retban = p.retban;
        d.total = p.total;
        // What is owed before this payment: a total of 1000.00 with 300.00 collected gives 700.00,
        // whatever is paid now.
        d.balance = p.total - p.collected;
        d.paymentForm = q.paymentForm;
        d.paymentMethod = p.paymentMethod;
        d.amount = p.amount;
        d.consecutive = consecutive;
        d.rfc = q.rfc;
        d.bank = q.bank;
        d.account = q.account;
        d.reference = q.reference;
        d.paymentDate = q.paymentDate;
        if (const int detail = PAGREGADETING_MOD::Execute(d); detail != 0) {
            out.failedInvoice = p.numfact;
            return detail == 1 ? Recorded::Duplicate : refused(detail);
        }
        // A refusal that brings a text is passed on as the cause; one without text is told as
        // OverTotal.
        if (QString why; !PMARCAFOLIOSING_MOD::Execute(p.emfc, p.scfc, p.alfc, p.numser, p.numfact, p.amount, &why)) {
            out.failedInvoice = p.numfact;
            if (why.isEmpty())
                return Recorded::OverTotal;
            out.cause = why;
            return Recorded::NotSaved;
        }
        if (q.clearSpreadsheetKeys) {
            Cursor& clear = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, QStringLiteral("P10065"), QStringLiteral("PMARCAEXCEL_MOD"),
                QStringLiteral("UPDATE ZEP.PASECFDIPAGO SET NOEXISTE = 'N', EXCEMFC = NULL, EXCSCFC = NULL, "
                               "EXCALFC = NULL, EXCNUMSER = NULL, EXCNUMFACT = NULL, EXCTIPCTE = NULL, EXCTIPDOC = "
                               "NULL WHERE EXCEMFC = ? AND EXCSCFC = ? AND EXCALFC = ? AND EXCNUMSER = ? AND "
                               "EXCNUMFACT = ?"));
            // Matches the document key that PMARCAEXCEL_MOD::Execute wrote on the line, not the
            // sheet's own series and number.
            clear.SetShort(1, p.emfc).SetShort(2, p.scfc).SetShort(3, p.alfc).SetText(4, blank(p.numser, 7))
                .SetText(5, blank(p.numfact, 8));
            // An invoice that no spreadsheet line points to matches nothing, so 101 does not end
            // the receipt.
            if (const int cleared = clear.Execute(); cleared != 0 && cleared != 101)
                return refused(cleared);
        }
    }
    if (const int committed = work.Commit(); committed != 0)
        return refused(committed);
    out.number = number;
    out.numberValue = numberValue;
    out.consecutive = consecutive;
    return Recorded::Done;
}

} // namespace revenue::collected
