/*
 * Prints the issued documents of one type on the viewer, either in one pass over a date range or
 * month by month. IssuedViewer builds a ViewerRun for a single call of Run, which opens the
 * report, gathers the heading texts and has ReadIssued hand the documents to document(). That
 * method prints the line and adds active documents to the month sums; Run moves these into the
 * period sums and prints the closing bands. The span given at construction decides cursor names,
 * wording, rounding and total bands. Two short lists offer the document types and the outputs.
 */
#include "revenue/reports/RFACEMI_MOD.h"

#include "revenue/reports/IssuedDocuments.h"
#include "revenue/reports/IssuedReports.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/DataLayer.h"

using qv::Currency;

using namespace qv::report;

namespace revenue::reports {

// The keys match the document type codes: the receipts report filters on tipdoc = 2, which is
// Recibos here. Keep the numbers when entries are reordered or renamed.
QList<QPair<int, QString>> DocumentTypeEntries()
{
    return {{1, QStringLiteral("Facturas")},
            {2, QStringLiteral("Recibos")},
            {3, QStringLiteral("Notas de Crédito")},
            {4, QStringLiteral("Notas de Cargo")}};
}

QList<QPair<int, QString>> OutputEntries()
{
    return {{1, QStringLiteral("Pantalla")}, {2, QStringLiteral("Excel")}};
}

namespace {

// Each picture has a part for positive values and, after the semicolon, one for negative values.
const QString kMoneyBig = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
const QString kMoney = QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00");
const QString kPlain = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString kRetentionTotal = QStringLiteral("##,###,##0.00;-#,###,##0.00");
const QString kCount = QStringLiteral("#####0;-####0");
const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier New");

QString money(const Currency& v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }

// Column totals of the active documents. The total is added as worked out for each document, not
// derived again from the other columns, so it follows the printed line totals.
struct Sums {
    Currency retention, vat, ieps, subtotal, discount, total;
    void add(const Sums& o)
    {
        retention += o.retention;
        vat += o.vat;
        ieps += o.ieps;
        subtotal += o.subtotal;
        discount += o.discount;
        total += o.total;
    }
};

// Holds the state of one report run. Run does not clear the sums and counters at its start, so an
// object serves for one run only. The heading callback keeps `this`, so the object must stay where
// it is once Run has registered it.
class ViewerRun {
public:
    ViewerRun(IssuedSpan span, short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
              std::int32_t client)
        : span_(span), branch_(branch), unit_(unit), docType_(docType), start_(start), end_(end), client_(client),
          run_(14)
    {
    }

