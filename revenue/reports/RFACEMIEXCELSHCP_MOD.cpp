/*
 * Lists invoices with their tax amounts either as an HTML text file (Execute) or as a drawn report
 * (Show). Both hand two callbacks to collect, which does the querying and computing: one receives
 * each finished invoice, the other the sums of each month once its invoices are done. The
 * callbacks only lay out the values and add the month sums to a grand total, which is printed
 * after collect returns. Amounts and selection therefore change in collect for both outputs, while
 * a new column has to be added to each layout.
 */
#include "revenue/reports/RFACEMIEXCELSHCP_MOD.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/reports/IssuedDocuments.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QStringList>
#include <functional>
#include <iterator>
#include <vector>

using qv::Currency;
using qv::data::Cursor;

namespace RFACEMIEXCELSHCP_MOD {

namespace {

using namespace revenue::reports;
using namespace qv::report;

const QString kModule = QStringLiteral("RFACEMIEXCELSHCP");
const QString kMoneyBig = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
const QString kMoney = QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00");
const QString kRate = QStringLiteral("0.00;-.00");

// One row ready for output. The texts are already cut or formatted, but the amounts stay numeric
// because collect still has to add them and each output applies its own pictures.
struct Invoice {
    QString branch, unit, folio, series, date, rfc, name, conceptText;
    Currency retention, subtotal, vat, amount, rate;
};

// The rate has no sum here, as percentages of different invoices can't be added.
struct Sums {
    Currency retention, subtotal, vat, amount;
};

// The invoices of every month, in order; `month` after each month's last
// invoice with the month's sums and the name of its last invoice's month.
void collect(short bf, short bt, short uf, short ut, const qv::Date& start, const qv::Date& end,
             const std::function<void(const Invoice&)>& invoice,
             const std::function<void(const Sums&, const QString&)>& month)
{
    // Both ends of the branch, unit and date ranges are included. The ordering puts the dates of
    // one unit together, so within a month the list runs unit by unit and not by date alone.
    Cursor& docs = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R07693"), kModule,
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, fecfact, fcnomemp, fcnomsuc, rfcfact, "
                       "nomcliente, DesctoFact, retban, cancelfac FROM ZEP.FACT WHERE emfc >= ? AND emfc <= ? AND "
                       "scfc >= ? AND scfc <= ? AND tipdoc = 1 AND fecfact >= ? AND fecfact <= ? "
                       "ORDER BY emfc, scfc, fecfact, numfact"));
    docs.SetFetchSize(10);
    // The six parameters together with the fixed document type identify one invoice. Ordering by
    // consfac matters because the last line read supplies the concept text.
    Cursor& lines = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R07695"), kModule,
        QStringLiteral("SELECT descrip, cantidad, puni, ivalin, TasaIeps, IvaIeps FROM ZEP.FACT1 WHERE emfc = ? AND "
                       "scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = 1 "
                       "ORDER BY consfac"));
    lines.SetFetchSize(10);
    // An empty date makes the loop run zero times: an empty end gives last = 0, and an empty start
    // gives m = 13, which is above any month. The date arithmetic inside therefore never sees an
    // empty date.
    const int last = end.isEmptyDay() ? 0 : end.month();
    for (int m = start.isEmptyDay() ? 13 : start.month(); m <= last; ++m) {
        qv::Date to = MonthEnd(start.year(), m);
        // Cuts the last month at the end date. From 15 March to 10 May the passes read 1 to 31
        // March, 1 to 30 April and 1 to 10 May; the day of the start date plays no part.
        if (end.dayNumber() < to.dayNumber())
            to = end;
        docs.SetShort(1, bf).SetShort(2, bt).SetShort(3, uf).SetShort(4, ut);
        docs.SetDate(5, qv::Date::fromYmd(start.year(), m, 1)).SetDate(6, to);
        // Copy of one header row, holding both the key needed to query its lines and the values to
        // print.
        struct Row {
            short branch, unit, warehouse, clientType;
            QString series, folio;
            qv::Date date;
            QString company, office, rfc, name;
            Currency discount;
            short retban;
            bool cancelled;
        };
        // The month's headers are all copied before the first lines query, so docs has been read
        // to its end by the time lines is used.
        std::vector<Row> rows;
        // The values follow the field order of Row, not the column order of the query: column 6
        // (tipcte) comes before columns 4 and 5. A change to the SELECT list must be carried over
        // to these numbers by hand.
        for (int st = docs.FetchFirst(); st == 0; st = docs.FetchNext())
            rows.push_back({docs.GetShort(1), docs.GetShort(2), docs.GetShort(3), docs.GetShort(6), docs.GetText(4),
                            docs.GetText(5), qvdtfun_mod::IsoToDate(docs.GetDate(7)), docs.GetText(8),
                            docs.GetText(9), docs.GetText(10), docs.GetText(11), docs.GetCurrency(12),
                            docs.GetShort(13), docs.GetText(14).trimmed() == QLatin1String("X")});
        docs.SetClosable();
        // Declared inside the loop so that each month starts again from zero and with no name.
        Sums sums;
        QString monthName;
        for (const Row& r : rows) {
            // The branch is the 10 characters from position 26 of the stored name, counting from
            // 0, and the unit the 15 from position 5. A shorter text gives a shorter or empty
            // cell.
            Invoice inv{.branch = r.company.mid(26, 10),
                        .unit = r.office.mid(5, 15),
                        .folio = qv_stdfu_mod::FormatNumber(FolioNumber(r.folio), QStringLiteral("#######0;-######0")),
                        .series = r.series,
                        .date = qvdtfun_mod::FormatDate(r.date, QStringLiteral("dd/mm/yyyy")),
                        .rfc = r.rfc,
                        .name = r.name};
            // The lines of a cancelled invoice aren't read, so its amounts keep their initial
            // zeros and adding them to the sums below changes nothing.
            if (r.cancelled) {
                inv.conceptText = QStringLiteral("C A N C E L A D A");
            } else {
                lines.SetShort(1, r.branch)
                    .SetShort(2, r.unit)
                    .SetShort(3, r.warehouse)
                    .SetText(4, r.series)
                    .SetText(5, r.folio)
                    .SetShort(6, r.clientType);
                std::vector<revenue::documents::LineInput> inputs;
                for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
                    // Overwritten on every pass, so an invoice with three lines shows the
                    // description of the third. Without lines the concept stays empty.
                    inv.conceptText = lines.GetText(1);
                    inputs.push_back({.quantity = lines.GetCurrency(2),
                                      .unitPrice = lines.GetCurrency(3),
                                      .vatRate = lines.GetCurrency(4),
                                      .iepsRate = lines.GetCurrency(5),
                                      .vatOnIeps = lines.GetShort(6) == 1});
                }
                lines.SetClosable();
                // The tax calculation needs all the lines at once along with the header's discount
                // and retention flag, which is why the lines are gathered first.
                const auto t = revenue::documents::ComputeDocument(
                    inputs, revenue::documents::TaxOptions::ForIssuedReport(r.discount, r.retban == 1));
                // The subtotal is before any discount; discount and IEPS
                // enter only the VAT.
                inv.subtotal = t.subtotal;
                inv.vat = t.vat;
                inv.retention = t.withheld;
                // Rounded before it is added to the sums, so the total adds amounts already at two
                // decimals. Subtotal 1000, VAT 160 and retention 40 give 1120.
                inv.amount = qv_stdfu_mod::Round(inv.vat + inv.subtotal - inv.retention, 2);
                // The test prevents a division by zero; with no positive subtotal the rate stays
                // at 0. VAT 160 on a subtotal of 1000 gives 16.
                if (inv.subtotal.sign() > 0)
                    inv.rate = inv.vat / inv.subtotal * 100;
            }
            // Called for cancelled invoices too, since they are listed even though they add
            // nothing.
            invoice(inv);
            sums.retention += inv.retention;
            sums.subtotal += inv.subtotal;
            sums.vat += inv.vat;
            sums.amount += inv.amount;
            // Only an active invoice sets the name. A month total other than zero needs at least
            // one of them, so the name is filled whenever the callbacks print it.
            if (!r.cancelled)
                monthName = MonthName(r.date);
        }
        // Runs for every month of the loop, even one without invoices. The callbacks decide
        // whether to print a line for it.
        month(sums, monthName);
    }
}

