/*
 * Prints one selection of contra-recibos in two forms: a graphic report with headings, detail
 * lines and unit totals, and a text file of HTML tables in two layouts. In both,
 * ForEachContraRecibo delivers the rows one by one and a callback turns them into bands on a
 * ReportRun; invoices are fetched per contra-recibo while that outer loop is still running. The
 * graphic report finds a new branch, unit or supplier by comparing with the row before, so it
 * depends on the sort order of the selection. The spreadsheet first builds its lines as lists of
 * pieces, which Sheet then places.
 */
#include "single_window/cr_reports/CrValidationReports.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "common/lookups/SupplierDisplayName.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/Clock.h"

#include <QDateTime>
#include <QList>

using namespace Qt::StringLiterals;
using qv::report::ReportRun;
using namespace single_window::cr_reports;

namespace {

// In the number pictures the part after the semicolon is for negatives and gives up one digit to
// the sign, so both parts are equally long. The Cell widths further down count on these lengths:
// 14 columns for kMoney, 12 for kIeps, 10 for kCheque and kDay, 8 for kItem and kShortDay, 6 for
// kWhole. A longer picture needs a wider cell.
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kIeps = u"########0.00;-#######0.00"_s;
const QString kWhole = u"#####0;-####0"_s;
const QString kItem = u"#######0;-######0"_s;
const QString kCheque = u"#########0;-########0"_s;
const QString kSmall = u"#0;-0"_s;
const QString kSupplier = u"###0;-##0"_s;
const QString kDay = u"dd/mm/yyyy"_s;
const QString kShortDay = u"dd/mm/yy"_s;
constexpr int L = 256, C = 257, R = 258, LClip = 0, RClip = 2, Wrap = 272;

QString num(const qv::Currency& v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }
QString num(int v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }
QString day(const qv::Date& d, const QString& picture = kDay) { return qvdtfun_mod::FormatDate(d, picture); }

// The supplier's display name, looked up when the supplier changes; a
// supplier missing from the catalog keeps the name before it.
struct SupplierName {
    // cursor and object are handed to the lookup and are set where the struct is made. name holds
    // the last name read; of() returns it by reference, so the next supplier overwrites it and
    // callers that keep it take a copy.
    QString cursor, object, name;
    // 0 stands for no supplier yet, so a first row with any other number causes a lookup.
    std::int32_t last = 0;
    const QString& of(const CrRow& r)
    {
        // For rows of suppliers 7, 7 and 9 the lookup runs on the first and the third.
        if (r.supplier != last)
            qv::lookups::ReadSupplierDisplayName(r.rfc, name, cursor, object);
        last = r.supplier;
        return name;
    }
};

} // namespace

