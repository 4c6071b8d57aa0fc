/*
 * Prints an invoice collection report in two variants, chosen by the byPayment flag that the two
 * Execute functions pass. A run opens the viewer, loads the matching invoice copies into memory,
 * copies or works out the amounts of each one, prints its band and adds it to the running sums,
 * then closes with the totals. The flag changes captions, module and cursor names and drops
 * discount and IEPS, but not the conditions that select the rows. Heading, detail and totals draw
 * at fixed x positions, so a column moved in one has to be moved in the others.
 */
#include "revenue/reports/RCOBRANCLIEN_MOD.h"
#include "common/lookups/BranchUnitNames.h"
#include "revenue/reports/RCOBRANCLIEN1_MOD.h"

#include <cstdint>

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/reports/IssuedDocuments.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QStringList>
#include <array>
#include <utility>
#include <vector>

using qv::Currency;
using qv::data::Cursor;

using namespace qv::report;

namespace revenue::reports {

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier New");
const QString kBig = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
const QString kMoney = QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00");
const QString kPlain = QStringLiteral("###,###,##0.00;-##,###,##0.00");

// Holds the amounts of one invoice and also the running sums. Run fills it by position from the
// computed document, so the order of the fields matters: they are all Currency, and swapping two
// would still compile but print amounts under the wrong caption.
struct Sums {
    Currency subtotal, vat, ieps, retention, discount, total;
    void add(const Sums& o)
    {
        subtotal += o.subtotal;
        vat += o.vat;
        ieps += o.ieps;
        retention += o.retention;
        discount += o.discount;
        total += o.total;
    }
};

struct Row {
    short branch = 0, unit = 0, status = 0, form = 0;
    std::int32_t client = 0, folio = 0;
    QString series, name, system;
    qv::Date invoiceDate, paymentDate;
    Currency copyVat, copyTotal;
};

// A bound range where 0 means "not given": none, only the upper bound (0 up
// to it), only the lower bound (that value), or both (inclusive).
void range(QString& sql, QString& name, QList<short>& values, const char* column, short lo, short hi, char tag)
{
    // SQL text, cursor name and bound values grow together, so each value stays matched to its
    // placeholder. The name takes the tag for an equality and the next letter for a range, so
    // callers must leave that next letter free: with tag 'a', bounds 3 and 0 add 'a' and bind 3,
    // while bounds 0 and 5 add 'b' and bind 0 and 5.
    if (lo == 0 && hi == 0)
        return;
    if (hi == 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
        values << lo;
        name += QLatin1Char(tag);
    } else {
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(QLatin1String(column));
        values << lo << hi;
        name += QLatin1Char(char(tag + 1));
    }
}

class CollectionRun {
public:
    // The filter is kept by reference, so it must outlive the run; both Execute functions run the
    // object within the statement that creates it.
    CollectionRun(const CollectionFilter& f, bool byPayment) : f_(f), byPayment_(byPayment), run_(14) {}