    void Run()
    {
        const bool dates = span_ == IssuedSpan::Dates;
        if (!run_.OpenGraphic(QStringLiteral("SCR"), dates ? QStringLiteral("Documentos Emitidos Rango de Fechas")
                                                           : QStringLiteral("Facturas Emitidas por Velmora")))
            return;
        // The server's clock is read once, so every page heading carries the same issue time
        // however long the reading takes.
        issued_ = qvdtfun_mod::IsoToDateTime(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
        names_ = ReadHeadingNames(dates ? QStringLiteral("R09192") : QStringLiteral("R05572"), module(), branch_, unit_);
        // An empty start date leaves the year blank in the title.
        const QString year = start_.isEmptyDay() ? QString() : QString::number(start_.year()).rightJustified(4, u' ');
        title_ = QStringLiteral("RELACIÓN DE ") + TypeTitle(docType_) +
                 (dates ? QStringLiteral(" DURANTE EL EJERCICIO ") : QStringLiteral(" POR VELMORA DURANTE EL EJERCICIO ")) +
                 year;
        period_ = PeriodText(start_, end_);
        // Registered before any band is printed, and only after the title, period and names it
        // shows have been filled in.
        run_.SetHeading([this](ReportRun& r) { return heading(r); });

        const IssuedCursors cursors{module(), dates ? QStringLiteral("R09193") : QStringLiteral("R05573"),
                                    dates ? QStringLiteral("R09195") : QStringLiteral("R05575")};
        // Text that points to another document by series and folio: A and 123 give "CANC.->A-123"
        // by dates, while the monthly wording has a blank before the arrow.
        const auto replaced = [dates](const IssuedDocument& d) {
            return (dates ? QStringLiteral("CANC.->") : QStringLiteral("CANC. ->")) + d.seriesX.trimmed() + u'-' +
                   d.folioX.trimmed();
        };
        if (dates) {
            // Both dates are needed for the read. With either one empty no document is listed, yet
            // the total band is still printed, with zeros.
            if (!start_.isEmptyDay() && !end_.isEmptyDay())
                ReadIssued(cursors, filter(start_, end_), replaced, [this](IssuedDocument& d) { document(d); });
            // Here month_ has gathered the entire range, so one addition makes it the period
            // total.
            period_sums_.add(month_);
            totalBand();
        } else {
            // An empty end date gives 0 as the last month and an empty start date 13 as the first;
            // either way the loop runs zero times.
            const int last = end_.isEmptyDay() ? 0 : end_.month();
            // Only month numbers are compared and the year is the start date's, so both dates must
            // lie in one year. With an end date of 10 May 2023, the pass for April reads 1 to 30
            // April and the one for May is clipped to 1 to 10 May.
            for (int m = start_.isEmptyDay() ? 13 : start_.month(); m <= last; ++m) {
                const qv::Date first = qv::Date::fromYmd(start_.year(), m, 1);
                qv::Date to = MonthEnd(start_.year(), m);
                if (end_.dayNumber() < to.dayNumber())
                    to = end_;
                ReadIssued(cursors, filter(first, to), replaced, [this](IssuedDocument& d) { document(d); });
                // A month whose active documents add up to zero gets no band. A printed band thus
                // has at least one active document behind it, and that document has set
                // monthName_.
                if (!month_.total.isZero())
                    monthBand();
                // The month is added before it is cleared. The other order would lose it, and
                // without the clearing each month would also contain the earlier ones.
                period_sums_.add(month_);
                month_ = {};
            }
            periodBand();
        }
        run_.End();
    }

private:
    QString module() const
    {
        return span_ == IssuedSpan::Dates ? QStringLiteral("RFACEMIFECHAS") : QStringLiteral("RFACEMI");
    }

    IssuedFilter filter(const qv::Date& from, const qv::Date& to) const
    {
        return {.branch = branch_, .unit = unit_, .docType = docType_, .client = client_, .from = from, .to = to};
    }

    // Draws the page head at fixed coordinates. Its rules and captions line up with the x
    // positions in document() and amounts(), so moving a column means changing all three. The
    // returned 160 lies below the shaded strip, which ends at 155.
    int heading(ReportRun& r)
    {
        r.Shade(0, 120, 1020, 155);
        for (int x : {60, 113, 154, 465, 611, 675, 760, 820, 885, 970})
            r.Rule(x, 120, x, 155);
        if (span_ == IssuedSpan::Dates)
            r.Picture(QStringLiteral("C:\\BITMAPS\\kandrose_velmora_color_nvo_chico.jpg"), 5, 5, 274, 49);
        r.Font(kArial, 7);
        r.Text(QStringLiteral("NOMBRE"), 270, 132, 309, 143);
        r.Font(kArial, 7, true);
        r.Text(QStringLiteral("FOLIO"), 20, 135, 48, 145);
        r.Text(QStringLiteral("I.V.A."), 845, 133, 866, 143);
        r.Text(QStringLiteral("SUBTOTAL"), 695, 133, 741, 143);
        r.Text(QStringLiteral("CONCEPTO"), 505, 133, 556, 143);
        r.Text(QStringLiteral("IMPORTE"), 905, 133, 945, 143);
        r.Text(QStringLiteral("FECHA"), 119, 135, 149, 145);
        r.Text(QStringLiteral("RETENCIÓN"), 615, 133, 669, 143);
        r.Text(QStringLiteral("NÚMERO"), 65, 130, 104, 140);
        r.Text(QStringLiteral("DE SERIE"), 65, 140, 108, 150);
        r.Text(QStringLiteral("I.E.P.S."), 775, 133, 806, 143);
        r.Text(QStringLiteral("ESTATUS"), 975, 135, 1012, 145);
        r.Font(kCourier, 9);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), kCount), 920, 0, 961, 14, 258);
        r.Text(qvdtfun_mod::FormatDate(issued_, QStringLiteral("dd/mm/yy hh:nn")), 920, 20, 1017, 34);
        r.Font(kCourier, 9, true);
        r.Text(QStringLiteral("Página:"), 865, 1, 913, 16);
        r.Text(QStringLiteral("Fecha:"), 875, 20, 916, 35);
        r.Font(kCourier, 10, true);
        r.Text(names_.company, 420, 5, 579, 20, 257);
        r.Text(QStringLiteral("GERENCIA DE TESORERÍA"), 425, 50, 592, 65);
        r.Text(names_.place, 365, 30, 644, 45, 257);
        r.Text(title_.toUpper(), 120, 68, 855, 83, 257);
        r.Text(period_.toUpper(), 335, 90, 654, 105, 257);
        return 160;
    }