namespace RVUVALCRS_MOD {

// The order matters: ask for the output, open it, set the heading, send the bands, end the run.
// When AskOutput or OpenGraphic returns false, it leaves before any row is read.
void Execute(const CrFilter& filter, short detailed)
{
    QString output;
    if (!qv::report::AskOutput(u"Validación de contra recibos"_s, output))
        return;
    // Taken once, so the date and the time in the heading belong to the same moment and stay the
    // same however often the heading is drawn.
    const QDateTime started = qv::clock::Now();
    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(output, u"Validación de contra recibos"_s, {.maximised = true}))
        return;
    const QString organisation = filter.company == 2 ? u"K A N D R O S E"_s : u" V E L M O R A"_s;
    // A type other than 1 or 2 leaves this empty. The selection refuses such a filter, so no
    // contra-recibo is printed for it either.
    const QString typeText = filter.type == 1 ? u"Servicios"_s : filter.type == 2 ? u"Maiz"_s : QString();
    const QString arial = u"Arial"_s, narrow = u"Arial Narrow"_s, times = u"Times New Roman"_s;
    // The heading is a callback that captures the filter, the start time and the font names by
    // reference, so it can only be drawn while Execute is running. It puts its texts at fixed
    // coordinates and returns 180, just under its last rule at 179; a taller heading has to return
    // a larger value.
    run.SetHeading([&](ReportRun& r) {
        r.Font(times, 14, true);
        r.Text(organisation, 405, 5, 532, 26, L);
        r.Font(times, 9, true);
        r.Text(u"MODULO DE VENTANILLA ÚNICA"_s, 377, 33, 567, 47, L);
        r.Font(times, 9);
        r.Text(DateKindTitle(filter.dateKind).toUpper(), 354, 53, 603, 67, C);
        r.Font(arial, 7);
        r.Text(StatusTitle(filter.status), 424, 74, 503, 85, C);
        r.Font(times, 8, true);
        r.Text(day(filter.from), 388, 93, 441, 105, C);
        r.Text(u"AL"_s, 456, 93, 470, 105, L);
        r.Text(day(filter.to), 491, 93, 544, 105, C);
        r.Font(narrow, 8);
        r.Text(u"Reporte:"_s, 7, 95, 41, 109, L);
        r.Text(num(filter.dateKind, u"0"_s), 53, 95, 57, 109, R);
        r.Text(u"Fecha:"_s, 910, 7, 938, 21, L);
        r.Text(started.date().toString(u"dd/MM/yyyy"_s), 960, 7, 1005, 21, R);
        r.Text(u"Hora:"_s, 898, 24, 919, 38, L);
        r.Text(started.time().toString(u"hh:mm:ss"_s), 944, 24, 1007, 38, R);
        r.Text(u"Página:"_s, 898, 41, 928, 55, L);
        r.Text(u"de"_s, 980, 41, 989, 55, L);
        r.Font(narrow, 7);
        r.Text(num(r.pages(), kWhole), 953, 41, 976, 53, L);
        r.Text(u"{{Pages}}"_s, 977, 42, 1012, 57, RClip);
        r.Font(u"Courier New"_s, 9);
        r.Text(typeText, 961, 97, 1030, 111, L);
        r.Rule(4, 114, 1029, 114);
        r.Font(arial, 7, true);
        r.Text(u"SUCURSAL / U.OPERATIVA"_s, 8, 119, 125, 129, L);
        r.Text(u"<<========    F E C H A       D E    ========>>"_s, 438, 132, 641, 142, L);
        r.Text(u"PROVEEDOR"_s, 16, 137, 74, 147, L);
        struct Head {
            const char* text;
            int left, top, right, bottom;
        };
        // These are narrow strings with accented letters, hence the fromUtf8 in the loop below.
        // Their edges are matched by eye to the columns of the detail band, so a column that moves
        // there has to move here too.
        static const Head heads[] = {
            {"CR", 11, 155, 24, 165},          {"P.P.", 49, 155, 64, 165},      {"ZAVOD", 86, 155, 116, 165},
            {"IMPORTE", 159, 155, 199, 165},   {"I.V.A.", 247, 155, 268, 165},  {"TOTAL", 389, 155, 415, 165},
            {"ELABORACIÓN", 432, 155, 498, 165}, {"VENTO.", 511, 155, 544, 165}, {"PAGO", 557, 155, 580, 165},
            {"PUBLICADO", 591, 155, 645, 165}, {"DESC.", 652, 155, 680, 165},   {"PAGO", 687, 143, 710, 153},
            {"BCO.", 687, 155, 710, 165},      {"COMPRA", 714, 138, 752, 148},  {"CRUCÉ", 747, 156, 780, 166},
            {"CHEQUE", 783, 139, 822, 149},    {"ZAVOD", 829, 145, 859, 155},   {"DESC.", 832, 156, 860, 166},
            {"BANCO", 869, 155, 901, 165},     {"CUENTA", 911, 139, 946, 149},  {"IMP. CHEQUE", 964, 158, 1024, 168},
        };
        for (const Head& h : heads)
            r.Text(QString::fromUtf8(h.text), h.left, h.top, h.right, h.bottom, L);
        r.Font(arial, 8, true);
        r.Text(u"I.E.P.S."_s, 313, 154, 346, 167, L);
        r.Rule(4, 176, 1030, 176);
        r.Rule(4, 179, 1031, 179);
        return 180;
    });

