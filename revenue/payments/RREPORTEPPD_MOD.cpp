/*
 * Lists the documents of one branch and unit that are not fully paid and draws them with a count
 * and a grand total. Documents reads the candidates in one query, then works out their totals with
 * IssuedDocumentTotal and keeps a document only when the amount paid is below its total. Execute
 * asks for the output, opens it, sets the page heading and only then calls Documents, drawing one
 * band per row. Documents touches no output, so the selection can be used without drawing.
 */
#include "revenue/payments/RREPORTEPPD_MOD.h"

#include "revenue/payments/ReceiptBalances.h"
#include "runtime/report/ReportFrame.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QTime>

using qv::Currency;
using qv::data::Cursor;
using qv::report::ReportRun;

namespace RREPORTEPPD_MOD {

namespace {

const QString kSans = QStringLiteral("MS Sans Serif");
const QString kArial = QStringLiteral("Arial");
const QString kCourier = QStringLiteral("Courier New");
const QString kDate = QStringLiteral("dd/mm/yyyy");
constexpr int kCentre = 257, kRight = 258;

// The query in Documents lets through only types 1, 3 and 4, the ones named here; another type
// would print as blank.
QString typeText(short type)
{
    switch (type) {
    case 1: return QStringLiteral("Fact.");
    case 3: return QStringLiteral("NCre.");
    case 4: return QStringLiteral("NCar.");
    default: return QString();
    }
}

} // namespace

std::vector<Row> Documents(short branch, short unit, const qv::Date& from, const qv::Date& to)
{
    qvcsgral_MOD::ConnectOnce();
    // The final day is whole whatever the time of day a document was issued.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("R10032"), QStringLiteral("RREPORTEPPD"),
        QStringLiteral("SELECT alfc, tipcte, FactSaldoAct, factreten, retban, DesctoFact, numfact, numser, "
                       "f_CveUsoCFDI, ncliente, nomcliente, f_CveFormaPago, fecfact, f_CveMetodoPago, tipdoc, rfcfact "
                       "FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND (tipdoc = 1 OR tipdoc = 3 OR tipdoc = 4) AND "
                       "fecfact >= ? AND fecfact < ? AND (cancelfac IS NULL OR cancelfac <> 'X') "
                       "ORDER BY rfcfact, tipdoc, f_CveMetodoPago, fecfact"));
    c.SetFetchSize(20);
    // The upper bound is the day after the last one, compared with "less than". For a period
    // ending 31 October it is 1 November, so a document issued on the 31st at 18:30 is in and one
    // of 1 November at 00:00 is out.
    c.SetShort(1, branch).SetShort(2, unit).SetDate(3, from).SetDate(4, qv::Date::fromDayCount(to.toDayCount() + 1));
    // A row for the caller plus the values needed only to work out and test its total, which the
    // caller does not get.
    struct Found {
        Row row;
        short warehouse, clientType, retban, factreten;
        Currency paid, discount;
    };
    std::vector<Found> found;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Found f;
        f.warehouse = c.GetShort(1);
        f.clientType = c.GetShort(2);
        f.paid = c.GetCurrency(3);
        f.factreten = c.GetShort(4);
        f.retban = c.GetShort(5);
        f.discount = c.GetCurrency(6);
        f.row.folio = qv::RTrim(c.GetText(7));
        f.row.series = qv::RTrim(c.GetText(8));
        f.row.useKey = qv::RTrim(c.GetText(9));
        f.row.client = int(c.GetLong(10));
        f.row.name = qv::RTrim(c.GetText(11));
        f.row.paymentForm = c.GetShort(12);
        f.row.date = qvdtfun_mod::IsoToDate(c.GetDate(13));
        f.row.methodKey = qv::RTrim(c.GetText(14));
        f.row.type = c.GetShort(15);
        f.row.rfc = qv::RTrim(c.GetText(16));
        found.push_back(f);
    }
    c.SetClosable();
    std::vector<Row> rows;
    // Totals are worked out once the cursor has been released, not inside the fetch loop.
    for (Found& f : found) {
        // retban and factreten go in the opposite order to the SELECT; both are short, so a swap
        // would compile unnoticed. With a total of 1,160.00, a document with 1,000.00 paid is kept
        // and shows 1,160.00, not the 160.00 due; with 1,160.00 paid it is dropped.
        f.row.total = revenue::payments::IssuedDocumentTotal(branch, unit, f.warehouse, f.row.series, f.row.folio,
                                                             f.clientType, f.row.type, f.discount, f.retban,
                                                             f.factreten);
        // Only what is not yet fully paid (nothing paid at all included).
        if (f.paid < f.row.total)
            rows.push_back(f.row);
    }
    // The order of the query still holds, since rows are dropped but not moved.
    return rows;
}

