/*
 * Writes a list of issued documents as HTML text, with a separate table for each row. Execute
 * opens the file, looks up the branch and unit names, prints the title block and the captions, and
 * then lets ReadIssued hand over one document at a time. The callback prints the document and adds
 * the same amounts to the running sums, which totals prints after the last one. All text goes out
 * through band, so the order of the calls is the order of the file.
 */
#include "revenue/reports/RFACEMIEXCELDET_MOD.h"

#include "revenue/reports/IssuedDocuments.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QStringList>

using qv::Currency;
using qv::data::Cursor;

namespace RFACEMIEXCELDET_MOD {

namespace {

using namespace revenue::reports;
using namespace qv::report;

// In each picture the part after the semicolon formats negative values and brings its own minus
// sign.
const QString kMoneyBig = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
const QString kMoney = QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00");
const QString kPlain = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString kLeft = QStringLiteral("<TD ALIGN=\"left\"><font face=\"Arial\" size=1>");
const QString kRight = QStringLiteral("<TD ALIGN=\"right\"><font face=\"Arial\" size=1>");
const QString kCenter = QStringLiteral("<TD ALIGN=\"center\"><font face=\"Arial\" size=1>");
const QString kEnd = QStringLiteral("</font></TD>");

// Holds the sums of the amount columns. The callback in Execute adds the very values it has
// formatted for the row, so the rows and the total have the same source.
struct Sums {
    Currency retention, subtotal, ieps, vat, total;
};

// Reserves 17 units for each string and puts string i at y + i * 17: three strings from y = 100
// take 51 units, and the last one runs from 134 to 151. One call may carry the opening tag, the
// cells and the closing tag of a table, so the strings must come in file order.
void band(ReportRun& run, const QStringList& lines)
{
    run.Band(int(lines.size()) * 17, [&](int y) {
        for (int i = 0; i < lines.size(); ++i)
            run.Text(lines[i], 0, y + i * 17, 8000, y + (i + 1) * 17);
    });
}

void totals(ReportRun& run, const QString& caption, const Sums& s)
{
    const auto cell = [](const QString& t) { return kRight + QStringLiteral("<B>") + t + QStringLiteral("</B>") + kEnd; };
    // The empty cell spans 6 columns, the caption takes the seventh and the five sums fill the
    // rest, which makes the 12 columns of the heading. A new column must be added here, in the
    // captions and in the document row.
    band(run, {QStringLiteral("<TABLE BORDER=1><TR><TD colspan=6></TD>"),
               kLeft + QStringLiteral("<B>") + caption + QStringLiteral("</B>") + kEnd,
               cell(qv_stdfu_mod::FormatNumber(s.retention, QStringLiteral("##,###,##0.00;-#,###,##0.00"))),
               cell(qv_stdfu_mod::FormatNumber(s.subtotal, kMoneyBig)), cell(qv_stdfu_mod::FormatNumber(s.ieps, kPlain)),
               cell(qv_stdfu_mod::FormatNumber(s.vat, kMoney)), cell(qv_stdfu_mod::FormatNumber(s.total, kMoneyBig)),
               QStringLiteral("</TR></TABLE>")});
}

} // namespace

bool Execute(short branch, short unit, std::int32_t client, short docType, const qv::Date& start,
             const qv::Date& end, const QString& path)
{
    ReportRun run(17);
    // The file is opened before any query, so a path that can't be opened ends the report without
    // touching the database.
    if (!run.OpenTextFile(path))
        return false;
    const QString module = QStringLiteral("RFACEMIEXCELDET");
    QString branchName, unitName;
    {
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("R07882"), module,
            QStringLiteral("SELECT T1.UopCve, T1.SucCve, T2.SucDesc, T1.UopRazon FROM (ZEP.BCUOPERATIVAS T1 INNER JOIN "
                           "ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = T1.SucCve) WHERE T1.SucCve = ? AND T1.UopCve = ? "
                           "ORDER BY T1.SucCve, T1.UopCve"));
        // A result of 0 means that a row was fetched. Without one both names stay empty and the
        // report still goes on.
        if (c.SetShort(1, branch).SetShort(2, unit).FetchFirst() == 0) {
            branchName = c.GetText(3);
            unitName = c.GetText(4);
        }
        c.SetClosable();
    }
    const QString year = start.isEmptyDay() ? QString() : QString::number(start.year()).rightJustified(4, u' ');
    const QString title =
        QStringLiteral("RELACIÓN DE ") + TypeTitle(docType) + QStringLiteral(" POR VELMORA DURANTE EL EJERCICIO ") + year;
    const QString bold = QStringLiteral("<DIV ALIGN=\"center\"><B><font face=\"Arial\" size=2>");
    const QString boldEnd = QStringLiteral("</font></B></DIV>");
    // Upper-casing comes before HtmlText, so it changes the plain text and not what HtmlText makes
    // of it.
    band(run, {QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                              "charset=windows-1252\"></HEAD><BODY>"),
               bold + HtmlText(branchName) + boldEnd, bold + HtmlText(unitName) + boldEnd,
               bold + HtmlText(title.toUpper()) + boldEnd, bold + HtmlText(PeriodText(start, end).toUpper()) + boldEnd,
               QStringLiteral("<BR>")});
    QStringList captions{QStringLiteral("<TABLE BORDER=1><TR>")};
    // These 12 captions must keep the order of the cells in the document row below, since nothing
    // but position ties the separate tables together.
    for (const char* c : {"SUCURSAL", "UNIDAD OPERATIVA", "NÚMERO DE SERIE", "FOLIO", "FECHA", "NOMBRE", "CONCEPTO",
                          "RETENCIÓN", "SUBTOTAL", "I.E.P.S.", "I.V.A.", "IMPORTE"})
        captions << kCenter + QStringLiteral("<B>") + QString::fromUtf8(c) + QStringLiteral("</B>") + kEnd;
    captions << QStringLiteral("</TR></TABLE>");
    band(run, captions);

    Sums sums;
    QString monthName;
    // With either date empty nothing is read, and the file holds just the headings and a zero
    // total.
    if (!start.isEmptyDay() && !end.isEmptyDay()) {
        const IssuedFilter filter{.branch = branch, .unit = unit, .docType = docType, .client = client,
                                  .from = start, .to = end};
        // The whole span is read in one pass. The empty argument is where a caller can supply a
        // text for replaced documents, which this list doesn't use.
        ReadIssued({module, QStringLiteral("R07883"), QStringLiteral("R07884")}, filter, {},
                   [&](IssuedDocument& d) {
                       // A cancelled document gets zero in every amount, so it can be printed and
                       // added below without a further test.
                       const bool active = d.active();
                       // The discount lowers the bases of IEPS and VAT only.
                       const Currency subtotal = active ? d.subtotal : Currency();
                       const Currency ieps = active ? d.ieps : Currency();
                       const Currency vat = active ? d.linesVat : Currency();
                       const Currency retention = active ? d.retention : Currency();
                       // The retention is subtracted and the discount isn't: subtotal 1000, VAT
                       // 160, no IEPS and retention 40 give 1120.
                       const Currency total = vat + ieps + subtotal - retention;
                       const auto cell = [](const QString& align, const QString& t) { return align + t + kEnd; };
                       band(run, {QStringLiteral("<TABLE BORDER=1><TR>"), cell(kLeft, HtmlText(branchName)),
                                  cell(kLeft, HtmlText(unitName)), cell(kLeft, HtmlText(d.series)),
                                  cell(kRight, qv_stdfu_mod::FormatNumber(FolioNumber(d.folio),
                                                                          QStringLiteral("#######0;-######0"))),
                                  cell(kLeft, qvdtfun_mod::FormatDate(d.date, QStringLiteral("dd/mm/yyyy"))),
                                  cell(kLeft, HtmlText(d.clientName.toUpper())),
                                  cell(kLeft, active ? HtmlText(d.conceptText.trimmed().toUpper())
                                                     : QStringLiteral("C A N C E L A D A")),
                                  cell(kRight, qv_stdfu_mod::FormatNumber(retention, kMoney)),
                                  cell(kRight, qv_stdfu_mod::FormatNumber(subtotal, kMoneyBig)),
                                  cell(kRight, qv_stdfu_mod::FormatNumber(ieps, kPlain)),
                                  cell(kRight, qv_stdfu_mod::FormatNumber(vat, kMoney)),
                                  cell(kRight, qv_stdfu_mod::FormatNumber(total, kMoneyBig)),
                                  QStringLiteral("</TR></TABLE>")});
                       sums.retention += retention;
                       sums.subtotal += subtotal;
                       sums.ieps += ieps;
                       sums.vat += vat;
                       sums.total += total;
                       monthName = MonthName(d.date);
                   });
    }
    // Sums that come to zero skip this line, while the general total below is printed even for an
    // empty list.
    if (!sums.total.isZero())
        totals(run, QStringLiteral("TOTAL MES DE ") + monthName.toUpper(), sums);
    totals(run, QStringLiteral("T O T A L :"), sums);
    band(run, {QStringLiteral("</BODY></HTML>")});
    return run.End();
}

} // namespace RFACEMIEXCELDET_MOD