    // Besides giving the name, this object drives the supplier heading: its last field is the
    // supplier of the previous row.
    SupplierName supplier{.cursor = u"R01575"_s, .object = u"RVUVALCRS"_s};
    // 0 means no row yet, so a first row with a non-zero branch and unit prints both headings.
    short lastBranch = 0, lastUnit = 0;
    ForEachContraRecibo(filter, u"R01572"_s, u"RVUVALCRS"_s, [&](const CrRow& c) {
        if (c.branch != lastBranch)
            run.Band(28, [&](int y) {
                run.Font(arial, 9, true);
                run.Text(num(c.branch, kSmall), 8, y + 5, 21, y + 19, R);
                run.Text(c.branchName.toUpper(), 27, y + 5, 386, y + 19, L);
            });
        if (c.unit != lastUnit)
            run.Band(24, [&](int y) {
                run.Font(arial, 8, true);
                run.Text(num(c.unit, kSmall), 32, y + 4, 43, y + 17, R);
                run.Text(c.unitName.toUpper(), 56, y + 4, 305, y + 17, L);
            });
        // The test has to come before supplier.of(c), which moves last on to this supplier; after
        // that call the comparison would find no change.
        if (c.supplier != supplier.last) {
            const QString name = supplier.of(c);
            run.Band(27, [&](int y) {
                run.Font(arial, 8, true);
                run.Text(c.rfc.toUpper(), 46, y + 6, 110, y + 19, L);
                run.Text(num(c.supplier, kSupplier), 141, y + 6, 176, y + 19, R);
                run.Text(name.toUpper(), 202, y + 6, 601, y + 19, L);
            });
        }
        // Moved on before the early return below, so that the next row compares with this one
        // whether or not invoices are printed.
        lastBranch = c.branch;
        lastUnit = c.unit;
        run.Band(15, [&](int y) {
            // Draws one value of the detail line, with top and bottom counted from the band's own
            // y. Without them the value fills units 0 to 11 of the 15.
            const auto t = [&](const QString& s, int left, int right, int align, int top = 0, int bottom = 11) {
                run.Text(s, left, y + top, right, y + bottom, align);
            };
            run.Font(arial, 7);
            t(num(c.number, kWhole), 5, 34, R);
            t(num(c.item, kItem), 38, 77, R);
            t(num(c.zavod, kWhole), 83, 112, R);
            t(num(c.amount, kMoney), 121, 204, RClip, 0, 14);
            t(num(c.vat, kMoney), 207, 276, RClip, 0, 14);
            t(num(c.ieps, kIeps), 279, 358, RClip, 0, 14);
            t(num(c.net, kMoney), 370, 439, R, 1, 12);
            t(day(c.made), 446, 491, C, 1, 12);
            t(day(c.due, kShortDay), 506, 541, C, 1, 12);
            t(day(c.paid), 548, 593, C);
            t(day(c.published), 599, 644, C);
            t(day(c.discounted, kShortDay), 650, 685, C);
            t(day(c.bankPaid, kShortDay), 688, 723, C);
            t(c.purchaseType, 731, 739, L);
            t(c.payMark, 761, 769, L);
            t(num(c.cheque, kCheque), 779, 828, R);
            t(num(c.bank, kSmall), 876, 885, R);
            t(c.account.toUpper(), 887, 958, L);
            t(num(c.chequeAmount, kMoney), 961, 1030, R);
            // This column lies between the cheque and the bank (838 to 867) but is drawn last,
            // because it changes the font that the others share.
            run.Font(QString(), 7);
            t(num(c.zavodDiscount, kWhole), 838, 867, R);
        });
        // Leaves only the callback of this row; the loop goes on with the next contra-recibo.
        if (detailed != 1)
            return;
        // InvoicesOf returns a finished list read under a cursor name of its own, so its fetching
        // is over before the first of these bands is drawn, while the outer cursor is still in the
        // middle of its loop.
        for (const CrInvoice& i : InvoicesOf(c.branch, c.unit, c.number, u"R01576"_s, u"RVUVALCRS"_s))
            run.Band(16, [&](int y) {
                run.Font(u"Arial Black"_s, 7);
                run.Text(u"Folio :"_s, 17, y, 46, y + 12, L);
                run.Text(u"Folio Fiscal :"_s, 481, y, 542, y + 12, L);
                run.Font(arial, 7);
                run.Text(i.number.toUpper(), 52, y + 2, 131, y + 13, L);
                run.Text(num(i.amount, kMoney), 133, y + 2, 202, y + 13, R);
                run.Text(num(i.vat, kMoney), 208, y + 1, 277, y + 12, R);
                run.Text(num(i.ieps, kIeps), 300, y, 359, y + 11, R);
                run.Text(num(i.total, kMoney), 369, y, 438, y + 11, R);
                run.Text(i.fiscalFolio, 546, y + 2, 689, y + 13, Wrap);
            });
    });