// Shared by both outputs so that they carry the same heading. An empty start date leaves the year
// out.
QString title(const qv::Date& start)
{
    const QString year = start.isEmptyDay() ? QString() : QString::number(start.year()).rightJustified(4, u' ');
    return QStringLiteral("RELACIÓN DE FACTURAS EMITIDAS POR VELMORA DURANTE EL EJERCICIO ") + year;
}

} // namespace

bool Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& start,
             const qv::Date& end, const QString& path)
{
    ReportRun run(17);
    // Opened before collect runs, so a failure here costs no query.
    if (!run.OpenTextFile(path))
        return false;
    // Gives every string its own strip of 17 units, the second one starting at y + 17, in the
    // order of the list.
    const auto band = [&](const QStringList& lines) {
        run.Band(int(lines.size()) * 17, [&](int y) {
            for (int i = 0; i < lines.size(); ++i)
                run.Text(lines[i], 0, y + i * 17, 8000, y + (i + 1) * 17);
        });
    };
    const QString left = QStringLiteral("<TD ALIGN=\"left\"><font face=\"Arial\" size=1>");
    const QString right = QStringLiteral("<TD ALIGN=\"right\"><font face=\"Arial\" size=1>");
    const QString center = QStringLiteral("<TD ALIGN=\"center\"><font face=\"Arial\" size=1>");
    const QString end_ = QStringLiteral("</font></TD>");
    const QString bold = QStringLiteral("<DIV ALIGN=\"center\"><B><font face=\"Arial\" size=2>");
    const QString boldEnd = QStringLiteral("</font></B></DIV>");
    band({QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                         "charset=windows-1252\"></HEAD><BODY>"),
          bold + QStringLiteral("GERENCIA DE TESORERÍA") + boldEnd, bold + title(start) + boldEnd,
          bold + PeriodText(start, end).toUpper() + boldEnd, QStringLiteral("<BR>")});
    QStringList captions{QStringLiteral("<TABLE BORDER=1><TR>")};
    // The 13 captions match the cells of the invoice row by position only, so both lists must
    // change together.
    for (const char* c : {"SUCURSAL", "U. OPERATIVA", "FOLIO", "NÚMERO DE SERIE", "FECHA", "R.F.C.", "NOMBRE",
                          "CONCEPTO", "RETENCIÓN", "SUBTOTAL", "I.V.A.", "IMPORTE", "TASA DE I.V.A."})
        captions << center + QStringLiteral("<B>") + QString::fromUtf8(c) + QStringLiteral("</B>") + end_;
    captions << QStringLiteral("</TR></TABLE>");
    band(captions);
    const auto sumsBand = [&](const QString& caption, const Sums& s) {
        const auto cell = [&](const QString& t) { return right + QStringLiteral("<B>") + t + QStringLiteral("</B>") + end_; };
        // The blank cell covers 7 columns and the caption stands under the concept. Four sums
        // follow, and the rate column is left without a cell.
        band({QStringLiteral("<TABLE BORDER=1><TR><TD colspan=7></TD>"),
              left + QStringLiteral("<B>") + caption + QStringLiteral("</B>") + end_,
              cell(qv_stdfu_mod::FormatNumber(s.retention, QStringLiteral("##,###,##0.00;-#,###,##0.00"))),
              cell(qv_stdfu_mod::FormatNumber(s.subtotal, kMoneyBig)), cell(qv_stdfu_mod::FormatNumber(s.vat, kMoney)),
              cell(qv_stdfu_mod::FormatNumber(s.amount, kMoneyBig)), QStringLiteral("</TR></TABLE>")});
    };
    // Captured by reference and filled month by month while collect runs, so it is complete only
    // after that call.
    Sums grand;
    collect(
        branchFrom, branchTo, unitFrom, unitTo, start, end,
        [&](const Invoice& i) {
            const auto cell = [&](const QString& align, const QString& t) { return align + t + end_; };
            // Free text from the database goes through HtmlText after upper-casing; the folio, the
            // date and the formatted amounts are inserted directly.
            band({QStringLiteral("<TABLE BORDER=1><TR>"), cell(left, HtmlText(i.branch)), cell(left, HtmlText(i.unit)),
                  cell(right, i.folio), cell(left, HtmlText(i.series)), cell(left, i.date),
                  cell(left, HtmlText(i.rfc.toUpper())), cell(left, HtmlText(i.name.toUpper())),
                  cell(left, HtmlText(i.conceptText.toUpper())),
                  cell(right, qv_stdfu_mod::FormatNumber(i.retention, kMoney)),
                  cell(right, qv_stdfu_mod::FormatNumber(i.subtotal, kMoneyBig)),
                  cell(right, qv_stdfu_mod::FormatNumber(i.vat, kMoney)),
                  cell(right, qv_stdfu_mod::FormatNumber(i.amount, kMoneyBig)),
                  cell(right, qv_stdfu_mod::FormatNumber(i.rate, kRate)), QStringLiteral("</TR></TABLE>")});
        },
        [&](const Sums& s, const QString& monthName) {
            // A month whose amounts add up to zero gets no line, but its sums still go into the
            // grand total.
            if (!s.amount.isZero())
                sumsBand(QStringLiteral("TOTAL MES DE ") + monthName.toUpper(), s);
            grand.retention += s.retention;
            grand.subtotal += s.subtotal;
            grand.vat += s.vat;
            grand.amount += s.amount;
        });
    sumsBand(QStringLiteral("T O T A L :"), grand);
    band({QStringLiteral("</BODY></HTML>")});
    return run.End();
}