    void document(IssuedDocument& d)
    {
        const bool dates = span_ == IssuedSpan::Dates;
        Currency vat = d.linesVat + d.newVat;
        // Only the report by dates rounds the VAT, and it does so before the total is formed, so
        // the total contains the rounded figure.
        if (dates)
            vat = qv_stdfu_mod::Round(vat, 2);
        // Subtotal 1,000, VAT 160, no IEPS, retention 40 and discount 100 give 1,020.
        const Currency total = vat + d.subtotal + d.ieps - d.retention - d.discount;
        // The caption depends on the discount amount by dates and on the percentage in the monthly
        // report. The amount itself is printed in both cases, also when it is zero.
        const bool label = dates ? !d.discount.isZero() : !d.discountPercent.isZero();
        run_.Band(25, [&](int y) {
            run_.Font(kArial, 6);
            run_.Text(d.folio.trimmed(), 5, y, 68, y + 9, 257);
            run_.Text(d.series, 62, y, 117, y + 9);
            // the date (40.9 units at 6) ends where the client's number begins
            run_.Text(qvdtfun_mod::FormatDate(d.date, QStringLiteral("dd/mm/yyyy")), 114, y, 155, y + 9);
            run_.Text(qv_stdfu_mod::FormatNumber(int(d.client), kCount), 155, y, 178, y + 9, 258);
            run_.Text(d.clientName.toUpper(), 187, y, 464, y + 9, 0);
            run_.Text(d.conceptText.toUpper(), 470, y, 609, y + 9, 0);
            run_.Text(money(d.retention, kMoney), 615, y, 674, y + 9, 258);
            run_.Text(money(d.subtotal, kMoneyBig), 680, y, 759, y + 9, 258);
            run_.Text(money(d.ieps, kPlain), 765, y, 820, y + 9, 258);
            run_.Text(money(vat, kMoney), 825, y, 884, y + 9, 258);
            run_.Text(money(total, kMoneyBig), 890, y, 969, y + 9, 258);
            run_.Text(d.status(), 980, y, 1011, y + 9);
            run_.Text(d.fiscalFolio, 5, y + 11, 148, y + 20, 272);
            if (dates)
                run_.Text(money(d.discount, kPlain), 531, y + 11, 586, y + 20, 258);
            else
                run_.Text(money(d.discount, kPlain), 555, y + 13, 610, y + 22, 258);
            if (label) {
                if (dates) {
                    run_.Font(kArial, 7, true, true);
                    run_.Text(QStringLiteral("Descuento o Anticipo"), 440, y + 11, 523, y + 21, 256);
                } else {
                    run_.Font(kArial, 6, true, true);
                    run_.Text(QStringLiteral("Descuento o Anticipo"), 450, y + 11, 544, y + 22, 16);
                }
            }
        });
        // Counted before the status is tested, so all_ equals active_ plus cancelled_ after each
        // document.
        ++all_;
        // Summary total of branch 20: the lines' VAT, no impnvoiva.
        const Currency withheld = d.retban == 1 ? d.retention : d.factreten == 1 ? d.linesVat : Currency();
        // At most one retention applies: retban goes before factreten, and factreten withholds the
        // full VAT of the lines. Subtotal 1,000 and line VAT 160 with factreten 1 give 1,000 + 160
        // - 160 = 1,000.
        const Currency summary = d.subtotal + d.linesVat + d.ieps - d.discount - withheld;
        allSum_ += summary;
        // A cancelled document has been printed like the others but leaves here, before the active
        // count, the month sums and the month name are touched.
        if (!d.active()) {
            ++cancelled_;
            cancelledSum_ += summary;
            return;
        }
        ++active_;
        // The values must follow the declaration order of Sums. They are the figures of the
        // printed line, including the newVat part that the summary amounts leave out.
        month_.add({d.retention, vat, d.ieps, d.subtotal, d.discount, total});
        monthName_ = MonthName(d.date);
    }

    // Prints a row of totals under the columns of document(). dy shifts the row down inside its
    // band, italic also makes the retention, IEPS and discount bold, and discountX is the left
    // edge of the 55 unit wide discount box. The font is left changed, so callers set their own
    // before writing more text.
    void amounts(const Sums& s, int y, int dy, bool italic, int discountX)
    {
        run_.Font(kArial, 6, true, italic);
        run_.Text(money(s.subtotal, kMoneyBig), 680, y + 5 + dy, 759, y + 14 + dy, 258);
        run_.Font(kArial, 6, italic, italic);
        run_.Text(money(s.retention, kRetentionTotal), 621, y + 5 + dy, 672, y + 14 + dy, 258);
        run_.Text(money(s.ieps, kPlain), 765, y + 5 + dy, 820, y + 14 + dy, 258);
        run_.Text(money(s.discount, kPlain), discountX, y + 5 + dy, discountX + 55, y + 14 + dy, 258);
        run_.Font(kArial, 6, true, italic);
        run_.Text(money(s.total, kMoneyBig), 890, y + 5 + dy, 969, y + 14 + dy, 258);
        run_.Text(money(s.vat, kMoney), 825, y + 5 + dy, 884, y + 14 + dy, 258);
    }

