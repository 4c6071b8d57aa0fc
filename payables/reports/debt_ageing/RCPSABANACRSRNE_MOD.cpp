/*
 * Lays out the debts by supplier group twice: in the first namespace as ruled pages on the report
 * viewer, in the second as rows of a spreadsheet file. Both pass callbacks to ComputeTotals, which
 * calls them as a group opens, a supplier closes and a group ends, and then returns the general
 * total for the last line. Nothing is added up here. The viewer part keeps its column positions in
 * one table, used by the page heading and by the amounts.
 */
#include "payables/reports/debt_ageing/RCPSABANACRSRNE_MOD.h"

#include "payables/reports/debt_ageing/SheetFile.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>

using namespace payables::debt_ageing;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace {

constexpr int kLeft = 256, kCentre = 257, kRight = 258;

// One amount column of the page: which figure it shows, its left and right edges, its title and
// its letter. heading() and amounts() walk the same entries, so moving a column here moves its
// title, dates and figures together.
struct Col {
    Column column;
    int x1, x2;
    QString head, letter;
};
const std::array<Col, 14>& columns()
{
    // The edges leave a gap for the middle rule at 485: E ends at 481 and F starts at 488, which
    // parts the overdue columns from those to fall due.
    static const std::array<Col, 14> c{{
        {A, 195, 250, u"28 DIAS O MAS"_s, u"A"_s},
        {B, 252, 307, u"21 DIAS"_s, u"B"_s},
        {C, 310, 365, u"14 DIAS"_s, u"C"_s},
        {D, 368, 423, u"7 DIAS"_s, u"D"_s},
        {E, 426, 481, u"TOTAL VENCIDO"_s, u"E=(A+B+C+D)"_s},
        {F, 488, 543, u"ACTUAL"_s, u"F"_s},
        {G, 547, 602, u"1a SEMANA"_s, u"G"_s},
        {H, 605, 660, u"2a SEMANA"_s, u"H"_s},
        {I, 663, 718, u"3a SEMANA"_s, u"I"_s},
        {J, 722, 777, u"4a SEMANA"_s, u"J"_s},
        {K, 781, 836, u"EN ADELANTE"_s, u"K"_s},
        {L, 839, 894, u"TOTAL POR VENCER"_s, u"L=(F+G+H+I+J+K)"_s},
        {M, 898, 953, u"REMISIONES"_s, u"M"_s},
        {N, 957, 1012, u"TOTAL"_s, u"(E+L+M)"_s},
    }};
    return c;
}

// Sets the text attributes on the shared viewer, where they hold for the texts that follow until
// the next call. It therefore has to come before the text it is meant for.
void font(const QString& name, int size, bool bold)
{
    QVRView::Instance().QVAttris(name, size, bold ? 1 : 0, 0, 0, 0, 1, 0, 0, 0, 0, 255, 255, 255);
}
void rule(int x1, int y1, int x2, int y2) { QVRView::Instance().QvDrawLine(x1, y1, x2, y2, 1, 0, 0, 0); }
// The left frame, the middle rule and the right frame over one band. Each band draws its own
// piece, so the lines run down the page without a break only if the pieces cover the band's
// height.
void sides(int y1, int y2)
{
    rule(0, y1, 0, y2);
    rule(485, y1, 485, y2);
    rule(1016, y1, 1016, y2);
}
void amounts(ReportRun& run, const Amounts& a, int top, int bottom)
{
    // Changes the current font, so a caller must print its own label before this call or set its
    // font again after it.
    font(u"Abadi MT Condensed"_s, 6, false);
    for (const Col& c : columns())
        run.Text(qv_stdfu_mod::FormatNumber(a[c.column], kAmountPicture), c.x1, top, c.x2, bottom, kRight);
}

// Draws the top of a page and returns 134, the position just below the column box, which ends at
// 133. A taller box needs a larger result, or the first band would run into it.
int heading(ReportRun& r, const TotalsArgs& args, const WindowDates& w, const QString& today, const QString& time)
{
    font(u"Garamond"_s, 10, true);
    r.Text(u"VELMORA S.A. DE C.V."_s, 300, 5, 716, 18, kCentre);
    font(u"Garamond"_s, 9, true);
    r.Text(args.branchName, 6, 11, 257, 27, kLeft);
    r.Text(u"MÓDULO  DE CUENTAS POR PAGAR"_s, 300, 23, 716, 35, kCentre);
    font(u"Garamond"_s, 8, true);
    r.Text(args.unitName.toUpper(), 6, 30, 255, 41, kLeft);
    r.Text(u"RESUMEN DE ADEUDOS A PROVEEDORES DEL"_s, 348, 41, 613, 52, kCentre);
    r.Text(qvdtfun_mod::FormatDate(args.cutoff, u"dd/mm/yyyy"_s), 619, 41, 670, 52, kCentre);
    font(u"Abadi MT Condensed"_s, 6, true);
    r.Text(u"Fecha  :"_s, 911, 7, 950, 17, kLeft);
    r.Text(today, 950, 7, 1010, 17, kRight);
    r.Text(u"Hora   :"_s, 911, 19, 950, 29, kLeft);
    r.Text(time, 950, 19, 1010, 29, kRight);
    r.Text(u"Pagina :"_s, 911, 31, 950, 41, kLeft);
    // Read while the page is being drawn, unlike the date and time, which come in ready-made.
    r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 950, 31, 1010, 41, kRight);
    QVRView::Instance().QvDrawRect(0, 55, 1016, 133, 1, 0, 0, 0, 0, 255, 255, 255);
    rule(485, 55, 485, 133);
    font(u"Garamond"_s, 8, true);
    r.Text(u"V      E      N      C      I      D      O"_s, 162, 60, 323, 71, kCentre);
    r.Text(u"P      O      R                        V      E      N      C      E      R"_s, 617, 60, 885, 71,
           kCentre);
    for (const Col& c : columns()) {
        font(u"Abadi MT Condensed"_s, 6, false);
        r.Text(w.first[c.column], c.x1, 79, c.x2, 88, kCentre);
        r.Text(w.last[c.column], c.x1, 91, c.x2, 100, kCentre);
        font(u"Abadi MT Condensed"_s, 6, true);
        r.Text(c.head, c.x1, 105, c.x2, 114, kCentre);
        r.Text(c.letter, c.x1, 118, c.x2, 127, kCentre);
    }
    return 134;
}

} // namespace

