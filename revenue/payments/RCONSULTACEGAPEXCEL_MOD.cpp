/*
 * Turns the chosen vouchers into an HTML table, one voucher at a time and in the order of the
 * selection. For a voucher, the header query gives the beneficiary and the lines query its
 * movements, which are read in full before they are worked out. Tax lines are not printed: their
 * amount is held until the sale line that takes it comes up, so the order of the lines query is
 * part of the calculation. The totals are built up along the way and close the page.
 */
#include "revenue/payments/RCONSULTACEGAPEXCEL_MOD.h"

#include "common/lookups/BranchUnitNames.h"
#include "runtime/report/ReportFrame.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

using qv::Currency;
using qv::data::Cursor;
using qv::report::HtmlText;
using qv::report::ReportRun;

namespace RCONSULTACEGAPEXCEL_MOD {

namespace {

const QString kObject = QStringLiteral("RCONSULTACEGAPEXCEL");
const QString kLeft = QStringLiteral("<TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1>");
const QString kCentre = QStringLiteral("<TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1>");
const QString kRight = QStringLiteral("<TD colspan=1 ALIGN=\"right\"><font face=\"Arial\" size=1>");
const QString kWideRight = QStringLiteral("<TD colspan=5 ALIGN=\"right\"><font face=\"Arial\" size=1>");
const QString kTitle = QStringLiteral("<TH><font face=\"Arial\" size=2>");
const QString kEnd = QStringLiteral("</TD>");
const QString kBig = QStringLiteral("#,###,###,###,##0.00;-####,###,###,##0.00");
const QString kSmall = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString kTotal = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
// Height of one text line, given to ReportRun and used by band; a row of 14 cells asks for 14 * 17
// = 238.
constexpr int kLine = 17;

// Budget items with a role of their own.
constexpr std::int32_t kVatItem = 7211064;       // carried VAT, not printed
constexpr std::int32_t kIepsItem = 7211082;      // carried IEPS (8 %), not printed
constexpr std::int32_t kWithheldItem = 39908045; // not printed, not counted
constexpr std::int32_t kIepsSale = 7221057;      // takes the carried IEPS
constexpr std::int32_t kVatSale = 7221074;       // takes the carried VAT
constexpr std::int32_t kFreight = 7232002;       // VAT 16 %, retention 4 %

QString monthName(int month)
{
    static const char* const names[] = {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO",
                                        "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // A month outside 1 to 12 gives an empty text instead of reading past the table; month 9 reads
    // names[8], SEPTIEMBRE.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString money(const Currency& v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }

// Holds a reference to the caller's ReportRun and does not own it, so the report must outlive this
// object.
class Run {
public:
    explicit Run(ReportRun& run) : run_(run) {}

    // One band of text lines, never split over two pages.
    void band(const QStringList& lines)
    {
        // The whole height is asked for in one call, which is what keeps the lines together. Line
        // i then sits at y + i * 17, so the third line of a band starting at 100 runs from 134 to
        // 151.
        run_.Band(int(lines.size()) * kLine, [&](int y) {
            for (int i = 0; i < lines.size(); ++i)
                run_.Text(lines[i], 0, y + i * kLine, 8000, y + (i + 1) * kLine);
        });
    }

private:
    ReportRun& run_;
};

} // namespace

QString PeriodLine(const qv::Date& from, const qv::Date& to)
{
    // An empty date leaves its day and month blank while the fixed words stay. The year is not
    // printed: 15 December to 10 January reads "DEL 15 DE DICIEMBRE AL 10 DE ENERO".
    const auto day = [](const qv::Date& d) { return d.isEmptyDay() ? QString() : QString::number(d.day()); };
    const auto month = [](const qv::Date& d) { return d.isEmptyDay() ? QString() : monthName(d.month()); };
    return QStringLiteral("DEL ") + day(from) + QStringLiteral(" DE ") + month(from) + QStringLiteral(" AL ") + day(to) +
           QStringLiteral(" DE ") + month(to);
}

// The branch and unit arguments are not used: the vouchers come only from the selection, and the
// names printed come from the branch and unit of the movement lines.
bool Execute(const QString& path, short /*branch*/, short /*unit*/, const qv::net::QVSCollection& selection,
             const qv::Date& from, const qv::Date& to)
{
    ReportRun report(kLine);
    if (!report.OpenTextFile(path))
        return false;
    Run out(report);
    out.band({QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                             "charset=windows-1252\"></HEAD><BODY>"),
              QStringLiteral("<DIV ALIGN=CENTER><B>"), kTitle + QStringLiteral("<font><BR>"),
              kTitle + QStringLiteral("<font><BR>"),
              kTitle + QStringLiteral("GERENCIA DE TESORERÍA<font><BR></TR>"),
              kTitle + QStringLiteral("RELACION DE REGISTROS EN ZAVOD<font><BR></TR>"),
              kTitle + HtmlText(PeriodLine(from, to)) + QStringLiteral("</DIV>")});
    // There are fourteen headings, PROGRAMA here and thirteen from the loop. A printed row must
    // supply the same number of cells, because it is a table of its own and only the cell count
    // ties it to these columns.
    QStringList headings{QStringLiteral("<TABLE><TR>") + kCentre + QStringLiteral("<B>PROGRAMA") + kEnd};
    for (const char* h : {"FECHA DE PAGO", "PARTIDA PRESUPUESAL", "CONCEPTO", "NUMERO DE FACTURA", "SUBTOTAL",
                          "RETENSION 4 %", "IEPS   8 %  ", "I.V.A.", "TOTAL ", "SUCURSAL", "U. OPERATIVA",
                          "AVISO No.", "ZAVOD"})
        headings << kCentre + QStringLiteral("<B>") + QString::fromLatin1(h) + kEnd;
    headings << QStringLiteral("</TR></Table>");
    out.band(headings);

    qvcsgral_MOD::ConnectOnce();
    const short finan = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan);
    Cursor& header = Cursor::Declare(finan, QStringLiteral("R09572"), kObject,
                                     QStringLiteral("SELECT CGTPODOC, CGFOLIO, CGAYO, UNICVE, SUCCVE, CGNOMBEN FROM "
                                                    "ZOZIDIZER3.ZAVOD WHERE SUCCVE = ? AND UNICVE = ? AND CGAYO = ? AND "
                                                    "CGFOLIO = ? AND CGTPODOC = ? ORDER BY SUCCVE, UNICVE, CGAYO, "
                                                    "CGFOLIO, CGTPODOC"));
    // The sort is what makes the tax carry work: within one invoice number the items come in
    // ascending order, so the tax items 7211064 and 7211082 are read before the sale items 7221057
    // and 7221074 that take them.
    Cursor& lines = Cursor::Declare(
        finan, QStringLiteral("R09573"), kObject,
        QStringLiteral("SELECT T1.CGMCONSEC, T1.SUCCVE, T1.UNICVE, T1.CGAYO, T1.CGFOLIO, T1.CGTPODOC, T1.CGMIMPORTE, "
                       "T2.CGCONCEPTO, T1.CGMSUCCVE, T1.CGMUNICVE, T1.CGMFACTFECHA, T1.CGMPARTCVE, T1.CGMFACTFOLIO "
                       "FROM ZOZIDIZER3.CEGAPMOVTOS T1 INNER JOIN ZOZIDIZER3.ZAVOD T2 ON T1.SUCCVE = T2.SUCCVE AND "
                       "T1.UNICVE = T2.UNICVE AND T1.CGAYO = T2.CGAYO AND T1.CGFOLIO = T2.CGFOLIO AND T1.CGTPODOC = "
                       "T2.CGTPODOC WHERE T1.SUCCVE = ? AND T1.UNICVE = ? AND T1.CGAYO = ? AND T1.CGFOLIO = ? AND "
                       "T1.CGTPODOC = ? ORDER BY T1.CGMFACTFOLIO, T1.CGMPARTCVE"));
    lines.SetFetchSize(10);

