/*
 * Draws the payments on the report viewer in two parts that share one document: the detail by
 * supplier and unit, then for branch 1 a summary filled by a second walk of the payments. Execute
 * keeps the previous row's supplier, branch and unit, and compares them with the current row to
 * decide which total or group line comes first. The heading callback reads a flag shared with
 * Execute to choose the column titles, so that flag has to change before the page that needs the
 * other titles begins.
 */
#include "payables/validation_reports/RCPPAGOSCRS_MOD.h"

#include "payables/validation_reports/ContraReciboPayments.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>
#include <array>
#include <cstdint>

using namespace payables::payments;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace RCPPAGOSCRS_MOD {

namespace {

constexpr int kLeft = 256, kCentre = 257, kRight = 258;
// Pictures hold a positive and a negative form, split by the semicolon. This one groups thousands
// and the next does not: 12345.6 gives 12,345.60 here and 12345.60 there.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPlain = u"########0.00;-#######0.00"_s;
const QString kNumber = u"#####0;-####0"_s;
const QString kDate = u"dd/mm/yyyy"_s;

// Draws through the viewer itself and not through the run, so `y` has to be a position on the
// page, such as the one a band hands to its body.
void line(int y, int pen) { QVRView::Instance().QvDrawLine(0, y, 1006, y, pen, 0, 0, 0); }

// An empty day leaves its column blank.
QString date(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, kDate); }

// The page's date: the server's, empty when it cannot be read.
QString serverDay()
{
    // Asked of the server whenever a heading is drawn, so pages drawn on either side of midnight
    // can carry different dates. The hour in the heading is fixed when the report starts.
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    if (now.isEmpty())
        return {};
    const qv::Date d = qvdtfun_mod::IsoToDate(now);
    return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, u"dd/mm/yy"_s);
}

// Draws the titles common to both parts and returns 111, the height at which the column headings
// begin.
int pageHeader(ReportRun& r, const PaymentsRequest& a, const QString& time)
{
    r.Font(u"Garamond"_s, 11, true);
    r.Text(a.NomEmpresa.toUpper(), 354, 0, 653, 16, 257);
    r.Font(u"Arial Narrow"_s, 8);
    r.Text(u"Fecha:"_s, 894, 4, 922, 18, kLeft);
    r.Text(serverDay(), 953, 4, 988, 18, kRight);
    r.Font(u"Garamond"_s, 10, true);
    r.Text(a.TituloSuc.toUpper(), 4, 5, 253, 18, kLeft);
    r.Font(u"Arial Narrow"_s, 8);
    r.Text(u"Hora:"_s, 894, 21, 915, 35, kLeft);
    r.Text(time, 925, 21, 988, 35, kRight);
    r.Font(u"Times New Roman"_s, 8, true);
    r.Text(u"MODULO DE CUENTAS POR PAGAR"_s, 407, 23, 600, 35, kLeft);
    r.Font(u"Garamond"_s, 9, true);
    r.Text(a.TituloUop.toUpper(), 4, 31, 253, 43, kLeft);
    r.Font(u"Arial Narrow"_s, 8);
    r.Text(u"Página:"_s, 894, 38, 924, 52, kLeft);
    r.Text(u"de"_s, 960, 38, 969, 52, kLeft);
    r.Font(u"Arial Narrow"_s, 7);
    r.Text(FormatNumber(r.pages(), kNumber), 936, 38, 959, 50, kLeft);
    // The number of pages is not known while they are being drawn, so a marker text takes the
    // place of the total.
    r.Text(u"{{Pages}}"_s, 957, 38, 992, 53, 2);
    r.Font(u"Times New Roman"_s, 9);
    r.Text(a.TituloEdoCta.toUpper(), 379, 41, 628, 55, kCentre);
    r.Font(u"Arial Narrow"_s, 8);
    r.Text(u"Semana:"_s, 894, 55, 930, 69, kLeft);
    r.Text(FormatNumber(int(a.PeriodoIni), u"##;-#"_s), 934, 55, 950, 70, 2);
    r.Text(u"a la"_s, 954, 55, 968, 69, kLeft);
    r.Text(FormatNumber(int(a.PeriodoFin), u"#0;-0"_s), 972, 55, 988, 70, 2);
    r.Font(u"Times New Roman"_s, 8);
    r.Text(a.TituloIden.toUpper(), 464, 59, 543, 72, kCentre);
    r.Font(u"Arial"_s, 7);
    r.Text(a.TituloTipo.toUpper(), 909, 74, 988, 85, kRight);
    r.Text(a.TituloExtra.toUpper(), 909, 90, 988, 101, kRight);
    r.Font(u"Times New Roman"_s, 7);
    r.Text(a.TituloRecurso.toUpper(), 464, 75, 543, 86, kCentre);
    r.Font(u"Arial Narrow"_s, 7);
    r.Text(u"Reporte: 1 - 2"_s, 4, 93, 46, 105, kRight);
    r.Font(u"Times New Roman"_s, 8, true);
    r.Text(date(a.Fein), 424, 93, 477, 105, kCentre);
    r.Text(u"AL"_s, 496, 93, 510, 105, kLeft);
    r.Text(date(a.Fefi), 529, 93, 592, 107, 1);
    return 111;
}