namespace RCPSABANACRSRNE_MOD {

void Execute(const TotalsArgs& args)
{
    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(u"SCR"_s, kDocument, {.orientation = 2, .maximised = true}))
        return;
    const WindowDates w = WindowDatesOf(args.cutoff);
    // Taken once before the first page, so all pages of a run bear the same date and time.
    const QString today = qvdtfun_mod::FormatDate(qv::Date::Today(), u"dd/mm/yyyy"_s);
    const QString time = QTime::currentTime().toString(u"hh:mm:ss"_s);
    // The heading is registered before the first band, and it holds args, w, today and time by
    // reference. They have to stay alive until run.End().
    run.SetHeading([&](ReportRun& r) { return heading(r, args, w, today, time); });
    const Amounts general = ComputeTotals(
        args,
        {.groupStart =
             [&](Group g) {
                 // The group name, a full-width rule at 17 and the side rules from 18 to 24, which
                 // reach the supplier band below: 25 units in all.
                 run.Band(25, [&](int y) {
                     font(u"Courier New"_s, 7, true);
                     run.Text(GroupLabel(g), 6, y + 2, 130, y + 13, kLeft);
                     rule(0, y + 17, 1016, y + 17);
                     sides(y + 18, y + 24);
                 });
             },
         .line =
             [&](Group, const SupplierLine& s) {
                 run.Band(11, [&](int y) {
                     sides(y, y + 10);
                     font(u"Abadi MT Condensed"_s, 6, false);
                     run.Text(qv_stdfu_mod::FormatNumber(int(s.number), kSupplierPicture), 6, y, 39, y + 9, kRight);
                     font(u"Arial Narrow"_s, 7, false);
                     run.Text(s.name, 43, y, 192, y + 9, kLeft);
                     amounts(run, s.amounts, y, y + 9);
                 });
             },
         .subtotal =
             [&](Group g, const Amounts& a) {
                 run.Band(18, [&](int y) {
                     // Starts at 195, the left edge of column A, so this rule lies over the
                     // amounts alone; the one at 17 closes the group across the whole width.
                     rule(195, y, 1016, y);
                     sides(y, y + 16);
                     rule(0, y + 17, 1016, y + 17);
                     font(u"Courier New"_s, 7, true);
                     run.Text(SubtotalLabel(g), 6, y + 3, 110, y + 14, kLeft);
                     amounts(run, a, y + 4, y + 13);
                 });
             }},
        u"RCPSABANACRSRNE"_s);
    // Drawn after ComputeTotals has returned, as the general total exists only then. The box has
    // its own frame, so only the middle rule is repeated.
    run.Band(21, [&](int y) {
        QVRView::Instance().QvDrawRect(0, y + 3, 1016, y + 20, 1, 0, 0, 0, 0, 255, 255, 255);
        rule(485, y + 3, 485, y + 20);
        font(u"Courier New"_s, 7, true);
        run.Text(u"TOTAL GENERAL :"_s, 6, y + 6, 80, y + 17, kLeft);
        amounts(run, general, y + 7, y + 16);
    });
    run.End();
}

} // namespace RCPSABANACRSRNE_MOD

