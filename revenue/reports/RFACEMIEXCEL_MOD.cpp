/*
 * Builds the issued-documents spreadsheet as HTML text in two variants, one that reads month by
 * month with monthly totals and one that reads a date span in a single pass. IssuedSpreadsheet
 * creates a SpreadsheetRun for one output and calls Run, which prints the headings, has ReadIssued
 * pass each document to the document method, and closes with the general total. The document
 * method adds active documents to month_, and Run moves month_ into period_, so period_ is
 * complete only once the reading has ended.
 */
#include "revenue/reports/RFACEMIEXCEL_MOD.h"

#include "revenue/reports/IssuedDocuments.h"
#include "revenue/reports/IssuedReports.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"

#include <QStringList>

using qv::Currency;

using namespace qv::report;

namespace revenue::reports {

namespace {

const QString kMoneyBig = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
const QString kMoney = QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00");
const QString kPlain = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString kPlainBig = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
const QString kRetentionTotal = QStringLiteral("##,###,##0.00;-#,###,##0.00");
const QString kCenter = QStringLiteral("<TD ALIGN=\"center\"><font face=\"Arial\" size=1>");
const QString kLeft = QStringLiteral("<TD ALIGN=\"left\"><font face=\"Arial\" size=1>");
const QString kRight = QStringLiteral("<TD ALIGN=\"right\"><font face=\"Arial\" size=1>");
const QString kEnd = QStringLiteral("</font></TD>");
// Height of one text strip; band uses it both for the space it reserves and for the position of
// each string.
constexpr int kLine = 17;

QString money(const Currency& v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }

// The order of the fields matters: document fills this struct by position, and as all fields have
// the same type a swapped pair would still compile.
struct Sums {
    Currency retention, subtotal, discount, ieps, vat, amount;
    void add(const Sums& o)
    {
        retention += o.retention;
        subtotal += o.subtotal;
        discount += o.discount;
        ieps += o.ieps;
        vat += o.vat;
        amount += o.amount;
    }
};

// Serves for a single Run: period_ is never reset, so a second call on the same object would carry
// the first totals along.
class SpreadsheetRun {
public:
    SpreadsheetRun(IssuedSpan span, short branch, short unit, short docType, const qv::Date& start,
                   const qv::Date& end)
        : span_(span), branch_(branch), unit_(unit), docType_(docType), start_(start), end_(end), run_(17)
    {
    }

    bool Run(const QString& path)
    {
        const bool dates = span_ == IssuedSpan::Dates;
        if (!run_.OpenTextFile(path))
            return false;
        const QString module = dates ? QStringLiteral("RFACEMIEXCELFECHAS") : QStringLiteral("RFACEMIEXCEL");
        // The variants use their own module and cursor names but the same query code, so the
        // choice made from span_ has to be repeated for each name.
        const HeadingNames names =
            ReadHeadingNames(dates ? QStringLiteral("R09202") : QStringLiteral("R06942"), module, branch_, unit_, 0);
        const QString year = start_.isEmptyDay() ? QString() : QString::number(start_.year()).rightJustified(4, u' ');
        const QString title = QStringLiteral("RELACIÓN DE ") + TypeTitle(docType_) +
                              QStringLiteral(" POR VELMORA DURANTE EL EJERCICIO ") + year;
        const QString bold = QStringLiteral("<DIV ALIGN=\"center\"><B><font face=\"Arial\" size=2>");
        const QString boldEnd = QStringLiteral("</font></B></DIV>");
        band({QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                             "charset=windows-1252\"></HEAD><BODY>"),
              bold + HtmlText(names.company) + boldEnd, bold + HtmlText(names.place) + boldEnd,
              bold + QStringLiteral("GERENCIA DE TESORERÍA") + boldEnd, bold + HtmlText(title.toUpper()) + boldEnd,
              bold + HtmlText(PeriodText(start_, end_).toUpper()) + boldEnd, QStringLiteral("<BR>")});
        QStringList captions{QStringLiteral("<TABLE BORDER=1><TR>")};
        // The 14 captions correspond by position to the cells written in document.
        for (const char* c : {"FOLIO", "NÚMERO DE SERIE", "FOLIO FISCAL", "FECHA", "PROV. / CLIENTE", "NOMBRE",
                              "CONCEPTO", "RETENCIÓN", "SUBTOTAL", "DESCUENTO", "I.E.P.S.", "I.V.A.", "IMPORTE",
                              "ESTATUS"})
            captions << kCenter + QStringLiteral("<B>") + QString::fromUtf8(c) + QStringLiteral("</B>") + kEnd;
        captions << QStringLiteral("</TR></TABLE>");
        band(captions);

