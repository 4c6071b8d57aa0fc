/*
 * Draws the ageing sheets 1 to 6 on the report viewer with one set of drawing code. The kind picks
 * a Member, which holds the titles and switches of the sheet and points to the Layout with its
 * horizontal positions. ComputeSheet reads and adds up; its supplier lines are printed as they
 * arrive, except on sheet 6, where they wait until the bank for the page heading is known.
 * Heading, supplier lines and totals take their edges from the same Layout, so columns stay
 * aligned.
 */
#include "payables/reports/debt_ageing/RCPSABANA_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"

#include <QTime>

using namespace payables::debt_ageing;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace RCPSABANA_MOD {

namespace {

constexpr int kLeft = 256, kCentre = 257, kRight = 258;

// Horizontal boxes of a page layout: supplier number, name, the 13 printed
// amounts (A to L and E+L), the frame and its middle rule.
struct Layout {
    // Pairs here are left and right edges.
    int number[2];
    int name[2];
    // In the order of kPrinted: entry i is the place of column kPrinted[i], with the title
    // kHeads[i] and the letter kLetters[i]. The four lists must keep the same length and order.
    std::array<std::array<int, 2>, 13> amounts;
    // The middle rule has to fall between the fifth and sixth amounts, E and F. In kNarrow E ends
    // at 501, the rule is at 510 and F starts at 513.
    int frameLeft, frameRight, middle;
};

const Layout kNarrow{{18, 41}, {44, 208},
                     {{{214, 269}, {272, 327}, {330, 385}, {388, 443}, {446, 501}, {513, 568}, {571, 626},
                       {628, 683}, {686, 741}, {744, 799}, {802, 857}, {859, 914}, {924, 979}}},
                     8, 1001, 510};
const Layout kWide{{17, 40}, {59, 223},
                   {{{243, 298}, {315, 370}, {387, 442}, {473, 528}, {558, 613}, {651, 706}, {726, 781},
                     {800, 855}, {874, 929}, {948, 1003}, {1022, 1077}, {1100, 1155}, {1176, 1231}}},
                   8, 1264, 644};
const Layout kNafin{{17, 40}, {45, 194},
                    {{{200, 255}, {257, 312}, {315, 370}, {373, 428}, {435, 490}, {509, 564}, {567, 622},
                      {625, 680}, {683, 738}, {741, 796}, {800, 855}, {860, 915}, {929, 984}}},
                    8, 1000, 503};
const Layout kDiscounted{{15, 38}, {42, 191},
                         {{{208, 263}, {265, 320}, {322, 377}, {380, 435}, {438, 493}, {507, 562}, {565, 620},
                           {622, 677}, {680, 735}, {738, 793}, {797, 852}, {856, 911}, {927, 982}}},
                         6, 999, 502};

// What sets one sheet apart from the others. A difference between sheets belongs here where it
// can, though heading() and Execute also test for kinds 5 and 6 directly.
struct Member {
    short kind;
    QString document;
    QString heading;
    // Looked at only for kinds below 5; the two Nafin sheets print the date or the bank on a line
    // of its own.
    bool headingDate;     // D after the heading
    const Layout* layout;
    bool counted;         // the count of contra-recibos on the grand total line
    bool weekHeads;       // "SEMANA ACTUAL" and "TOTAL POR VENCER"
};

// The entries must stay in the order of their kinds, because memberOf finds them by position and
// not by the `kind` field.
const std::array<Member, 6>& members()
{
    static const std::array<Member, 6> m{{
        {1, u"Universo de adeudos de contra recibos"_s, u"UNIVERSO DE ADEUDOS A PROVEEDORES AL"_s, true, &kNarrow,
         false, false},
        {2, u"Adeudos pendientes de recuperar papel hasta el 30 de agosto de 2007"_s,
         u"ADEUDOS PENDIENTES DE RECUPERAR PAPEL HASTA EL 30 DE AGOSTO 2007"_s, false, &kWide, true, true},
        {3, u"Adeudos a proveedores con papel generados hasta el 30 de agosto de 2007"_s,
         u"RESUMEN DE ADEUDOS A PROVEEDORES CON PAPEL GENERADOS HASTA EL 30 DE AGOSTO 2007"_s, false, &kWide, true,
         true},
        {4, u"Adeudos a proveedores con contra recibos generados despues del 30 de agosto de 2007"_s,
         u"RESUMEN DE ADEUDOS A PROVEEDORES CON CONTRA RECIBOS GENERADOS DESPUES DEL 30 DE AGOSTO 2007"_s, false,
         &kWide, true, true},
        {5, u"Contra recibos publicados en NAFIN pendientes de pago"_s,
         u"RESUMEN DE CONTRA RECIBOS PUBLICADOS EN NAFIN PENDIENTES DE PAGO AL"_s, true, &kNafin, false, false},
        {6, u"Contra recibos descontados a NAFIN"_s,
         u"RESUMEN DE CONTRA RECIBOS DESCONTADOS EN NAFIN PENDIENTES DE PAGO A"_s, false, &kDiscounted, false,
         false},
    }};
    return m;
}

// Kind 6 is entry 5. A kind outside 1 to 6, such as 0 or 7, falls back to entry 0, the sheet of
// kind 1, so the index stays within the array.
const Member& memberOf(short kind) { return members()[std::size_t(kind >= 1 && kind <= 6 ? kind - 1 : 0)]; }

// The printed columns in page order and their headings and letters.
constexpr std::array<Column, 13> kPrinted{A, B, C, D, E, F, G, H, I, J, K, L, N};
// Titles by position in kPrinted, with M skipped: entry 11 belongs to L and entry 12 to N.
// heading() replaces two of them for the sheets with weekHeads.
const QString kHeads[13] = {u"28 DIAS O MAS"_s, u"21 DIAS"_s, u"14 DIAS"_s, u"7 DIAS"_s, u"TOTAL VENCIDO"_s,
                            u"ACTUAL"_s, u"1a SEMANA"_s, u"2a SEMANA"_s, u"3a SEMANA"_s, u"4a SEMANA"_s,
                            u"EN ADELANTE"_s, u"POR VENCER"_s, u"TOTAL GENERAL"_s};
const QString kLetters[13] = {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E=(A+B+C+D)"_s, u"F"_s, u"G"_s, u"H"_s,
                              u"I"_s, u"J"_s, u"K"_s, u"L=(F+G+H+I+J+K)"_s, u"(E+L)"_s};

// Sets the attributes on the shared viewer; they hold for later texts until the next call, so the
// order of font and text calls matters.
void font(const QString& name, int size, bool bold)
{
    QVRView::Instance().QVAttris(name, size, bold ? 1 : 0, 0, 0, 0, 1, 0, 0, 0, 0, 255, 255, 255);
}

void rule(int x1, int y1, int x2, int y2) { QVRView::Instance().QvDrawLine(x1, y1, x2, y2, 1, 0, 0, 0); }

void box(int x1, int y1, int x2, int y2) { QVRView::Instance().QvDrawRect(x1, y1, x2, y2, 1, 0, 0, 0, 0, 255, 255, 255); }

// The three vertical lines over one band. They join up into unbroken lines down the page when
// `height` is the height of the band.
void sideRules(const Layout& l, int y, int height)
{
    rule(l.frameLeft, y, l.frameLeft, y + height);
    rule(l.middle, y, l.middle, y + height);
    rule(l.frameRight, y, l.frameRight, y + height);
}

void amounts(ReportRun& run, const Layout& l, const Amounts& a, int y)
{
    // Sets its own font, which is still in force when the function returns.
    font(u"Abadi MT Condensed"_s, 6, false);
    for (std::size_t i = 0; i < kPrinted.size(); ++i)
        run.Text(qv_stdfu_mod::FormatNumber(a[kPrinted[i]], kAmountPicture), l.amounts[i][0], y, l.amounts[i][1],
                 y + 10, kRight);
}

// What the heading needs on each page. It refers to the member and the arguments without copying
// them, and is read again whenever a page heading is drawn, so a bank name filled in later shows
// on the pages drawn after that.
struct Page {
    const Member& member;
    const SheetArgs& args;
    WindowDates windows;
    QString today, time, bankName;
};

// Draws the page top and returns where the rows start: the column box ends at 166, the side rules
// go on for 6 more units to 172, and the first band begins at 173.
int heading(ReportRun& r, const Page& p)
{
    const Layout& l = *p.member.layout;
    // Items on the right and in the centre are placed from this edge, so one code serves all
    // widths. On kWide, with 1264, the date runs from 1214 to 1260; on kNarrow, with 1001, from
    // 951 to 997.
    const int w = l.frameRight;
    font(u"Garamond"_s, 9, true);
    r.Text(p.args.branchName, 10, 8, 300, 22, kLeft);
    font(u"Garamond"_s, 8, true);
    r.Text(p.args.unitName.toUpper(), 10, 25, 300, 38, kLeft);
    font(u"Arial Narrow"_s, 8, false);
    r.Text(u"Reporte:"_s, 10, 55, 50, 68, kLeft);
    r.Text(QString::number(p.member.kind), 50, 55, 60, 68, kRight);
    font(u"Garamond"_s, 10, true);
    r.Text(u"VELMORA S.A. DE C.V."_s, 300, 8, w - 300, 24, kCentre);
    font(u"Garamond"_s, 9, true);
    r.Text(u"MÓDULO  DE CUENTAS POR PAGAR"_s, 300, 33, w - 300, 47, kCentre);
    font(u"Garamond"_s, 8, true);
    const QString cutoff = qvdtfun_mod::FormatDate(p.args.cutoff, u"dd/mm/yyyy"_s);
    if (p.member.kind >= 5) {
        // The Nafin sheets: the title higher, the cut-off date or the bank below it.
        r.Text(p.member.heading, 200, 42, w - 200, 55, kCentre);
        r.Text(p.member.kind == 6 ? p.bankName.toUpper() : cutoff, 200, 58, w - 200, 71, kCentre);
    } else {
        r.Text(p.member.heading + (p.member.headingDate ? u" "_s + cutoff : QString()), 200, 56, w - 200, 70,
               kCentre);
    }
    font(u"Abadi MT Condensed"_s, 6, true);
    r.Text(u"Fecha  :"_s, w - 90, 7, w - 50, 17, kLeft);
    r.Text(p.today, w - 50, 7, w - 4, 17, kRight);
    r.Text(u"Hora   :"_s, w - 90, 22, w - 50, 32, kLeft);
    r.Text(p.time, w - 50, 22, w - 4, 32, kRight);
    r.Text(u"Pagina :"_s, w - 90, 37, w - 50, 47, kLeft);
    r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), w - 50, 37, w - 4, 47, kRight);
    font(u"Abadi MT Condensed"_s, 7, true);
    // Sheet 6 shows the cut-off date in this corner, as the line under its title is taken by the
    // bank; the other sheets show the payment title here.
    r.Text(p.member.kind == 6 ? cutoff : PaymentTitle(p.args.payment), w - 150, 55, w - 4, 67, kRight);
    // The column box with the window dates, headings and letters.
    box(l.frameLeft, 75, l.frameRight, 166);
    rule(l.middle, 78, l.middle, 163);
    sideRules(l, 166, 6);
    font(u"Garamond"_s, 8, true);
    // The two captions span their columns: from A to E, entries 0 to 4, and from F to L, entries 5
    // to 11. The total N has no caption.
    r.Text(u"V      E      N      C      I      D      O"_s, l.amounts[0][0], 84, l.amounts[4][1], 98, kCentre);
    r.Text(u"P      O      R                        V      E      N      C      E      R"_s, l.amounts[5][0], 84,
           l.amounts[11][1], 98, kCentre);
    for (std::size_t i = 0; i < kPrinted.size(); ++i) {
        const int x1 = l.amounts[i][0], x2 = l.amounts[i][1];
        // Entries 0 to 4 are the overdue columns A to E, which have a typeface of their own. The
        // font is set twice per column because the dates are light and the titles bold.
        font(i < 5 ? u"Arial"_s : u"Abadi MT Condensed"_s, 6, false);
        r.Text(p.windows.first[kPrinted[i]], x1, 101, x2, 112, kCentre);
        r.Text(p.windows.last[kPrinted[i]], x1, 116, x2, 127, kCentre);
        font(i < 5 ? u"Arial"_s : u"Abadi MT Condensed"_s, 6, true);
        QString head = kHeads[i];
        if (p.member.weekHeads && kPrinted[i] == F)
            head = u"SEMANA ACTUAL"_s;
        if (p.member.weekHeads && kPrinted[i] == L)
            head = u"TOTAL POR VENCER"_s;
        r.Text(head, x1, 131, x2, 142, kCentre);
        r.Text(kLetters[i], x1, 146, x2, 157, kCentre);
    }
    return 173;
}

} // namespace