// The arguments come by reference but are only read. The two names are printed as given and are
// not checked against the branch and unit numbers that select the documents.
void Execute(short& branch, short& unit, QString& branchName, QString& unitName, qv::Date& from, qv::Date& to)
{
    QString output;
    if (!qv::report::AskOutput(QStringLiteral("Reporte PPD"), output))
        return;
    ReportRun run(15);
    if (!run.OpenGraphic(output, QStringLiteral("Reporte PPD"),
                         {.orientation = 1, .size = 256, .length = 16838, .width = 30090}))
        return;
    // Date and time are taken once, so the pages of one run all carry the same ones.
    const QString today = qvdtfun_mod::FormatDate(qv::Date::Today(), QStringLiteral("dd/mm/yy"));
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const QString period = QStringLiteral("Periodo de Informacion del :  ") + qvdtfun_mod::FormatDate(from, kDate) +
                           QStringLiteral("  al :  ") + qvdtfun_mod::FormatDate(to, kDate);
    // Set before the first band is drawn. The function keeps references to the texts above and to
    // the two names, so these must live until run.End() has returned.
    run.SetHeading([&](ReportRun& r) {
        r.Font(kArial, 10, true);
        r.Text(branchName, 200, 5, 760, 20, kCentre);
        r.Text(unitName, 200, 22, 760, 37, kCentre);
        r.Text(QStringLiteral("GERENCIA DE TESORERÍA"), 200, 39, 760, 54, kCentre);
        r.Text(QStringLiteral("REPORTE DE DOCUMENTOS DE ACUERDO ASU FORMA O METODO DE PAGO"), 100, 58, 860, 73,
               kCentre);
        r.Font(kArial, 9, true);
        r.Text(period, 200, 80, 760, 94, kCentre);
        r.Text(QStringLiteral("Fecha:"), 860, 5, 900, 19);
        r.Text(QStringLiteral("Hora:"), 860, 22, 900, 36);
        r.Text(QStringLiteral("Página:"), 860, 39, 905, 53);
        r.Font(kArial, 9);
        r.Text(today, 905, 5, 957, 19, kRight);
        r.Text(now, 905, 22, 957, 36, kRight);
        // Read while the heading is being drawn, unlike the date and time, so it follows the page.
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), QStringLiteral("#####0;-####0")), 905, 39, 957, 53, kRight);
        r.Shade(0, 110, 960, 155);
        r.Font(kSans, 8, true);
        r.Text(QStringLiteral("RFC"), 4, 125, 94, 139);
        r.Text(QStringLiteral("Cliente/Prov"), 99, 125, 145, 139, kRight);
        r.Text(QStringLiteral("Nombre de Cliente"), 148, 125, 369, 139);
        r.Text(QStringLiteral("Serie"), 376, 125, 424, 139);
        r.Text(QStringLiteral("Folio"), 430, 125, 485, 139);
        r.Text(QStringLiteral("Fecha"), 491, 125, 560, 139);
        r.Text(QStringLiteral("Tipo"), 572, 115, 606, 129);
        r.Text(QStringLiteral("Docto."), 571, 133, 612, 147);   // 40.2 units, up to "Pago"
        r.Text(QStringLiteral("Forma de"), 612, 115, 680, 129);
        r.Text(QStringLiteral("Pago"), 612, 133, 680, 147);
        r.Text(QStringLiteral("Metodo de"), 690, 115, 760, 129);
        r.Text(QStringLiteral("Pago"), 690, 133, 760, 147);
        r.Text(QStringLiteral("Uso"), 775, 115, 805, 129);
        r.Text(QStringLiteral("CFDI"), 775, 133, 805, 147);
        r.Text(QStringLiteral("Total Docto."), 818, 125, 957, 139, kRight);
        // 159 lies below the lowest heading text, which ends at 147, and below the shaded strip.
        return 159;
    });

    // When no document qualifies the loop draws nothing, and the closing band still prints a count
    // of 0 and a zero total.
    int count = 0;
    Currency grand;
    for (const Row& d : Documents(branch, unit, from, to)) {
        ++count;
        // The sum takes whole document totals, type 3 included, with the sign they come with;
        // amounts already paid are not deducted.
        grand += d.total;
        // The band is 15 high, the line height given to ReportRun, and the texts use 14 of it. The
        // x positions follow those of the heading, so a column has to be moved in both places.
        run.Band(15, [&](int y) {
            run.Font(kCourier, 9);
            run.Text(d.rfc.toUpper(), 4, y, 94, y + 14);
            run.Text(qv_stdfu_mod::FormatNumber(d.client, QStringLiteral("#####0;-####0")), 99, y, 140, y + 14,
                     kRight);
            run.Text(d.name.toUpper(), 148, y, 369, y + 14);
            run.Text(d.series.toUpper(), 376, y, 424, y + 14);
            run.Text(d.folio, 430, y, 485, y + 14);
            run.Text(qvdtfun_mod::FormatDate(d.date, kDate), 491, y, 560, y + 14);
            run.Text(typeText(d.type), 572, y, 606, y + 14);
            // Printed as a plain number: form 3 shows as "3", without a leading zero.
            run.Text(qv_stdfu_mod::FormatNumber(int(d.paymentForm), QStringLiteral("#0;-0")), 626, y, 639, y + 14,
                     kRight);
            run.Text(d.methodKey, 702, y, 722, y + 14);
            run.Text(d.useKey, 775, y, 795, y + 14);
            run.Text(qv_stdfu_mod::FormatNumber(d.total, QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00")),
                     818, y, 957, y + 14, kRight);
        });
    }
    // The rule and the totals are asked for as one band so that they stay together; the lowest
    // text ends at y + 26, within its 31.
    run.Band(31, [&](int y) {
        run.Rule(0, y + 3, 960, y + 3);
        run.Font(kSans, 8, true);
        run.Text(QStringLiteral("No. Registros"), 560, y + 12, 640, y + 26);
        run.Font(kCourier, 9);
        run.Text(qv_stdfu_mod::FormatNumber(count, QStringLiteral("###0;-##0")), 645, y + 12, 700, y + 26, kRight);
        run.Font(kSans, 8, true);
        run.Text(QStringLiteral("Total Gral."), 740, y + 12, 810, y + 26);
        run.Font(kCourier, 9);
        run.Text(qv_stdfu_mod::FormatNumber(grand, QStringLiteral("##,###,###,##0.00;-#,###,###,##0.00")), 818,
                 y + 12, 957, y + 26, kRight);
    });
    run.End();
}

} // namespace RREPORTEPPD_MOD