        const IssuedCursors cursors{module, dates ? QStringLiteral("R09203") : QStringLiteral("R06943"),
                                    dates ? QStringLiteral("R09205") : QStringLiteral("R06945")};
        // Text naming the document that takes the place of a cancelled one: series A and folio 123
        // give "CANC. ->A-123" in the monthly variant, and the same without the space in the
        // other.
        const auto replaced = [dates](const IssuedDocument& d) {
            return (dates ? QStringLiteral("CANC.->") : QStringLiteral("CANC. ->")) + d.seriesX.trimmed() + u'-' +
                   d.folioX.trimmed();
        };
        const auto filter = [&](const qv::Date& from, const qv::Date& to) {
            return IssuedFilter{.branch = branch_, .unit = unit_, .docType = docType_, .warehouse = 0,
                                .from = from, .to = to};
        };
        if (dates) {
            // One pass for the whole span, from the exact start date. With either date empty
            // nothing is read and the total stays at zero.
            if (!start_.isEmptyDay() && !end_.isEmptyDay())
                ReadIssued(cursors, filter(start_, end_), replaced, [this](IssuedDocument& d) { document(d); });
            // Nothing is added afterwards in this variant, so month_ holds the sums of the full
            // span and needs no reset.
            period_.add(month_);
        } else {
            const int last = end_.isEmptyDay() ? 0 : end_.month();
            // An empty start gives 13 and an empty end gives 0, so in both cases the loop body
            // never runs. Each pass begins on the first of the month, whatever the day of the
            // start date.
            for (int m = start_.isEmptyDay() ? 13 : start_.month(); m <= last; ++m) {
                qv::Date to = MonthEnd(start_.year(), m);
                // Only the last month can be cut: with an end date of 20 April, the pass for April
                // stops at the 20th and not at the 30th.
                if (end_.dayNumber() < to.dayNumber())
                    to = end_;
                ReadIssued(cursors, filter(qv::Date::fromYmd(start_.year(), m, 1), to), replaced,
                           [this](IssuedDocument& d) { document(d); });
                if (!month_.amount.isZero())
                    totals(QStringLiteral("TOTAL MES DE ") + monthName_.toUpper(), month_);
                // Added first and cleared afterwards. With 100 in March and 50 in April, a missing
                // reset would show 150 for April and 250 as the general total.
                period_.add(month_);
                month_ = {};
            }
        }
        totals(QStringLiteral("T O T A L :"), period_);
        band({QStringLiteral("<TABLE><TR>") + kLeft + kEnd,
              kLeft + QStringLiteral("<B>Solo se incluyen en los totales los documentos activos</B>") + kEnd,
              QStringLiteral("</TR></TABLE></BODY></HTML>")});
        return run_.End();
    }

private:
    void band(const QStringList& lines)
    {
        run_.Band(int(lines.size()) * kLine, [&](int y) {
            for (int i = 0; i < lines.size(); ++i)
                run_.Text(lines[i], 0, y + i * kLine, 8000, y + (i + 1) * kLine);
        });
    }

    // Prints one row for any document but adds only active ones to month_.
    void document(IssuedDocument& d)
    {
        const bool dates = span_ == IssuedSpan::Dates;
        // impnvoiva belongs to the VAT of active documents only.
        Currency vat = d.linesVat + (d.active() ? d.newVat : Currency());
        // Only the date variant rounds the VAT itself; the monthly one carries it unrounded into
        // its sums.
        if (dates)
            vat = qv_stdfu_mod::Round(vat, 2);
        // Rounded, so that both spreadsheets agree and the totals add the
        // amounts as printed.
        const Currency amount = qv_stdfu_mod::Round(vat + d.ieps + d.subtotal - d.retention - d.discount, 2);
        const auto cell = [](const QString& align, const QString& text) { return align + text + kEnd; };
        band({QStringLiteral("<TABLE BORDER=1><TR>"), cell(kRight, HtmlText(d.folio.trimmed())),
              cell(kLeft, HtmlText(d.series)), cell(kLeft, HtmlText(d.fiscalFolio)),
              cell(kLeft, qvdtfun_mod::FormatDate(d.date, QStringLiteral("dd/mm/yyyy"))),
              cell(kRight, qv_stdfu_mod::FormatNumber(int(d.client), QStringLiteral("#####0;-####0"))),
              cell(kLeft, HtmlText(d.clientName.toUpper())), cell(kLeft, HtmlText(d.conceptText.toUpper())),
              cell(kRight, money(d.retention, kMoney)), cell(kRight, money(d.subtotal, kMoneyBig)),
              cell(kRight, money(d.discount, kPlain)), cell(kRight, money(d.ieps, kPlain)),
              cell(kRight, money(vat, kMoney)), cell(kRight, money(amount, kMoneyBig)), cell(kRight, d.status()),
              QStringLiteral("</TR></TABLE>")});
        // The row is already written at this point, so a cancelled document appears in the list
        // with its amounts and its status but leaves the sums and the month name alone.
        if (!d.active())
            return;
        month_.add({d.retention, d.subtotal, d.discount, d.ieps, vat, amount});
        monthName_ = MonthName(d.date);
    }

    void totals(const QString& caption, const Sums& s)
    {
        const auto cell = [](const QString& text) { return kRight + QStringLiteral("<B>") + text + QStringLiteral("</B>") + kEnd; };
        // Six blank columns, the caption under the concept and six sums; the status column gets no
        // cell.
        band({QStringLiteral("<TABLE BORDER=1><TR><TD colspan=6></TD>"),
              kLeft + QStringLiteral("<B>") + caption + QStringLiteral("</B>") + kEnd,
              cell(money(s.retention, kRetentionTotal)), cell(money(s.subtotal, kMoneyBig)),
              cell(money(s.discount, kPlain)), cell(money(s.ieps, kPlainBig)), cell(money(s.vat, kMoney)),
              cell(money(s.amount, kMoneyBig)), QStringLiteral("</TR></TABLE>")});
    }

    IssuedSpan span_;
    short branch_, unit_, docType_;
    qv::Date start_, end_;
    ReportRun run_;
    QString monthName_;
    Sums month_, period_;
};

} // namespace

bool IssuedSpreadsheet(IssuedSpan span, short branch, short unit, short docType, const qv::Date& start,
                       const qv::Date& end, const QString& path)
{
    // A new object for each call, so no sums are left over from an earlier report.
    return SpreadsheetRun(span, branch, unit, docType, start, end).Run(path);
}

} // namespace revenue::reports

namespace RFACEMIEXCEL_MOD {
bool Execute(short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
             const QString& path)
{
    return revenue::reports::IssuedSpreadsheet(revenue::reports::IssuedSpan::Monthly, branch, unit, docType, start,
                                               end, path);
}
} // namespace RFACEMIEXCEL_MOD