    void Run()
    {
        if (!run_.OpenGraphic(QStringLiteral("SCR"), byPayment_ ? QStringLiteral("Reporte de Cobrados")
                                                                : QStringLiteral("Reporte de Cobranza (Clientes)")))
            return;
        run_.SetHeading([this](ReportRun& r) { return heading(r); });
        // All invoices are copied out before the line statement is declared, so no fetch on the
        // invoice cursor is pending while the lines are read.
        const std::vector<Row> rows = select();
        // Reads the type 1 lines of a whole branch, unit and series. The folio is not bound: it is
        // read as text here but as a number from the invoice copy, so the loop below picks it out.
        // The join to the header supplies the retention flag and the discount percentage.
        Cursor& lines = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("R07685"), module(),
            QStringLiteral("SELECT T1.numfact, T1.cantidad, T1.puni, T1.ivalin, T1.TasaIeps, T2.retban, T2.DesctoFact "
                           "FROM ZEP.FACT1 T1 INNER JOIN ZEP.FACT T2 ON T2.emfc = T1.emfc AND T2.scfc = T1.scfc AND "
                           "T2.alfc = T1.alfc AND T2.numser = T1.numser AND T2.numfact = T1.numfact AND T2.tipcte = "
                           "T1.tipcte AND T2.tipdoc = T1.tipdoc WHERE T1.emfc = ? AND T1.scfc = ? AND T1.tipdoc = 1 "
                           "AND T1.numser = ? ORDER BY T1.emfc, T1.scfc, T1.numfact, T1.consfac"));
        lines.SetFetchSize(10);
        Sums month;
        QString monthName;
        for (const Row& r : rows) {
            QString branchText, unitText;
            // Branch 1 has fixed captions and needs no lookup. The others show a slice of the name
            // found: ten characters from position 26 for the branch, fifteen from position 5 for
            // the unit, counted from zero. A name that ends before its slice, or is not found,
            // leaves the cell empty.
            if (r.branch == 1) {
                branchText = QStringLiteral("OFNAS CENTRALES");
                unitText = QStringLiteral("TERORERIA");
            } else {
                using namespace qv::lookups;
                if (const auto n = ReadBranchName(r.branch, NameSource::View, {QStringLiteral("R07683"), module()}))
                    branchText = n->mid(26, 10);
                if (const auto n = ReadUnitName(r.branch, r.unit, NameSource::Catalog,
                                                {QStringLiteral("R07684"), module()}))
                    unitText = n->mid(5, 15);
            }
            // Starts at zero for each invoice, so a system other than KELD or ZEP still gets its
            // detail band, with zero amounts.
            Sums s;
            const QString system = r.system.trimmed();
            if (system == QLatin1String("KELD")) {
                // Only VAT and total are read from the copy; subtotal, IEPS, retention and
                // discount stay zero for these invoices and add nothing to the totals.
                s.vat = r.copyVat;
                s.total = r.copyTotal;
            } else if (system == QLatin1String("ZEP")) {
                lines.SetShort(1, r.branch).SetShort(2, r.unit).SetText(3, r.series.trimmed());
                std::vector<documents::LineInput> inputs;
                Currency discountPercent;
                bool freight = false;
                for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
                    // Compares by leading number, so the text "845" matches the copied folio 845.
                    // Lines of other folios are skipped rather than ending the loop, and a folio
                    // without lines leaves the inputs empty.
                    if (FolioNumber(lines.GetText(1)) != r.folio)
                        continue;
                    freight = lines.GetShort(6) == 1;
                    // Retention flag and discount come from the joined header and repeat on each
                    // line of a document. The paid variant passes a zero discount and a zero IEPS
                    // rate, so its amounts are worked out without them.
                    discountPercent = byPayment_ ? Currency() : lines.GetCurrency(7);
                    inputs.push_back({.quantity = lines.GetCurrency(2),
                                      .unitPrice = lines.GetCurrency(3),
                                      .vatRate = lines.GetCurrency(4),
                                      .iepsRate = byPayment_ ? Currency() : lines.GetCurrency(5)});
                }
                lines.SetClosable();
                const auto t = documents::ComputeDocument(
                    inputs, documents::TaxOptions::ForCollectionReport(discountPercent, freight));
                s = {t.subtotal, t.vat, t.ieps, t.withheld, t.discount, t.total};
            }
            detail(r, branchText, unitText, s);
            month.add(s);
            monthName = MonthName(r.invoiceDate);
        }
        Sums grand;
        // A zero total suppresses the month block, as in a run without invoices; the grand total
        // is printed either way.
        if (!month.total.isZero())
            totals(QStringLiteral("TOTAL MES DE"), monthName, month, 25);
        grand.add(month);
        totals(QStringLiteral("T O T A L :"), QString(), grand, 35);
        run_.End();
    }