namespace RCPSABANACRSRNEXLS_MOD {

bool Execute(const TotalsArgs& args, const QString& path)
{
    // All fourteen columns, M included. Titles, letters, dates and amounts follow this order after
    // two leading cells, sixteen cells to a full row.
    static const QList<Column> all{A, B, C, D, E, F, G, H, I, J, K, L, M, N};
    ReportRun run(17);
    if (!OpenSheetFile(run, path))
        return false;
    const WindowDates w = WindowDatesOf(args.cutoff);
    const auto dates = [&](const std::array<QString, kColumns>& d) {
        QList<Cell> cells{{}, {}};
        for (const Column c : all)
            cells << Cell{d[c]};
        return cells;
    };
    // Titles and letters come first here and the window dates below them, directly above the first
    // group.
    TableRow(run, {{u"CLAVE"_s}, {u"PROVEEDOR"_s}, {u"28 DÍAS O MAS"_s}, {u"21 DÍAS"_s}, {u"14 DÍAS"_s},
                   {u"07 DÍAS"_s}, {u"TOTAL VENCIDO"_s}, {u"ACTUAL"_s}, {u"1a SEMANA"_s}, {u"2a SEMANA"_s},
                   {u"3a SEMANA"_s}, {u"4a SEMANA"_s}, {u"EN ADELANTE"_s}, {u"TOTAL POR VENCER"_s},
                   {u"REMISIONES"_s}, {u"TOTAL"_s}});
    TableRow(run, {{}, {}, {u"A"_s}, {u"B"_s}, {u"C"_s}, {u"D"_s}, {u"E=(A+B+C+D)"_s}, {u"F"_s}, {u"G"_s},
                   {u"H"_s}, {u"I"_s}, {u"J"_s}, {u"K"_s}, {u"L=(F+G+H+I+J+K)"_s}, {u"M"_s}, {u"N=(E+L+ M)"_s}});
    TableRow(run, dates(w.first));
    TableRow(run, dates(w.last));
    // Group names and subtotals leave the first cell blank, so their labels stand in the supplier
    // name column.
    const Amounts general = ComputeTotals(
        args,
        {.groupStart = [&](Group g) { TableRow(run, {{}, {GroupLabel(g)}}); },
         .line =
             [&](Group, const SupplierLine& s) {
                 TableRow(run,
                          QList<Cell>{{qv_stdfu_mod::FormatNumber(int(s.number), kSupplierPicture), 135}, {s.name}} +
                              AmountCells(s.amounts, all));
             },
         .subtotal = [&](Group g,
                         const Amounts& a) { TableRow(run, QList<Cell>{{}, {SubtotalLabel(g)}} + AmountCells(a, all)); }},
        u"RCPSABANACRSRNEXLS"_s);
    QList<Cell> last = QList<Cell>{{}, {u"TOTAL GENERAL"_s}} + AmountCells(general, all);
    // The list ends with N, so the last cell is the general total. It is replaced by one whose
    // picture has room for twelve whole digits, where kAmountPicture has nine.
    last.back() = {qv_stdfu_mod::FormatNumber(general[N], u"###,###,###,##0.00;-##,###,###,##0.00"_s), 231};
    TableRow(run, last);
    return run.End();
}

} // namespace RCPSABANACRSRNEXLS_MOD