    void monthBand()
    {
        run_.Band(25, [&](int y) {
            run_.Shade(15, y, 990, y + 20);
            amounts(month_, y, 0, false, 555);
            run_.Font(kArial, 6, true, true);
            run_.Text(QStringLiteral("Descuento o Anticipo "), 460, y + 5, 542, y + 14);
            run_.Font(kCourier, 8, true);
            run_.Text(QStringLiteral("TOTAL MES DE :"), 270, y + 3, 367, y + 16);
            run_.Text(monthName_.toUpper(), 370, y + 3, 439, y + 16);
        });
    }

    // The period sums also contain the months that got no band of their own, since Run adds each
    // month regardless.
    void periodBand()
    {
        run_.Band(55, [&](int y) {
            run_.Shade(15, y + 5, 990, y + 25);
            amounts(period_sums_, y, 4, true, 555);
            run_.Font(kArial, 6, true, true);
            run_.Text(QStringLiteral("Descuento o Anticipo "), 460, y + 10, 542, y + 19);
            run_.Font(kCourier, 9, true);
            run_.Text(QStringLiteral("T O T A L :"), 290, y + 8, 366, y + 23);
            run_.Font(kArial, 8, true);
            run_.Text(QStringLiteral("*   Solo se incluyen en los totales los documentos activos"), 5, y + 40, 320,
                      y + 53);
        });
    }

    void totalBand()
    {
        run_.Band(45, [&](int y) {
            run_.Shade(15, y + 5, 990, y + 25);
            amounts(period_sums_, y, 4, true, 542);
            run_.Font(kArial, 6, true, true);
            run_.Text(QStringLiteral("Descuento o Anticipo"), 450, y + 10, 530, y + 19);
            run_.Font(kArial, 7);
            run_.Text(qv_stdfu_mod::FormatNumber(active_, kCount), 405, y + 10, 434, y + 21, 258);
            run_.Font(kArial, 8, true);
            run_.Text(QStringLiteral("*   Solo se incluyen en los totales los documentos activos"), 5, y + 25, 320,
                      y + 38);
            run_.Font(kCourier, 9, true);
            run_.Text(QStringLiteral("TOTAL DOCUMENTOS ACTIVOS  :"), 210, y + 8, 398, y + 23);
        });
        // document() gathers the cancelled and overall figures for any branch, but only branch 20
        // prints them. They are summary amounts, so overall less cancelled can differ from the
        // total above, for instance by the newVat of active documents.
        if (branch_ != 20)
            return;
        const QString big = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
        run_.Band(40, [&](int y) {
            run_.Font(kArial, 7);
            run_.Text(qv_stdfu_mod::FormatNumber(cancelled_, kCount), 185, y + 5, 214, y + 16, 258);
            run_.Text(money(cancelledSum_, big), 220, y + 5, 309, y + 16, 258);
            run_.Text(qv_stdfu_mod::FormatNumber(all_, kCount), 185, y + 25, 214, y + 36, 258);
            run_.Text(money(allSum_, big), 220, y + 25, 309, y + 36, 258);
            run_.Font(kArial, 8, true);
            run_.Text(QStringLiteral("Documentos Cancelados :"), 35, y + 5, 177, y + 18);
            run_.Text(QStringLiteral("Total de Documentos :"), 55, y + 25, 176, y + 38);
        });
    }

    IssuedSpan span_;
    short branch_, unit_, docType_;
    qv::Date start_, end_;
    std::int32_t client_;
    ReportRun run_;
    qv::Date issued_;
    HeadingNames names_;
    QString title_, period_, monthName_;
    // In the monthly report month_ is cleared after each month; by dates it keeps the whole range
    // until the end.
    Sums month_, period_sums_;
    int all_ = 0, active_ = 0, cancelled_ = 0;
    Currency allSum_, cancelledSum_;
};

} // namespace

void IssuedViewer(IssuedSpan span, short branch, short unit, short docType, const qv::Date& start,
                  const qv::Date& end, std::int32_t client)
{
    // The temporary lives until Run has returned, which covers the page headings drawn through its
    // `this` pointer.
    ViewerRun(span, branch, unit, docType, start, end, client).Run();
}

} // namespace revenue::reports

namespace RFACEMI_MOD {
void Execute(short branch, short unit, short docType, const qv::Date& start, const qv::Date& end,
             std::int32_t client)
{
    revenue::reports::IssuedViewer(revenue::reports::IssuedSpan::Monthly, branch, unit, docType, start, end, client);
}
} // namespace RFACEMI_MOD