// Uses the same fallback as Execute, so name and sheet agree for a kind out of range too.
QString DocumentName(short kind) { return memberOf(kind).document; }

void Execute(const SheetArgs& args)
{
    const Member& member = memberOf(args.kind);
    const Layout& l = *member.layout;
    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(u"SCR"_s, member.document, {.orientation = 2, .maximised = true}))
        return;
    // Date and time are taken once for the whole run. The bank name starts empty, since it is
    // known only after the rows have been read.
    Page page{member, args, WindowDatesOf(args.cutoff),
              qvdtfun_mod::FormatDate(qv::Date::Today(), u"dd/mm/yyyy"_s),
              QTime::currentTime().toString(u"hh:mm:ss"_s), {}};
    // Holds `page` by reference, which lets the bank name set further down reach the heading.
    // `page` must outlive run.End().
    run.SetHeading([&](ReportRun& r) { return heading(r, page); });

    std::vector<SupplierLine> pending;
    // Prints one supplier line. The side rules are as high as the band, and amounts() comes last
    // because it changes the font.
    const auto print = [&](const SupplierLine& s) {
        run.Band(14, [&](int y) {
            sideRules(l, y, 14);
            font(member.kind >= 5 ? u"Arial Narrow"_s : u"Abadi MT Condensed"_s, member.kind >= 5 ? 7 : 6, false);
            run.Text(s.name, l.name[0], y + 1, l.name[1], y + 11, kLeft);
            font(u"Abadi MT Condensed"_s, 6, false);
            run.Text(qv_stdfu_mod::FormatNumber(int(s.number), kSupplierPicture), l.number[0], y + 1, l.number[1],
                     y + 11, kRight);
            amounts(run, l, s.amounts, y + 1);
        });
    };
    // Sheet 06 reads its bank first, so the first page can name it: the lines
    // are kept until the rows are read only for that sheet.
    const SheetTotals totals = ComputeSheet(args, [&](const SupplierLine& s) {
        if (member.kind == 6)
            pending.push_back(s);
        else
            print(s);
    });
    // Must come before the waiting lines are printed, as their first band brings up the heading
    // that names the bank. For the other kinds pages may already be drawn, but their heading does
    // not use this name.
    page.bankName = totals.bankName;
    for (const SupplierLine& s : pending)
        print(s);
    // The totals appear twice: here under a rule that closes the columns, and again in the boxed
    // line below with its label.
    run.Band(26, [&](int y) {
        sideRules(l, y, 26);
        // Starts 2 units left of column A, so the rule covers the amounts and leaves number and
        // name free.
        rule(l.amounts[0][0] - 2, y + 2, l.frameRight, y + 2);
        amounts(run, l, totals.total, y + 7);
    });
    run.Band(28, [&](int y) {
        box(l.frameLeft, y, l.frameRight + 1, y + 28);
        rule(l.middle, y, l.middle, y + 28);
        font(u"Courier New"_s, 7, true);
        // The label stops 60 units before the right edge of the name box, where the count begins.
        // On kWide, the layout of the counted sheets, the label ends at 223 - 60 = 163 and the
        // count runs from there to 243 - 4 = 239.
        run.Text(u"GRAN TOTAL :"_s, l.frameLeft + 6, y + 7, l.name[1] - 60, y + 19, kLeft);
        if (member.counted) {
            font(u"Courier New"_s, 9, false);
            run.Text(qv_stdfu_mod::FormatNumber(totals.count, u"#####0;-####0"_s), l.name[1] - 60, y + 7,
                     l.amounts[0][0] - 4, y + 19, kRight);
        }
        amounts(run, l, totals.total, y + 7);
    });
    run.End();
}

} // namespace RCPSABANA_MOD