// One caption: its left and right edge and its distance below the top of the headings. The loops
// that draw it give it a height of 12.
struct Head {
    const char16_t* text;
    int x1, x2, dy;
};

// Returns the height used, one unit past the lowest rule at 58. With the page header above, the
// first detail band can start at 111 + 59 = 170.
int detailHeadings(ReportRun& r, int y)
{
    line(y, 1);
    line(y + 56, 2);
    line(y + 58, 1);
    r.Font(u"Arial Narrow"_s, 7, true);
    for (const Head& h :
         {Head{u"PROVEEDOR", 2, 48, 5}, Head{u"ZAVOD", 799, 823, 12}, Head{u"NUMERO", 918, 949, 12},
          Head{u"CUENTA", 967, 996, 12}, Head{u"UNIDAD OPERATIVA", 8, 79, 20}, Head{u"CRS", 17, 31, 32},
          Head{u"EMISIÓN", 48, 78, 32}, Head{u"VENCIMIENTO", 86, 136, 32}, Head{u"BRUTO", 155, 180, 32},
          Head{u"IEPS", 214, 230, 32}, Head{u"IVA", 264, 275, 32}, Head{u"AJUSTE", 303, 331, 32},
          Head{u"AJ. IVA", 348, 372, 32}, Head{u"BON 1%", 389, 417, 32}, Head{u"BON- IVA", 430, 461, 32},
          Head{u"REDO.", 466, 488, 32}, Head{u"PUBLICADO", 566, 608, 32}, Head{u"DESC.", 624, 645, 32},
          Head{u"PAGO", 672, 692, 32}, Head{u"BANCO", 715, 740, 32}, Head{u"RECUR.", 747, 773, 32},
          Head{u"PD", 786, 795, 32}, Head{u"DESC.", 801, 822, 32}, Head{u"FACT.", 832, 853, 32},
          Head{u"PAGO", 876, 896, 32}, Head{u"BANCO", 921, 946, 32}, Head{u"BANCARIA", 963, 999, 32}})
        r.Text(QString::fromUtf16(h.text), h.x1, y + h.dy, h.x2, y + h.dy + 12, kLeft);
    r.Text(u"IMPORTE"_s, 870, y + 12, 903, y + 24, kRight);
    r.Font(u"Courier New"_s, 8, true);
    r.Text(u"<<================== I M P O R T E ===================>>"_s, 154, y + 12, 545, y + 25, kRight);
    r.Text(u"<<== F E C H A S  D E ==>>"_s, 565, y + 12, 746, y + 25, kRight);
    r.Text(u"NETO"_s, 513, y + 32, 540, y + 45, kLeft);
    return 59;
}