    // The totals are not added up from the rows above: UnitTotals reads them again with the same
    // filter.
    if (filter.branchFrom == 1) {
        run.Band(45, [&](int y) {
            run.Font(u"MS Sans Serif"_s, 8, true);
            run.Text(u"Sucursal"_s, 10, y + 28, 59, y + 40, L);
            run.Text(u"Unidad "_s, 278, y + 26, 322, y + 38, L);
            run.Text(u"Importe Total "_s, 522, y + 29, 601, y + 41, L);
        });
        // Every unit with a total of its own prints it; nothing carries over
        // into the next unit.
        for (const UnitTotal& u : UnitTotals(filter, u"R01573"_s, u"RVUVALCRS"_s)) {
            // UnitTotals also returns units that the filter leaves out, with a zero sum, and this
            // drops them. A unit whose amounts cancel out to zero is dropped as well.
            if (u.net.isZero())
                continue;
            run.Band(16, [&](int y) {
                run.Font(u"Courier New"_s, 9);
                run.Text(num(u.branch, kSmall), 9, y + 1, 22, y + 15, R);
                run.Text(u.branchName.toUpper(), 26, y + 1, 240, y + 15, LClip);
                run.Text(num(u.unit, kSmall), 257, y, 270, y + 14, R);
                run.Text(u.unitName, 275, y + 1, 484, y + 15, L);
                run.Text(num(u.net, kMoney), 509, y, 606, y + 14, R);
            });
        }
    }
    run.End();
}

} // namespace RVUVALCRS_MOD

namespace {

// One fragment of a line of the spreadsheet: its left edge in report units
// (8 to a column), its text and the width of its box in columns (0: the
// text's own length).
struct Piece {
    // Absolute on the line: band() adds an offset only vertically.
    int x;
    QString text;
    int width = 0;
    int align = L;
};

// The spreadsheet of both modules: the title lines and the heading table on
// page 1, then one table per band.
class Sheet {
public:
    explicit Sheet(ReportRun& run) : run_(run) {}