    Currency subtotal, retentionTotal, iepsTotal, vatTotal, carriedVat, carriedIeps;
    QString beneficiary, lastBranch, lastUnit;
    for (const auto& any : selection.Items()) {
        // Entries of the selection that are not ZavodExcelItem objects are passed over.
        const auto item = std::dynamic_pointer_cast<ZavodExcel::ZavodExcelItem>(any);
        if (!item)
            continue;
        // Both queries take the five keys in the same positions, so one binder serves them; a
        // change to the WHERE order of one must be made in the other and here.
        const auto bindKeys = [&](Cursor& c) {
            c.SetShort(1, item->Succve).SetShort(2, item->Unicve).SetShort(3, item->Cgayo).SetLong(4, item->Cgfolio)
                .SetShort(5, item->Cgtpodoc);
        };
        bindKeys(header);
        // A voucher not found keeps the previous one's name.
        if (header.FetchFirst() == 0)
            beneficiary = qv::RTrim(header.GetText(6));
        header.SetClosable();
        bindKeys(lines);
        struct Line {
            Currency amount;
            QString conceptText, invoice;
            short branch, unit;
            qv::Date date;
            std::int32_t item, folio;
        };
        // The movements are copied out and the cursor released before the name lookups start, so
        // those reads do not run in the middle of this one.
        std::vector<Line> read;
        for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
            Line l;
            l.folio = lines.GetLong(5);
            l.amount = lines.GetCurrency(7);
            l.conceptText = qv::RTrim(lines.GetText(8));
            l.branch = lines.GetShort(9);
            l.unit = lines.GetShort(10);
            l.date = qvdtfun_mod::IsoToDateTime(lines.GetDate(11));
            l.item = lines.GetLong(12);
            l.invoice = qv::RTrim(lines.GetText(13));
            read.push_back(l);
        }
        lines.SetClosable();
        for (const Line& l : read) {
            // Amounts are used without their sign: a movement stored as -500.00 is printed and
            // added as 500.00.
            const Currency amount = l.amount.abs();
            // The three hidden items stay out of the subtotal and get no row, yet they still pass
            // through the steps below, because two of them supply the carried taxes.
            const bool hidden = l.item == kVatItem || l.item == kIepsItem || l.item == kWithheldItem;
            if (!hidden)
                subtotal += amount;
            if (l.item == kVatItem)
                carriedVat = amount;
            if (l.item == kIepsItem)
                carriedIeps = amount;
            Currency ieps, vat, retention;
            // An IEPS line of 80.00 followed by a 7221057 line of 1,000.00 gives one printed row:
            // amount 1,000.00, IEPS 80.00, total 1,080.00.
            if (l.item == kIepsSale) {
                ieps = carriedIeps;
                iepsTotal += ieps;
            }
            if (l.item == kVatSale) {
                vat = carriedVat;
                vatTotal += vat;
            } else if (l.item == kFreight) {
                // Freight takes nothing carried; both figures are computed from its own amount, so
                // 1,000.00 gives retention 40.00, VAT 160.00 and a total of 1,120.00.
                retention = amount * Currency::fromText(u"0.04");
                vat = amount * Currency::fromText(u"0.16");
                retentionTotal += retention;
                vatTotal += vat;
            }
            const Currency total = amount + vat + ieps - retention;
            // A branch or unit not found keeps the previous line's name.
            if (const auto n = qv::lookups::ReadBranchName(l.branch, qv::lookups::NameSource::View,
                                                           {QStringLiteral("R09574"), kObject}))
                lastBranch = qv::RTrim(*n);
            if (const auto n = qv::lookups::ReadUnitName(l.branch, l.unit, qv::lookups::NameSource::Catalog,
                                                         {QStringLiteral("R09575"), kObject}))
                lastUnit = qv::RTrim(*n);
            // Tested only after the name lookups, so a hidden line also changes the branch and
            // unit names that a later line may fall back on.
            if (hidden)
                continue;
            // The cells follow the order of the headings; the thirteenth, AVISO No., is written
            // empty and the last holds the voucher folio. Database texts go through HtmlText,
            // while the tags around them are written as they are.
            out.band({QStringLiteral("<TABLE><TR>") + kLeft + HtmlText(beneficiary) + kEnd,
                      kLeft + qvdtfun_mod::FormatDate(l.date, QStringLiteral("dd/mm/yyyy hh:nn")) + kEnd,
                      kCentre + qv_stdfu_mod::FormatNumber(int(l.item), QStringLiteral("#######0;-######0")) + kEnd,
                      kLeft + HtmlText(l.conceptText.toUpper()) + kEnd, kLeft + HtmlText(l.invoice.toUpper()) + kEnd,
                      kRight + money(amount, kBig) + kEnd, kRight + money(retention, kSmall) + kEnd,
                      kRight + money(ieps, kSmall) + kEnd, kRight + money(vat, kSmall) + kEnd,
                      kRight + money(total, kTotal) + kEnd, kLeft + HtmlText(lastBranch) + kEnd,
                      kLeft + HtmlText(lastUnit) + kEnd, kRight + kEnd,
                      kRight + qv_stdfu_mod::FormatNumber(int(l.folio), QStringLiteral("#####0;-####0")) + kEnd +
                          QStringLiteral("</TR></Table>")});
        }
    }
    // This equals the sum of the printed row totals, since hidden lines add to none of the four
    // sums. With the IEPS and freight examples above: 2,000.00 + 160.00 + 80.00 - 40.00 =
    // 2,200.00.
    const Currency grand = subtotal + vatTotal + iepsTotal - retentionTotal;
    // The wide cell spans columns two to six, so the subtotal ends under SUBTOTAL and the four
    // figures after it fall under their own headings.
    out.band({QStringLiteral("<TABLE><TR>") + kLeft + QStringLiteral("<B>TOTAL GENERAL :") + kEnd,
              kWideRight + QStringLiteral("<B>") + money(subtotal, kBig) + kEnd,
              kRight + QStringLiteral("<B>") + money(retentionTotal, kSmall) + kEnd,
              kRight + QStringLiteral("<B>") + money(iepsTotal, kSmall) + kEnd,
              kRight + QStringLiteral("<B>") + money(vatTotal, kSmall) + kEnd,
              kRight + QStringLiteral("<B>") + money(grand, kBig) + kEnd + QStringLiteral("</TR></Table>")});
    // End decides the result: even a page whose rows were all drawn returns false when End does.
    return report.End();
}

} // namespace RCONSULTACEGAPEXCEL_MOD