// Shorter than the detail headings: rows of the summary can start at 111 + 43 = 154.
int summaryHeadings(ReportRun& r, int y)
{
    line(y, 1);
    line(y + 40, 2);
    line(y + 42, 1);
    r.Font(u"Arial Narrow"_s, 7, true);
    r.Text(u"UNIDAD OPERATIVA"_s, 7, y + 12, 78, y + 24, kLeft);
    for (const Head& h : {Head{u"IMPORTE", 165, 198, 20}, Head{u"IEPS", 236, 252, 20}, Head{u"IVA", 303, 314, 20},
                          Head{u"AJUSTE", 357, 385, 20}, Head{u"AJUSTE - IVA", 412, 458, 20},
                          Head{u"REDON.", 485, 512, 20}, Head{u"BON.", 554, 571, 20},
                          Head{u"BON-IVA", 611, 640, 20}, Head{u"NETO", 679, 699, 20}})
        r.Text(QString::fromUtf16(h.text), h.x1, y + h.dy, h.x2, y + h.dy + 12, kLeft);
    return 43;
}

// The columns of the nine amounts in the detail part: left, right, picture, bottom offset.
struct Column {
    int left, right;
    // Null for the rounding column, which takes kRounding instead; test it before reading through
    // it.
    const QString* picture;
    int align;
    int extra;   // one unit lower at the bottom
};
// Indexed in the order of the sums, which is not the order on the page: entry 5, the rounding,
// stands at 470, to the right of entries 6 and 7 at 381 and 429. Sorting the entries by position
// would put amounts under the wrong captions.
const std::array<Column, 9> kDetail{{{136, 199, &kAmount, 2, 0},
                                     {202, 243, &kPlain, 2, 1},
                                     {245, 293, &kAmount, 2, 1},
                                     {295, 340, &kAmount, 2, 1},
                                     {343, 378, &kAmount, 2, 0},
                                     {470, 489, nullptr, kRight, 0},   // rounding
                                     {381, 426, &kPlain, 2, 1},
                                     {429, 467, &kPlain, 2, 0},
                                     {492, 561, &kAmount, kRight, 0}}};
const QString kRounding = u"0.00;-.00"_s;

// The summary's nine columns, in the order of the sums.
constexpr std::array<int, 9> kSummaryX{154, 217, 281, 344, 408, 471, 535, 598, 662};

// Boxes are 55 wide, so the first runs from 154 to 209 and the second starts at 217.
void summaryAmounts(ReportRun& r, const Sums& s, int y)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        r.Text(FormatNumber(s[i], kAmount), kSummaryX[i], y, kSummaryX[i] + 55, y + 12, kRight);
}

} // namespace