private:
    QString module() const { return byPayment_ ? QStringLiteral("RCOBRANCLIEN1") : QStringLiteral("RCOBRANCLIEN"); }

    // The four date markers come first and the optional conditions follow, in the order their
    // values are collected. An invoice passes the date test when either its invoice date or its
    // payment date falls within its own range, both ends included.
    std::vector<Row> select()
    {
        // One statement per combination of the filters given; every value bound.
        QString sql = QStringLiteral(
            "SELECT succve, uopcve, clientesc, numseriesc, nomclientesc, fechapagosc, sisfactsc, totalivasc, "
            "totalfacturasc, fecfactsc, numfactsc, statussc, formapagosc FROM ZEP.FACTURACION WHERE "
            "((fecfactsc >= ? AND fecfactsc <= ?) OR (fechapagosc >= ? AND fechapagosc <= ?))");
        // Each optional condition adds its own letter, so statements with different text get
        // different names: branches 0 to 5 with payment form 1 give R07682bf.
        QString name = byPayment_ ? QStringLiteral("R07874") : QStringLiteral("R07682");
        QList<short> values;
        range(sql, name, values, "succve", f_.branchFrom, f_.branchTo, 'a');
        range(sql, name, values, "uopcve", f_.unitFrom, f_.unitTo, 'c');
        // "Todos" sets no condition on the status.
        if (f_.status != 0) {
            // The status field only switches the condition on; the two codes do the selecting.
            sql += QStringLiteral(" AND statussc IN (?, ?)");
            values << f_.statusCode1 << f_.statusCode2;
            name += u'e';
        }
        if (f_.paymentForm != 0) {
            sql += QStringLiteral(" AND formapagosc = ?");
            values << f_.paymentForm;
            name += u'f';
        }
        if (f_.subprogramme != 0) {
            sql += QStringLiteral(" AND cvesubpkeld = ?");
            values << f_.subprogramme;
            name += u'g';
        }
        range(sql, name, values, "canalsc", f_.channelFrom, f_.channelTo, 'h');
        sql += QStringLiteral(" ORDER BY succve, uopcve, numfactsc, fecfactsc");
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, module(), sql);
        c.SetFetchSize(10);
        c.SetDate(1, f_.invoiceFrom).SetDate(2, f_.invoiceTo).SetDate(3, f_.paymentFrom).SetDate(4, f_.paymentTo);
        // Markers 1 to 4 are the dates, so the first short goes to 5. Branches 2 to 4 with payment
        // form 1 bind 2, 4 and 1 to markers 5, 6 and 7.
        for (int i = 0; i < values.size(); ++i)
            c.SetShort(5 + i, values[i]);
        std::vector<Row> rows;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            Row r;
            r.branch = c.GetShort(1);
            r.unit = c.GetShort(2);
            r.client = c.GetLong(3);
            r.series = c.GetText(4);
            r.name = c.GetText(5);
            r.paymentDate = qvdtfun_mod::IsoToDate(c.GetDate(6));
            r.system = c.GetText(7);
            r.copyVat = c.GetCurrency(8);
            r.copyTotal = c.GetCurrency(9);
            r.invoiceDate = qvdtfun_mod::IsoToDate(c.GetDate(10));
            r.folio = c.GetLong(11);
            r.status = c.GetShort(12);
            r.form = c.GetShort(13);
            rows.push_back(std::move(r));
        }
        c.SetClosable();
        return rows;
    }

    // Draws the page heading and returns 180, just under the shaded caption strip that ends at
    // 179. The paid variant adds its title and leaves out the I.E.P.S. caption.
    int heading(ReportRun& r)
    {
        r.Font(kCourier, 12, true);
        r.Text(QStringLiteral("GERENCIA DE TESORERÍA"), 360, 64, 569, 81);
        if (byPayment_)
            r.Text(QStringLiteral("REPORTE DE COBRADOS"), 360, 90, 700, 107);
        r.Font(kCourier, 9, true);
        r.Text(QStringLiteral("Página:"), 885, 1, 933, 16);
        r.Font(kCourier, 9);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 940, 0, 981, 14, 258);
        r.Shade(0, 135, 1024, 179, 167);
        for (int x : {90, 160, 210, 425, 474, 521, 605})
            r.Rule(x, 135, x, 170);
        for (int x : {672, 740, 810})
            r.Rule(x, 135, x, 175);
        r.Font(kArial, 8, true);
        const std::pair<const char*, std::array<int, 4>> captions[] = {
            {"SUCURSAL", {15, 150, 72, 163}},  {"U. OPER.", {100, 150, 143, 163}}, {"CLIENTE", {163, 150, 206, 163}},
            {"NOMBRE", {290, 150, 334, 163}},  {"FECHA", {435, 150, 469, 163}},    {"FOLIO", {480, 150, 511, 163}},
            {"SUBTOTAL", {535, 150, 591, 163}}, {"I.V.A.", {625, 150, 651, 163}},  {"RETENCIÓN", {747, 150, 805, 163}},
            {"IMPORTE", {840, 160, 887, 173}}, {"PAGADA", {880, 140, 924, 153}},   {"FECHA", {930, 145, 964, 158}},
            {"PAGO", {930, 160, 959, 173}},    {"FORMA", {980, 145, 1018, 158}},   {"PAGO", {985, 160, 1014, 173}}};
        for (const auto& [text, box] : captions)
            r.Text(QString::fromUtf8(text), box[0], box[1], box[2], box[3]);
        if (!byPayment_)
            r.Text(QStringLiteral("I.E.P.S."), 690, 150, 723, 163);
        return 180;
    }

    void detail(const Row& row, const QString& branchText, const QString& unitText, const Sums& s)
    {
        const QString form = row.form == 1   ? QStringLiteral("CHEQUE")
                             : row.form == 2 ? QStringLiteral("TRANSF")
                             : row.form == 3 ? QStringLiteral("EFECT")
                                             : QString();
        // The band is 30 high because the client variant prints a second row for the discount,
        // from y + 15 to y + 25; the paid variant keeps the height and leaves that space blank.
        run_.Band(30, [&](int y) {
            run_.Font(kArial, 6);
            run_.Text(branchText, 10, y, 84, y + 14, 0);
            run_.Text(unitText, 90, y, 159, y + 14, 0);
            run_.Text(qv_stdfu_mod::FormatNumber(int(row.client), QStringLiteral("#####0;-####0")), 165, y, 204, y + 14,
                      2);
            run_.Text(row.name.toUpper(), 210, y, 419, y + 14, 0);
            run_.Font(kArial, 7);
            run_.Text(qvdtfun_mod::FormatDate(row.invoiceDate, QStringLiteral("dd/mm/yyyy")), 427, y, 472, y + 11);
            run_.Text(qv_stdfu_mod::FormatNumber(int(row.folio), QStringLiteral("#######0;-######0")), 475, y, 514,
                      y + 11, 257);
            run_.Font(kArial, 6);
            run_.Text(qv_stdfu_mod::FormatNumber(s.subtotal, kBig), 520, y, 599, y + 9, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(s.vat, kMoney), 610, y, 669, y + 9, 258);
            if (!byPayment_)
                run_.Text(qv_stdfu_mod::FormatNumber(s.ieps, kPlain), 680, y, 735, y + 9, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(s.retention, kMoney), 750, y, 809, y + 9, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(s.total, kBig), 815, y, 894, y + 9, 258);
            // In the PAGADA column status 1 prints N and any other value prints S.
            run_.Text(row.status == 1 ? QStringLiteral("N") : QStringLiteral("S"), 905, y, 912, y + 9);
            run_.Font(kArial, 7);
            run_.Text(qvdtfun_mod::FormatDate(row.paymentDate, QStringLiteral("dd/mm/yy")), 930, y, 965, y + 11);
            run_.Font(kArial, 6);
            run_.Text(form, 970, y, 1033, y + 9);
            if (!byPayment_) {
                run_.Font(kArial, 7, true);
                run_.Text(QStringLiteral("Descuento o Anticipo"), 340, y + 15, 436, y + 25);
                run_.Font(kArial, 6, true);
                run_.Text(qv_stdfu_mod::FormatNumber(s.discount, kPlain), 455, y + 16, 510, y + 25, 258);
            }
        });
    }

    // Serves both the month block and the grand total, placing each sum in its detail column; the
    // grand total passes an empty month name.
    void totals(const QString& caption, const QString& monthName, const Sums& s, int height)
    {
        run_.Band(height, [&](int y) {
            run_.Font(kCourier, 9, true);
            run_.Text(caption, 175, y + 5, 258, y + 20);
            run_.Text(monthName.toUpper(), 265, y + 5, 334, y + 20);
            run_.Font(kArial, 6, true);
            if (!byPayment_) {
                run_.Text(qv_stdfu_mod::FormatNumber(s.discount, kPlain), 455, y + 5, 510, y + 14, 258);
                run_.Text(qv_stdfu_mod::FormatNumber(s.ieps, kPlain), 680, y + 5, 735, y + 14, 258);
            }
            run_.Text(qv_stdfu_mod::FormatNumber(s.subtotal, kBig), 520, y + 5, 599, y + 14, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(s.vat, kMoney), 610, y + 5, 669, y + 14, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(s.retention, QStringLiteral("##,###,##0.00;-#,###,##0.00")), 755,
                      y + 5, 806, y + 14, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(s.total, kBig), 815, y + 5, 894, y + 14, 258);
        });
    }

    const CollectionFilter& f_;
    bool byPayment_;
    ReportRun run_;
};

} // namespace

} // namespace revenue::reports

namespace RCOBRANCLIEN_MOD {
void Execute(const revenue::reports::CollectionFilter& filter)
{
    revenue::reports::CollectionRun(filter, false).Run();
}
} // namespace RCOBRANCLIEN_MOD

namespace RCOBRANCLIEN1_MOD {
// The paid variant is defined here because CollectionRun is local to this source file.
void Execute(const revenue::reports::CollectionFilter& filter)
{
    revenue::reports::CollectionRun(filter, true).Run();
}
} // namespace RCOBRANCLIEN1_MOD
