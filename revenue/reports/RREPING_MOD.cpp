/*
 * Prints the income receipts of a branch and unit with their amounts, a grand total and sums by
 * account. The two entry points, one by folio range and one by date range, ask for the output and
 * fill a Variant that steers the shared run(). It reads the chosen receipts into memory, has
 * workOut compute each amount from its lines, prints the rows, and then groups the receipts by
 * account. Cancelled receipts count as zero in the rows and are left out of the groups, so both
 * parts reach the same total.
 */
#include "revenue/reports/RREPING_MOD.h"
#include "common/lookups/BranchUnitNames.h"
#include "revenue/reports/RREPINGFECHAS_MOD.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/reports/IssuedDocuments.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"

#include <algorithm>
#include <vector>

using qv::Currency;
using qv::data::Cursor;
using namespace qv::report;

namespace revenue::reports {

namespace {

const QString kCourier = QStringLiteral("Courier New");
const QString kTotal = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");

// A receipt as read from the list. workOut later fills amount and conceptText, using warehouse,
// series, folio and clientType to find the lines.
struct Receipt {
    short warehouse = 0, clientType = 0;
    QString series, folio;
    qv::Date date;
    QString contract, name, account;
    std::int32_t client = 0;
    short factreten = 0, retban = 0;
    Currency discountPercent;
    bool cancelled = false;
    Currency amount;
    QString conceptText;
};

// What differs between the two reports. The dates flag selects the row filter, the origin of the
// date in the heading and the column positions; the texts are the cursor and module names and the
// title.
struct Variant {
    bool dates = false;
    QString module, branchCursor, unitCursor, listCursor, linesCursor;
    QString title;
};

// The receipt's amount from its lines: subtotal + VAT + IEPS - retention -
// discount, the retention 4 % of the subtotal (retban) or the VAT (factreten).
void workOut(Receipt& r, Cursor& lines, short branch, short unit)
{
    // The same cursor serves for each receipt, with all seven parameters bound anew. Their order
    // follows the WHERE clause of the statement declared in run(), and the final 2 is the document
    // type of receipts.
    lines.SetShort(1, branch)
        .SetShort(2, unit)
        .SetShort(3, r.warehouse)
        .SetText(4, r.series)
        .SetText(5, r.folio)
        .SetShort(6, r.clientType)
        .SetShort(7, 2);
    std::vector<documents::LineInput> inputs;
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
        // Overwritten on each line, so the concept printed is that of the last line in consfac
        // order. A receipt without lines keeps an empty concept.
        r.conceptText = lines.GetText(1);
        inputs.push_back({.quantity = lines.GetCurrency(2),
                          .unitPrice = lines.GetCurrency(3),
                          .vatRate = lines.GetCurrency(4),
                          .iepsRate = lines.GetCurrency(5),
                          .vatOnIeps = lines.GetShort(6) == 1});
    }
    lines.SetClosable();
    const auto t = documents::ComputeDocument(
        inputs, documents::TaxOptions::ForIssuedReport(r.discountPercent, r.retban == 1));
    // retban wins when both flags are set. With subtotal 1,000, VAT 160 and no IEPS or discount,
    // retban takes 40 and leaves 1,120, factreten takes 160 and leaves 1,000, and without either
    // the amount is 1,160.
    const Currency retention = r.retban == 1 ? t.withheld : r.factreten == 1 ? t.vat : Currency();
    r.amount = t.subtotal + t.vat + t.ieps - retention - t.discount;
}

void run(const Variant& v, short branch, short unit, const qv::Date& printDate, long long folioFrom,
         long long folioTo, const qv::Date& start, const qv::Date& end, const QString& output)
{
    ReportRun run(14);
    // When the output does not open, the function leaves before any query is made.
    if (!run.OpenGraphic(output, v.title))
        return;
    QString place;
    {
        // The unit's name when it exists, else the branch's.
        using namespace qv::lookups;
        if (const auto n = ReadBranchName(branch, NameSource::View, {v.branchCursor, v.module}))
            place = *n;
        if (const auto n = ReadUnitName(branch, unit, NameSource::Catalog, {v.unitCursor, v.module}))
            place = *n;
    }
    // The report by dates shows the server's current date without its time; the report by folios
    // shows the print date the user entered.
    const qv::Date day = v.dates ? qvdtfun_mod::DateOnly(qvdtfun_mod::IsoToDateTime(
                                       qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)))
                                 : printDate;
    // For an empty date, day 1 and year 100 are printed, so day() and year() are not called on it.
    const QString dateLine = qv_stdfu_mod::StrNumber(double(day.isEmptyDay() ? 1 : day.day()), 2, 0) +
                             QStringLiteral(" de ") + MonthName(day) + QStringLiteral(" de ") +
                             qv_stdfu_mod::StrNumber(double(day.isEmptyDay() ? 100 : day.year()), 4, 0);