bool Execute(const PaymentsRequest& a)
{
    // Taken once, so the pages agree on the hour even when the report takes a while.
    const QString time = QTime::currentTime().toString(u"hh:mm:ss"_s);
    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(u"SCR"_s, u"Pago de contra recibos por cheque y transferencia"_s,
                         {.orientation = 2, .maximised = true}))
        return false;
    bool summary = false;
    // `summary` is captured by reference: the callback sees its value at the moment a page begins,
    // not the one it has here.
    run.SetHeading([&](ReportRun& r) {
        const int top = pageHeader(r, a, time);
        return top + (summary ? summaryHeadings(r, top) : detailHeadings(r, top));
    });

    // Detail, by supplier and unit.
    std::int32_t supplier = 0;
    // These hold the previous row's keys; a supplier of 0 means that no row has been seen yet.
    short branch = 0, unit = 0;
    int supplierCount = 0, count = 0;
    Sums supplierSums{}, sums{};
    // Reads the counters by reference, so it has to run before they are cleared.
    const auto supplierTotal = [&] {
        run.Band(26, [&](int y) {
            run.Font(u"Arial Narrow"_s, 7, true);
            run.Text(u"TOTAL POR PROVEEDOR"_s, 35, y + 7, 127, y + 19, kLeft);
            run.Font(u"Arial Narrow"_s, 8, true);
            run.Text(FormatNumber(supplierCount, u"###0;-##0"_s), 10, y + 6, 29, y + 20, kRight);
            for (std::size_t i = 0; i < 9; ++i) {
                const Column& c = kDetail[i];
                run.Text(FormatNumber(supplierSums[i], c.picture ? *c.picture : kRounding), c.left, y + 6, c.right,
                         y + 20 + c.extra, i == 5 ? kRight : 2);
            }
        });
    };
    ForEachPayment(a, false, u"R00402"_s, u"RCPPAGOSCRS"_s, [&](const PaymentRow& row) {
        // The order of the bands matters: the old supplier's total, then the new supplier's name,
        // the unit and the row itself.
        if (supplier != 0 && supplierCount != 0 && row.provnum != supplier) {
            supplierTotal();
            supplierCount = 0;
            supplierSums = {};
        }
        if (row.provnum != supplier)
            run.Band(21, [&](int y) {
                run.Font(u"Arial"_s, 8, true);
                run.Text(FormatNumber(int(row.provnum), u"###0;-##0"_s), 3, y, 38, y + 13, kRight);
                run.Text(row.provider, 44, y, 293, y + 13, kLeft);
            });
        // A new supplier repeats the unit line even when the unit is unchanged: supplier 10 in
        // unit 1 followed by supplier 20 in unit 1 prints the unit twice. The branch is compared
        // too, because the same unit number may occur in two branches.
        if (row.provnum != supplier || row.branch != branch || row.unit != unit)
            run.Band(18, [&](int y) {
                run.Font(u"Arial Narrow"_s, 8);
                run.Text(FormatNumber(int(row.unit), u"#"_s), 10, y, 19, y + 14, kRight);
                run.Text(row.unitName.toUpper(), 20, y, 99, y + 14, kLeft);
            });
        run.Band(16, [&](int y) {
            run.Font(u"Arial Narrow"_s, 8, true);
            run.Text(FormatNumber(int(row.number), kNumber), 9, y, 38, y + 14, kRight);
            // The net amount is drawn apart from the loop below, which stops at entry 7, because
            // it is bold. Its box repeats the numbers of kDetail[8], so moving the column means
            // changing both.
            run.Text(FormatNumber(row.amounts[8], kAmount), 492, y, 561, y + 14, kRight);
            run.Font(u"Arial Narrow"_s, 8);
            run.Text(date(row.issued), 41, y, 86, y + 14, kCentre);
            run.Text(date(row.due), 89, y, 134, y + 14, kCentre);
            for (std::size_t i = 0; i < 8; ++i) {
                const Column& c = kDetail[i];
                run.Text(FormatNumber(row.amounts[i], c.picture ? *c.picture : kRounding), c.left, y, c.right,
                         y + 14 + c.extra, c.align);
            }
            run.Text(date(row.published), 565, y, 610, y + 14, kCentre);
            run.Text(date(row.discountedOn), 612, y, 657, y + 14, kCentre);
            run.Text(date(row.paid), 660, y, 705, y + 14, kCentre);
            run.Text(date(row.paidAtBank), 708, y, 753, y + 14, kCentre);
            run.Text(FormatNumber(int(row.resource), u"0"_s), 758, y, 762, y + 14, kRight);
            run.Text(FormatNumber(int(row.direct), kNumber), 766, y, 795, y + 14, kRight);
            run.Text(FormatNumber(int(row.discounted), kNumber), 797, y, 826, y + 14, kRight);
            run.Text(FormatNumber(int(row.factoring), kNumber), 828, y, 857, y + 14, kRight);
            run.Text(FormatNumber(row.paidAmount, kAmount), 861, y, 921, y + 14, 2);
            run.Text(FormatNumber(int(row.bank), u"###0;-##0"_s), 924, y, 943, y + 14, kRight);
            run.Text(row.account, 946, y, 1017, y + 14, kLeft);
        });
        ++count;
        ++supplierCount;
        Add(sums, row.amounts);
        Add(supplierSums, row.amounts);
        // The keys are updated last, since the comparisons above need those of the previous row.
        supplier = row.provnum;
        branch = row.branch;
        unit = row.unit;
    });
    // The last supplier has no successor to trigger its total. When there were no rows this prints
    // a line of zeros.
    supplierTotal();
    run.Band(44, [&](int y) {
        line(y + 14, 2);
        line(y + 16, 1);
        run.Font(u"Arial Narrow"_s, 7, true);
        run.Text(u"TOTAL"_s, 35, y + 29, 60, y + 41, kLeft);
        for (std::size_t i = 0; i < 9; ++i) {
            const Column& c = kDetail[i];
            // Entry 5 is settled first, which keeps its null picture from being read. Entries 6
            // and 7 gain thousands separators that they lack in the rows, while entry 1 keeps its
            // plain picture. The reference may bind to the temporary string, whose life then lasts
            // to the end of the loop body.
            const QString& picture = i == 5 ? u"######0.00;-#####0.00"_s : (i == 6 || i == 7) ? kAmount : *c.picture;
            run.Font(u"Arial Narrow"_s, 7, i != 1);
            run.Text(FormatNumber(sums[i], picture), c.left, y + 28, c.right, y + 42 + c.extra, 2);
        }
        run.Font(u"Arial Narrow"_s, 8, true);
        run.Text(FormatNumber(count, u"###0;-##0"_s), 10, y + 28, 29, y + 42, kRight);
    });
    // Set before the jump to a new page, so that the page opens with the summary's titles.
    summary = true;

    if (a.frAV68SucCve == 1) {
        // Puts the position beyond the end of the page, which makes the next band open a new one.
        run.setLine(run.pageLines() + 1);
        // WalkSummary is handed the walk itself and calls back with a resource line or a unit
        // line; what it returns fills the last total. The walk differs from the detail's in its
        // flag and its query name.
        const Sums all = WalkSummary(
            [&](const auto& each) { ForEachPayment(a, true, u"R00403"_s, u"RCPPAGOSCRS"_s, each); },
            [&](short code) {
                run.Band(27, [&](int y) {
                    run.Font(u"Arial"_s, 8, true);
                    run.Text(ResourceName(code), 7, y + 7, 131, y + 20, kLeft);
                });
            },
            [&](short unit, const QString& name, const Sums& unitSums) {
                run.Band(16, [&](int y) {
                    run.Font(u"Arial"_s, 8, true);
                    run.Text(FormatNumber(int(unit), u"#0;-0"_s), 7, y + 2, 18, y + 15, kRight);
                    run.Font(u"Arial"_s, 8);
                    run.Text(name.toUpper(), 21, y + 2, 120, y + 15, kLeft);
                    run.Font(u"Arial Narrow"_s, 7);
                    summaryAmounts(run, unitSums, y + 3);
                });
            });
        // Drawn from the sums of the second walk, not from those gathered for the detail.
        run.Band(23, [&](int y) {
            line(y + 3, 2);
            line(y + 5, 1);
            run.Font(u"Arial Narrow"_s, 7, true);
            run.Text(u"TOTAL GENERAL"_s, 7, y + 10, 69, y + 22, kLeft);
            for (std::size_t i = 0; i < all.size(); ++i)
                run.Text(FormatNumber(all[i], kAmount), kSummaryX[i], y + 10, kSummaryX[i] + 55, y + 22, kRight);
        });
    }
    run.End();
    // True says that a document was opened, whether or not it holds rows.
    return true;
}

} // namespace RCPPAGOSCRS_MOD