void Show(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& start,
          const qv::Date& end)
{
    ReportRun run(14);
    if (!run.OpenGraphic(QStringLiteral("SCR"), QStringLiteral("Documentos Emitidos Hacienda")))
        return;
    const QString arial = QStringLiteral("Arial");
    const QString period = PeriodText(start, end).toUpper();
    // Places one column: the caption, the left and right edges, and the alignment value handed to
    // Text for the cells.
    struct Column {
        const char* caption;
        int left, right, align;
    };
    // The table's order is the order of the values array in the invoice callback. The edges of the
    // four summed columns are repeated in sumsBand, so moving a column here means moving its total
    // there too.
    static const Column columns[] = {{"SUCURSAL", 5, 70, 0},       {"U. OPERATIVA", 72, 150, 0},
                                     {"FOLIO", 152, 190, 258},     {"SERIE", 195, 230, 0},
                                     {"FECHA", 232, 280, 0},       {"R.F.C.", 282, 350, 0},
                                     {"NOMBRE", 352, 540, 0},      {"CONCEPTO", 542, 660, 0},
                                     {"RETENCIÓN", 662, 725, 258}, {"SUBTOTAL", 727, 810, 258},
                                     {"I.V.A.", 812, 875, 258},    {"IMPORTE", 877, 960, 258},
                                     {"TASA", 962, 1010, 258}};
    // Set before the first band is drawn. The function holds references to the locals of Show,
    // which stay alive until run.End() has finished.
    run.SetHeading([&](ReportRun& r) {
        r.Font(QStringLiteral("Courier New"), 10, true);
        r.Text(QStringLiteral("GERENCIA DE TESORERÍA"), 0, 5, 1020, 20, 257);
        r.Text(title(start), 0, 25, 1020, 40, 257);
        r.Text(period, 0, 45, 1020, 60, 257);
        r.Font(QStringLiteral("Courier New"), 9);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 920, 0, 961, 14, 258);
        r.Shade(0, 70, 1020, 90);
        r.Font(arial, 7, true);
        // Captions take the alignment 258 where their column has it, so they line up with the
        // amounts, and 256 everywhere else.
        for (const Column& c : columns)
            r.Text(QString::fromUtf8(c.caption), c.left, 75, c.right, 86, c.align == 258 ? 258 : 256);
        // Five units below the shaded caption strip, which ends at 90.
        return 95;
    });
    // The shaded strip is 20 units high in a band of 25, which leaves a gap before the next row.
    // The caption runs across the name and concept columns, from 352 to 660.
    const auto sumsBand = [&](const QString& caption, const Sums& s) {
        run.Band(25, [&](int y) {
            run.Shade(15, y, 1010, y + 20);
            run.Font(arial, 7, true);
            run.Text(caption, 352, y + 5, 660, y + 16);
            run.Text(qv_stdfu_mod::FormatNumber(s.retention, kMoney), 662, y + 5, 725, y + 16, 258);
            run.Text(qv_stdfu_mod::FormatNumber(s.subtotal, kMoneyBig), 727, y + 5, 810, y + 16, 258);
            run.Text(qv_stdfu_mod::FormatNumber(s.vat, kMoney), 812, y + 5, 875, y + 16, 258);
            run.Text(qv_stdfu_mod::FormatNumber(s.amount, kMoneyBig), 877, y + 5, 960, y + 16, 258);
        });
    };
    Sums grand;
    collect(
        branchFrom, branchTo, unitFrom, unitTo, start, end,
        [&](const Invoice& i) {
            // Needs exactly one entry for each entry of columns, because the drawing loop below
            // counts by the size of columns. No HtmlText here, as the text is drawn and not
            // written as HTML.
            const QString values[] = {i.branch,
                                      i.unit,
                                      i.folio,
                                      i.series,
                                      i.date,
                                      i.rfc.toUpper(),
                                      i.name.toUpper(),
                                      i.conceptText.toUpper(),
                                      qv_stdfu_mod::FormatNumber(i.retention, kMoney),
                                      qv_stdfu_mod::FormatNumber(i.subtotal, kMoneyBig),
                                      qv_stdfu_mod::FormatNumber(i.vat, kMoney),
                                      qv_stdfu_mod::FormatNumber(i.amount, kMoneyBig),
                                      qv_stdfu_mod::FormatNumber(i.rate, kRate)};
            run.Band(16, [&](int y) {
                // Set again for each row, because the heading and the totals strip switch to other
                // fonts.
                run.Font(arial, 6);
                for (std::size_t c = 0; c < std::size(columns); ++c)
                    run.Text(values[c], columns[c].left, y, columns[c].right, y + 10, columns[c].align);
            });
        },
        [&](const Sums& s, const QString& monthName) {
            // Same rule as in Execute: no line for a zero month, but its sums always reach the
            // grand total.
            if (!s.amount.isZero())
                sumsBand(QStringLiteral("TOTAL MES DE ") + monthName.toUpper(), s);
            grand.retention += s.retention;
            grand.subtotal += s.subtotal;
            grand.vat += s.vat;
            grand.amount += s.amount;
        });
    // Printed even when no invoice was found, then with zeros.
    sumsBand(QStringLiteral("T O T A L :"), grand);
    run.End();
}

} // namespace RFACEMIEXCELSHCP_MOD