    // The callback holds place, dateLine and v by reference. They live until this function
    // returns, and run.End() comes before that, so each page can still read them.
    run.SetHeading([&](ReportRun& r) {
        r.Font(kCourier, 12, true);
        r.Text(place, 175, 0, 774, 17, 257);
        r.Font(kCourier, 9);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 920, 0, 961, 14, 258);
        r.Font(kCourier, 9, true);
        r.Text(QStringLiteral("Página:"), 869, 1, 920, 16);   // 50.3 units, up to the page number
        r.Font(kCourier, 10, true);
        r.Text(QStringLiteral("CAJA GENERAL"), 425, 37, 520, 52);
        r.Text(QStringLiteral("REPORTE DIARIO DE INGRESOS"), 365, 50, 572, 65);
        r.Text(dateLine, 375, 65, 566, 80, 257);
        r.Shade(0, 95, 990, 127, 167);
        // The two layouts differ by a few units. The rows further down switch on the same flag, so
        // heading and rows have to be changed together.
        for (int x : v.dates ? std::vector<int>{45, 102, 415, 454, 775, 850, 910}
                             : std::vector<int>{45, 100, 425, 460, 775, 850, 910})
            r.Rule(x, 95, x, 120);
        if (v.dates)
            r.Rule(655, 95, 655, 120);
        else
            r.Rule(665, 100, 665, 125);
        r.Font(kCourier, 8, true);
        r.Text(QStringLiteral("FOLIO"), 5, 100, 39, 113);
        r.Text(QStringLiteral("FECHA"), v.dates ? 53 : 55, v.dates ? 101 : 100, v.dates ? 87 : 89, v.dates ? 114 : 113);
        r.Text(QStringLiteral("NOMBRE"), v.dates ? 225 : 240, 100, v.dates ? 266 : 281, 113);
        r.Text(QStringLiteral("EXP."), v.dates ? 425 : 430, 100, v.dates ? 452 : 457, 113);
        r.Text(QStringLiteral("CONCEPTO"), v.dates ? 525 : 495, 100, v.dates ? 580 : 550, 113);
        r.Text(QStringLiteral("CONTRATO"), v.dates ? 685 : 695, 100, v.dates ? 740 : 750, 113);
        r.Text(QStringLiteral("BANCO"), v.dates ? 795 : 780, 100, v.dates ? 829 : 814, 113);
        r.Text(QStringLiteral("CUENTA"), 860, 100, 901, 113);
        r.Text(QStringLiteral("IMPORTE"), v.dates ? 930 : 920, 100, v.dates ? 978 : 968, 113);
        return 130;
    });

    QString sql = QStringLiteral(
        "SELECT alfc, tipcte, numser, numfact, fecfact, NClienteExt, nomcliente, factreten, retban, DesctoFact, "
        "cancelfac, ncliente, ncuenta FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND tipdoc = 2");
    // The date limits add parameters 3 and 4, which are bound further down under the same
    // condition; the two places must stay in step.
    if (v.dates)
        sql += QStringLiteral(" AND fecfact >= ? AND fecfact <= ?");
    sql += QStringLiteral(" ORDER BY numser, numfact, tipcte, alfc");
    Cursor& list = Cursor::Declare(qvmdlcon_MOD::ConnDefault, v.listCursor, v.module, sql);
    list.SetFetchSize(10);
    list.SetShort(1, branch).SetShort(2, unit);
    if (v.dates)
        list.SetDate(3, start).SetDate(4, end);
    // The receipts are collected before the first one is printed, as they are needed again for the
    // sums by account.
    std::vector<Receipt> receipts;
    for (int st = list.FetchFirst(); st == 0; st = list.FetchNext()) {
        Receipt r;
        r.warehouse = list.GetShort(1);
        r.clientType = list.GetShort(2);
        r.series = list.GetText(3);
        r.folio = list.GetText(4);
        if (!v.dates) {
            // The folio is read as text, so the range is tested here on its numeric value; in text
            // order "10" would come before "9". Both ends are included: a range of 5 to 8 keeps
            // folios 5 and 8.
            const long long n = FolioNumber(r.folio);
            if (n < folioFrom || n > folioTo)
                continue;
        }
        r.date = qvdtfun_mod::IsoToDate(list.GetDate(5));
        r.contract = list.GetText(6);
        r.name = list.GetText(7);
        r.factreten = list.GetShort(8);
        r.retban = list.GetShort(9);
        r.discountPercent = list.GetCurrency(10);
        // Only an X, with or without blanks around it, marks a receipt as cancelled; other
        // contents leave it active.
        r.cancelled = list.GetText(11).trimmed() == QLatin1String("X");
        r.client = list.GetLong(12);
        r.account = list.GetText(13);
        receipts.push_back(std::move(r));
    }
    list.SetClosable();

    // Declared once, ahead of the loop; workOut binds and reads it again for each receipt.
    Cursor& lines = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, v.linesCursor, v.module,
        QStringLiteral("SELECT descrip, cantidad, puni, ivalin, TasaIeps, IvaIeps FROM ZEP.FACT1 WHERE emfc = ? AND "
                       "scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ? "
                       "ORDER BY consfac"));
    lines.SetFetchSize(10);
    Currency grand;
    for (Receipt& r : receipts) {
        // Cancelled receipts are worked out too, because their row still shows the concept. Only
        // the name and the amount are replaced.
        workOut(r, lines, branch, unit);
        const Currency printed = r.cancelled ? Currency() : r.amount;
        run.Band(20, [&](int y) {
            run.Font(kCourier, 7);
            run.Text(qv_stdfu_mod::FormatNumber(FolioNumber(r.folio), QStringLiteral("#######0;-######0")), 5, y, 44,
                     y + 11, 258);
            run.Text(qvdtfun_mod::FormatDate(r.date, QStringLiteral("dd/mm/yyyy")), 50, y, 99, y + 11);
            run.Text((r.cancelled ? QStringLiteral("C A N C E L A D O") : r.name).toUpper(), 105, y,
                     v.dates ? 414 : 424, y + 14, 0);
            run.Text(qv_stdfu_mod::FormatNumber(int(r.client), QStringLiteral("#####0;-####0")), v.dates ? 420 : 430,
                     y, v.dates ? 449 : 459, y + 11, 258);
            run.Text(r.conceptText.toUpper(), v.dates ? 454 : 465, y, v.dates ? 653 : 664, y + 11);
            run.Text(r.contract, v.dates ? 660 : 667, y, v.dates ? 769 : 774, y + 11, 16);
            run.Text(r.account.toUpper(), 855, y, 909, y + 11);
            run.Text(qv_stdfu_mod::FormatNumber(printed, QStringLiteral("###########0.00;-##########0.00")), 915, y,
                     989, y + 11, 258);
        });
        // Adds the printed value, zero for a cancelled receipt, so the total matches the column
        // above it.
        grand += printed;
    }
    run.Band(55, [&](int y) {
        run.Font(kCourier, 10, true);
        run.Text(QStringLiteral("TOTAL:"), v.dates ? 795 : 790, y + 5, v.dates ? 842 : 837, y + 20);
        run.Font(kCourier, 8, true);
        run.Text(qv_stdfu_mod::FormatNumber(grand, kTotal), 850, y + 5, 989, y + 18, 258);
        QVRView::Instance().QvDrawLine(5, y + 30, 990, y + 30, 2, 0, 0, 0);
        run.Font(kCourier, 11, true);
        run.Text(QStringLiteral("C  U  E  N  T A"), v.dates ? 560 : 530, y + 35, v.dates ? 694 : 664, y + 51);
    });

    // The sums by account cover every listed receipt that is not cancelled,
    // whatever its warehouse, so that they add up to the grand total.
    std::vector<const Receipt*> active;
    // The pointers stay valid because receipts gets no more elements after the read loop.
    for (const Receipt& r : receipts)
        if (!r.cancelled)
            active.push_back(&r);
    // Brings equal accounts together, which the grouping below depends on. Within an account the
    // receipts keep their list order.
    std::stable_sort(active.begin(), active.end(),
                     [](const Receipt* a, const Receipt* b) { return a->account < b->account; });
    // The inner loop moves i forward and takes at least the receipt whose account was just copied,
    // so the outer loop cannot stall. Accounts A, A and B with 100, 50 and 30 print A 150 and B
    // 30.
    for (std::size_t i = 0; i < active.size();) {
        // Accounts are compared as stored and put in capitals only for printing, so spellings that
        // differ in case give separate rows. Receipts without an account form a group of their
        // own, which sorts first.
        const QString account = active[i]->account;
        Currency sum;
        for (; i < active.size() && active[i]->account == account; ++i)
            sum += active[i]->amount;
        run.Band(18, [&](int y) {
            run.Font(kCourier, 7);
            run.Text(account.toUpper(), 825, y, 879, y + 11);
            run.Text(qv_stdfu_mod::FormatNumber(sum, kTotal), 890, y, 989, y + 11, 258);
        });
    }
    // Closes the sums by account with the grand total again and the line to be signed by
    // accounting.
    run.Band(90, [&](int y) {
        run.Rule(790, y, 990, y);
        run.Rule(790, y + 75, 974, y + 75);
        run.Font(kCourier, 8, true);
        run.Text(qv_stdfu_mod::FormatNumber(grand, kTotal), 850, y + 8, 989, y + 21, 258);
        run.Text(QStringLiteral("RECIBIO CONTABILIDAD"), 835, y + 75, 974, y + 88);
    });
    run.End();
}

} // namespace

} // namespace revenue::reports