    // A band of `lines` lines, each a list of pieces.
    void band(const QList<QList<Piece>>& lines)
    {
        // A line takes 17 units, 16 for the text box and one of gap, so 29 lines make a band of
        // 493. An empty list of pieces still takes its 17 units, which keeps the blank lines of
        // the title.
        run_.Band(int(lines.size()) * 17, [&](int y) {
            for (int n = 0; n < lines.size(); ++n)
                for (const Piece& p : lines[n]) {
                    // A date of width 10 at x 416 gets the box 416 to 495: ten columns of 8 units,
                    // less one so that it stops short of the next column. An empty text without a
                    // width still gets one column; otherwise its right edge would fall left of its
                    // left edge.
                    const int width = p.width > 0 ? p.width : int(p.text.size());
                    run_.Text(p.text, p.x, y + 17 * n, p.x + 8 * std::max(width, 1) - 1, y + 17 * n + 16, p.align);
                }
        });
    }

private:
    // Held by reference, so the run has to outlive the Sheet.
    ReportRun& run_;
};

const QString kTitleOpen = u"<TH><font face=\"Arial\" size=2>"_s;
// The cell fragments here open a cell and leave it open: the closing tag is a separate piece at
// the right of the line, after the value. A line built from one of them has to bring that piece
// along.
const QString kHeadOpen = u"<TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1>"_s;
// Opens the table and also a first cell that gets no value. The heading table starts in the same
// way, which keeps headings and values in the same columns.
const QString kRowOpen = u"<TABLE><TD colspan=1 ALIGN=\"right\"><font face=\"Arial\" size=1>"_s;
const QString kCellOpen = u"<TD colspan=1 ALIGN=\"left\"><font face=\"Arial\" size=1>"_s;

// A cell of a row band: its value (escaped), its width and alignment.
struct Cell {
    // rowTable prints this as it stands, so escaping is up to whoever fills the cell.
    QString value;
    int width;
    int align = L;
};

// Text from the database goes through here before it becomes a cell; the output of num and day
// goes in directly.
QString html(const QString& text) { return qv::report::HtmlText(text); }

// The cells of a contra-recibo in the order of the one-row spreadsheet:
// branch to contra-recibo number, then the "1 CR/2 FACTURA" digit, then the
// budget item to the cheque amount.
QList<Cell> leadCells(const CrRow& c, const QString& name)
{
    // Upper-casing comes before escaping, because the other way round it would also change the
    // letters of the entities that escaping puts in.
    return {{num(c.branch, kSmall), 2, R},          {html(c.branchName.toUpper()), 60},
            {num(c.unit, kSmall), 2, R},            {html(c.unitName.toUpper()), 50},
            {html(c.rfc.toUpper()), 13},            {num(c.supplier, kSupplier), 6, R},
            {html(name.toUpper()), 80},             {num(c.number, kWhole), 6, R}};
}
// Kept apart from leadCells because the one-row layout puts its digit cell between the two.
QList<Cell> itemCells(const CrRow& c) { return {{num(c.item, kItem), 8, R}, {num(c.zavod, kWhole), 6, R}}; }
// Kept apart because only the one-row layout prints the amounts of the contra-recibo; the
// per-invoice layout ends with those of the invoice.
QList<Cell> amountCells(const CrRow& c)
{
    return {{num(c.amount, kMoney), 14, R}, {num(c.vat, kMoney), 14, R}, {num(c.ieps, kIeps), 12, R},
            {num(c.net, kMoney), 14, R}};
}
QList<Cell> dateAndPaymentCells(const CrRow& c)
{
    // Twelve cells in the order of the headings from ELABORACIÓN to IMP. CHEQUE. Both layouts use
    // them, so a change here needs the same change in both heading lists of sheet().
    return {{day(c.made), 10},
            {day(c.due, kShortDay), 8},
            {day(c.paid), 10},
            {day(c.published), 10},
            {day(c.discounted, kShortDay), 8},
            {day(c.bankPaid, kShortDay), 8},
            {html(c.purchaseType), 1},
            {html(c.payMark), 1},
            {num(c.cheque, kCheque), 10, R},
            {num(c.bank, kSmall), 2, R},
            {html(c.account.toUpper()), 18},
            {num(c.chequeAmount, kMoney), 14, R}};
}

// A row table: the opening line (its first cell closed or not), one line per
// cell, and the closing line (an empty last cell when asked).
QList<QList<Piece>> rowTable(const QList<Cell>& cells, int opener, bool firstClosed, bool emptyLast)
{
    // The result has one opening line, one line per cell and, with emptyLast, one more. The
    // one-row layout has 27 cells and an empty last one, hence 29 lines; the invoice layout has 28
    // cells and no empty one, hence 29 too.
    QList<QList<Piece>> lines;
    QList<Piece> first{{opener, kRowOpen}};
    if (firstClosed)
        first << Piece{1200, u"</TD>"_s};
    lines << first;
    // Values start at 520 and the closing tag stands at 1200. The widest cell, the supplier name
    // with 80 columns, ends at 1159, so it still fits between them.
    for (const Cell& c : cells)
        lines << QList<Piece>{{opener, kCellOpen}, {520, c.value, c.width, c.align}, {1200, u"</TD>"_s}};
    // The table is closed either on a line of its own with an empty cell or by a piece added to
    // the last value's line. Only one of the two may happen, or the table would be closed twice.
    if (emptyLast)
        lines << QList<Piece>{{opener, kCellOpen}, {1200, u"</TD>"_s}, {1240, u"</Table>"_s}};
    else
        lines.last() << Piece{1240, u"</Table>"_s};
    return lines;
}

// The title lines and the heading table.
QList<QList<Piece>> header(const CrFilter& f, const QStringList& headings, int lastOpener, int tableEnd)
{
    // Ten fixed lines, the last of which opens the heading table that the loop below fills and
    // closes. With 27 headings this makes 37 lines, a band of 629 units.
    QList<QList<Piece>> lines{
        {{8, u"<HTML><HEAD></HEAD><BODY>"_s}, {232, u"<DIV ALIGN=CENTER><B>"_s}, {472, u"<DIV ALIGN=CENTER><B>"_s},
         {904, u"</DIV>"_s}},
        {},
        {},
        {{24, kTitleOpen}, {280, u"VELMORA S.A. DE C.V."_s, 20, C}, {792, u"<font>"_s}, {852, u"<BR>"_s}},
        {{24, kTitleOpen}, {280, u"MODULO DE VENTANILLA ÚNICA"_s}, {792, u"<font>"_s}, {856, u"<BR>"_s}},
        {{24, kTitleOpen}, {280, DateKindTitle(f.dateKind).toUpper(), 50}, {792, u"<font>"_s}, {852, u"<BR>"_s}},
        {{24, kTitleOpen}, {792, u"<font>"_s}, {856, u"<BR>"_s}},
        {{24, kTitleOpen}, {280, StatusTitle(f.status), 20}, {792, u"<font>"_s}, {856, u"<BR>"_s},
         {896, u"</TR>"_s}},
        {{24, kTitleOpen}, {280, day(f.from), 10}, {376, u"AL"_s}, {416, day(f.to), 10}, {792, u"<font>"_s},
         {856, u"<BR>"_s}, {896, u"</TR>"_s}, {944, u"</DIV>"_s}},
        {{8, u"<TABLE><TD colspan=1 ALIGN=\"center\"><font face=\"Arial\" size=1><B>"_s}},
    };
    for (int i = 0; i < headings.size(); ++i) {
        const bool last = i == headings.size() - 1;
        // Only the last heading takes its left edge from lastOpener and carries the closing tag of
        // the table, at tableEnd. These two positions are all that differs between the layouts
        // apart from the headings themselves.
        QList<Piece> line{{last ? lastOpener : 8, kHeadOpen}, {568, u"<B>"_s}, {696, headings[i]}, {872, u"</TD>"_s}};
        if (last)
            line << Piece{tableEnd, u"</Table>"_s};
        lines << line;
    }
    return lines;
}

// Writes either layout: perInvoice picks the cursor names, the headings and the cells, and
// detailed counts only when perInvoice is true. The heading band goes out before the selection is
// read, so a filter that matches nothing still gives a file with headings. Returns false when the
// file cannot be opened, else what End() reports.
bool sheet(const CrFilter& filter, const QString& path, bool perInvoice, short detailed)
{
    ReportRun run(17);
    if (!run.OpenTextFile(path, 2))
        return false;
    Sheet out(run);
    const QString cursor = perInvoice ? u"P02192"_s : u"P02082"_s;
    const QString object = perInvoice ? u"PVUVALCRSXLS3"_s : u"PVUVALCRSXLS2"_s;
    if (perInvoice)
        out.band(header(filter,
                        {u"CVE."_s, u"SUCURSAL"_s, u"CVE."_s, u"UNIDAD OPERATIVA"_s, u"R.F.C."_s, u"NO."_s,
                         u"PROVEEDOR"_s, u"CR."_s, u"P.P."_s, u"ZAVOD"_s, u"ELABORACIÓN"_s, u"VENTO."_s, u"PAGO"_s,
                         u"PUBLICADO"_s, u"DESC."_s, u"PAGO BCO."_s, u"COMPRA"_s, u"CRUCÉ"_s, u"CHEQUE"_s, u"BANCO"_s,
                         u"CUENTA"_s, u"IMP. CHEQUE"_s, u"FOLIO / FACTURA"_s, u"IMPORTE"_s, u"IVA"_s, u"I.E.P.S."_s,
                         u"TOTAL"_s, u"FOLIO FISCAL"_s},
                        16, 912));
    else
        out.band(header(filter,
                        {u"CVE."_s, u"SUCURSAL"_s, u"CVE."_s, u"UNIDAD OPERATIVA"_s, u"R.F.C."_s, u"NO."_s,
                         u"PROVEEDOR"_s, u"CR."_s, u"1 CR/2 FACTURA"_s, u"P.P."_s, u"ZAVOD"_s, u"IMPORTE"_s, u"IVA"_s,
                         u"I.E.P.S."_s, u"TOTAL"_s, u"ELABORACIÓN"_s, u"VENTO."_s, u"PAGO"_s, u"PUBLICADO"_s,
                         u"DESC."_s, u"PAGO BCO."_s, u"COMPRA"_s, u"CRUCÉ"_s, u"CHEQUE"_s, u"BANCO"_s, u"CUENTA"_s,
                         u"IMP. CHEQUE"_s},
                        8, 928));
    // The supplier lookup has a cursor name of its own, different from that of the selection,
    // because it runs while the selection is still being read.
    SupplierName supplier{.cursor = perInvoice ? u"P02193"_s : u"P02083"_s, .object = object};
    ForEachContraRecibo(filter, cursor, object, [&](const CrRow& c) {
        const QString name = supplier.of(c);
        if (!perInvoice) {
            // 8 lead cells, the digit 1, 2 item cells, 4 amounts and 12 dates and payments make
            // 27, one for each heading above.
            out.band(rowTable(leadCells(c, name) + QList<Cell>{{u"1"_s, 1, R}} + itemCells(c) + amountCells(c)
                                  + dateAndPaymentCells(c),
                              8, false, true));
            return;
        }
        if (detailed == 0) {
            // 8, 2 and 12 make 22 cells, so the six invoice headings from FOLIO / FACTURA on have
            // no cell under them here.
            out.band(rowTable(leadCells(c, name) + itemCells(c) + dateAndPaymentCells(c), 8, false, false));
            return;
        }
        // Any value other than 0 or 1 writes no rows at all.
        if (detailed != 1)
            return;
        // The cells of the contra-recibo are repeated for each invoice, followed by six of the
        // invoice: 28 in all, as many as there are headings. A contra-recibo without invoices
        // gives no table.
        for (const CrInvoice& i : InvoicesOf(c.branch, c.unit, c.number, u"P02194"_s, object))
            out.band(rowTable(leadCells(c, name) + itemCells(c) + dateAndPaymentCells(c)
                                  + QList<Cell>{{html(i.number.trimmed()), 56},
                                                {num(i.amount, kMoney), 14, R},
                                                {num(i.vat, kMoney), 14, R},
                                                {num(i.ieps, kIeps), 12, R},
                                                {num(i.total, kMoney), 14, R},
                                                {html(i.fiscalFolio.trimmed()), 52}},
                              16, true, false));
    });
    return run.End();
}

} // namespace

namespace PVUVALCRSXLS2_MOD {
// The final 0 has no effect, since the one-row layout returns before detailed is looked at.
bool Execute(const CrFilter& filter, const QString& path) { return sheet(filter, path, false, 0); }
} // namespace PVUVALCRSXLS2_MOD

namespace PVUVALCRSXLS3_MOD {
bool Execute(const CrFilter& filter, const QString& path, short detailed) { return sheet(filter, path, true, detailed); }
} // namespace PVUVALCRSXLS3_MOD