namespace RREPING_MOD {
void Execute(short branch, short unit)
{
    using namespace revenue::reports;
    // The order matters: the values are read back by index, 0 for the print date, 1 and 2 for the
    // folio limits.
    QList<AskEntry> entries{
        {.kind = 1, .length = 10, .label = QStringLiteral("Fecha de Impresión "), .picture = QStringLiteral("99/99/9999")},
        {.kind = 0, .length = 5, .label = QStringLiteral("Folio Inicial "), .value = QStringLiteral("0"),
         .picture = QStringLiteral("ZZZZ9")},
        {.kind = 0, .length = 5, .label = QStringLiteral("Folio Final "), .value = QStringLiteral("0"),
         .picture = QStringLiteral("ZZZZ9")}};
    QString output;
    // A false result ends the report here, before any of the entered values is used.
    if (!AskOutput(QStringLiteral("Reporte Diario de Ingresos"), entries, output))
        return;
    short invalid = 0;
    const qv::Date printDate = qv_stdfu_mod::TextToDate(entries[0].value, QStringLiteral("dd/mm/yyyy"), invalid);
    const Variant v{.module = QStringLiteral("RREPING"), .branchCursor = QStringLiteral("R05622"),
                    .unitCursor = QStringLiteral("R05623"), .listCursor = QStringLiteral("R05624"),
                    .linesCursor = QStringLiteral("R05627"), .title = QStringLiteral("Reporte Diario de Ingresos")};
    // Zero is an ordinary limit and does not mean "no limit": with both left at 0, only receipts
    // whose folio number is 0 are listed.
    run(v, branch, unit, printDate, FolioNumber(entries[1].value), FolioNumber(entries[2].value), {}, {}, output);
}
} // namespace RREPING_MOD

namespace RREPINGFECHAS_MOD {
void Execute(short branch, short unit, const qv::Date& start, const qv::Date& end)
{
    using namespace revenue::reports;
    QString output;
    if (!AskOutput(QStringLiteral("Reporte de Recibos de Ingresos por Fechas"), output))
        return;
    const Variant v{.dates = true, .module = QStringLiteral("RREPINGFECHAS"), .branchCursor = QStringLiteral("R09162"),
                    .unitCursor = QStringLiteral("R09163"), .listCursor = QStringLiteral("R09164"),
                    .linesCursor = QStringLiteral("R09167"),
                    .title = QStringLiteral("Reporte de Recibos de Ingresos por Fechas")};
    // The empty print date and the two zeros only fill the parameter list; run() does not look at
    // them when dates is set.
    run(v, branch, unit, {}, 0, 0, start, end, output);
}
} // namespace RREPINGFECHAS_MOD
