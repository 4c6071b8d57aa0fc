/*
 * Prints the six contra-recibo listings with one body of code. A table of Member entries holds
 * what sets them apart on the page, and coreSelection with ListingSelection builds what sets them
 * apart in the query: SQL conditions, the values for their placeholders and a tag for the cursor
 * name. ListingRows runs that query into memory in supplier order, and RunContraReciboListing
 * walks the rows once, drawing a heading when the supplier changes and a total when one ends.
 * SheetSelection hands out the shared rules without those on dates, supplier and crossing.
 */
#include "payables/reports/contra_recibo_listings/ContraReciboListing.h"

#include "common/amount/RMONTO_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QMap>
#include <QPair>
#include <QTime>
#include <array>

using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace payables::reports {

namespace {

constexpr int kLeft = 256, kCentre = 257, kRight = 258;
// The part after the semicolon is the picture for negative amounts.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kCount = u"##0;-#0"_s;
const QString kLong = u"dd/mm/yyyy"_s;
const QString kShort = u"dd/mm/yy"_s;

// Contra-recibos issued up to 30 August 2007 have paper to recover; later
// ones are electronic.
const qv::Date kPaperDay = qv::Date::fromYmd(2007, 8, 31);

struct Box {
    int left, top, right, bottom;
};

// What sets one listing apart from the others.
struct Member {
    int kind;
    QString document;
    QString title;
    Box titleBox;
    int dx;               // body texts and column headings move this far right
    bool doubleFrame;     // frame of two lines, page heading of 174
    int companyDy, moduleDy, datesDy, scopeDy;
    // Labels and values have their own shift because they can differ: listing 3 moves "Fecha:" by
    // 12 and the date itself by 13.
    int labelsDx, valuesDx;   // the block at the right of the heading
    bool shortDateTo;     // the last date as "dd/mm/yy"
    int lateDx;           // DESC, P-PRO and P-BAN
    bool crossing;        // the crossing flag after P-BAN
};

// Entry n - 1 has to hold kind n, since memberOf finds an entry by position and does not look at
// its kind field.
const std::array<Member, 6>& members()
{
    static const std::array<Member, 6> m{{
        {1, u"Universo de adeudos de contra recibos"_s, u"UNIVERSO DE ADEUDOS A PROVEEDORES"_s,
         {346, 47, 586, 58}, 0, false, 0, 0, 0, 0, 0, 0, false, 0, false},
        {2, u"Adeudos pendientes de recuperar papel hasta el 30 de agosto de 2007"_s,
         u"ADEUDOS PENDIENTES DE RECUPERAR PAPEL HASTA EL 30 DE AGOSTO 2007"_s, {240, 48, 673, 59}, 6, true, 2, 2,
         1, 0, 10, 10, true, 6, false},
        {3, u"Adeudos a proveedores con papel generados hasta el 30 de agosto de 2007"_s,
         u"ADEUDOS A PROVEEDORES CON PAPEL GENERADOS HASTA EL 30 DE AGOSTO 2007"_s, {222, 48, 685, 59}, 6, true, 2,
         2, 1, 1, 12, 13, true, 6, false},
        {4, u"Adeudos a proveedores con contra recibos generados despues del 30 de agosto de 2007"_s,
         u"ADEUDOS A PROVEEDORES CON CONTRA RECIBOS GENERADOS DESPUES DEL 30 DE AGOSTO 2007"_s, {171, 48, 724, 59},
         6, true, 3, 3, 0, 0, 11, 11, true, 6, false},
        {5, u"Contra recibos publicados en NAFIN pendientes de pago"_s,
         u"CONTRA RECIBOS PUBLICADOS EN NAFIN PENDIENTES DE PAGO"_s, {274, 49, 646, 60}, 6, true, 4, 4, 1, 1, 11,
         11, true, 4, true},
        {6, u"Contra recibos descontados a NAFIN"_s, u"CONTRA RECIBOS DESCONTADOS EN NAFIN PENDIENTES DE PAGO"_s,
         {266, 48, 651, 59}, 6, true, 3, 3, 1, 1, 10, 10, true, 6, false},
    }};
    return m;
}

// Null for a kind outside 1 to 6. The public functions test this first, so the indexing by kind -
// 1 stays within the table.
const Member* memberOf(int kind) { return kind >= 1 && kind <= 6 ? &members()[std::size_t(kind - 1)] : nullptr; }

qv::Date dateAt(const Cursor& c, int col) { return qvdtfun_mod::IsoToDate(c.GetDate(col)); }

// Unit short names by branch and unit: the 15 characters of the unit's name
// from its sixth on. Read once per run.
QMap<QPair<short, short>, QString> unitNames()
{
    QMap<QPair<short, short>, QString> names;
    Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R00463"_s, u"RCPREPORTE01"_s,
                                u"SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS ORDER BY SucCve, UopCve"_s);
    u.SetFetchSize(10);
    // Positions count from 0, so mid(5, 15) skips five characters: a name stored as "00001BODEGA"
    // gives "BODEGA". A name of five characters or fewer gives an empty text.
    for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
        names.insert({u.GetShort(1), u.GetShort(2)}, u.GetText(3).mid(5, 15));
    u.SetClosable();
    return names;
}

// --- drawing ----------------------------------------------------------------

struct Page {
    // Member and arguments are held by reference, so both have to live as long as headings are
    // drawn. The entries of members() are static, and the arguments belong to the caller of the
    // run.
    const Member& m;
    const ListingArgs& args;
    int kind;
    QString scope, runDate, runTime;
};

void font(ReportRun& r, const QString& name, int size, bool bold) { r.Font(name, size, bold); }

// Draws the page heading and returns the height where the body begins. Most texts move right by
// dx, and the column headings also move down by hy to make room for the second frame line.
int heading(ReportRun& r, const Page& p)
{
    const Member& m = p.m;
    const int dx = m.dx, hy = m.doubleFrame ? 7 : 0;
    r.ResetFont();
    font(r, u"Garamond"_s, 10, true);
    r.Text(u"VELMORA S.A. DE C.V."_s, 394 + dx, 1 + m.companyDy, 528 + dx, 14 + m.companyDy, kCentre);
    font(r, u"Garamond"_s, 9, true);
    // The module line moves 5, not 6, in the listings that have an offset.
    const int mdx = m.dx ? 5 : 0;
    r.Text(u"MÓDULO  DE CUENTAS POR PAGAR"_s, 347 + mdx, 24 + m.moduleDy, 559 + mdx, 36 + m.moduleDy, kLeft);
    font(r, u"Garamond"_s, 8, true);
    r.Text(m.title, m.titleBox.left, m.titleBox.top, m.titleBox.right, m.titleBox.bottom, kCentre);
    font(r, u"Arial"_s, 7, false);
    r.Text(p.scope.toUpper(), 432 + dx, 66 + m.scopeDy, 511 + dx, 77 + m.scopeDy, kCentre);
    font(r, u"Times New Roman"_s, 8, true);
    const int dy = m.datesDy;
    r.Text(qvdtfun_mod::FormatDate(p.args.dateFrom, kLong), 404 + dx, 85 + dy, 457 + dx, 97 + dy, kCentre);
    r.Text(u"AL"_s, 473 + dx, 85 + dy, 487 + dx, 97 + dy, kLeft);
    // The short date has its own fixed place. The long form is used by listing 1 alone, whose
    // offsets are all 0, so it adds neither dx nor dy across or down; another listing with a long
    // date and offsets would need them added.
    if (m.shortDateTo)
        r.Text(qvdtfun_mod::FormatDate(p.args.dateTo, kShort), 502, 85 + dy, 543, 97 + dy, kCentre);
    else
        r.Text(qvdtfun_mod::FormatDate(p.args.dateTo, kLong), 494, 85, 557, 99, 1);
    font(r, u"Arial Narrow"_s, 8, false);
    r.Text(u"Reporte:"_s, 1 + dx, 86, 35 + dx, 100, kLeft);
    r.Text(QString::number(p.kind), 43 + dx, 86, 47 + dx, 100, kRight);
    const int lx = m.labelsDx, vx = m.valuesDx;
    r.Text(u"Fecha:"_s, 836 + lx, 6, 864 + lx, 20, kLeft);
    r.Text(u"Hora:"_s, 836 + lx, 23, 857 + lx, 37, kLeft);
    r.Text(u"Página:"_s, 836 + lx, 40, 866 + lx, 54, kLeft);
    r.Text(u"de"_s, 902 + vx, 40, 911 + vx, 54, kLeft);
    font(r, u"Arial Narrow"_s, 7, false);
    r.Text(p.runDate, 902 + vx, 6, 929 + vx, 18, kRight);
    r.Text(p.runTime, 866 + vx, 23, 921 + vx, 35, kRight);
    r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 878 + vx, 40, 901 + vx, 52, kLeft);
    r.Text(u"{{Pages}}"_s, 902 + vx, 40, 937 + vx, 55, 2);
    r.Text(u"DETALLE"_s, 858 + vx, 58, 917 + vx, 70, kRight);

    // Column headings.
    struct Head {
        const char* text;
        Box box;
        bool narrow;
        int align;
    };
    // The boxes are those of listing 1. In listing 2, for example, "BRUTO" moves from 279 to 285
    // and from 132 down to 139.
    static const Head heads[] = {
        {"PROVEEDOR", {11, 114, 73, 127}, false, kLeft},
        {"UNIDAD OPERATIVA", {17, 131, 128, 144}, false, kCentre},
        {"SEMANA", {158, 123, 199, 136}, false, kCentre},
        {"CONTRA", {212, 114, 253, 127}, false, kCentre},
        {"RECIBO", {212, 129, 253, 142}, false, kCentre},
        {"I  M  P  O  R  T  E  S", {352, 112, 505, 125}, false, kCentre},
        {"BRUTO", {279, 132, 313, 145}, false, kCentre},
        {"DSCTO/BONIF.", {322, 132, 405, 145}, false, kRight},
        {"IVA", {429, 132, 449, 145}, false, kCentre},
        {"NETO", {502, 132, 529, 145}, false, kCentre},
        {"FECHA", {723, 112, 757, 125}, false, kLeft},
        {"EMISION", {561, 132, 591, 144}, true, kLeft},
        {"VEN-PROV", {615, 132, 652, 144}, true, kLeft},
        {"VEN-NAFIN", {673, 132, 711, 144}, true, kLeft},
        {"PUBLI", {743, 132, 764, 144}, true, kLeft},
        {"DESC", {803, 132, 822, 144}, true, kLeft},
        {"P-PRO", {853, 132, 887, 145}, false, kLeft},
        {"P-BAN", {907, 132, 941, 145}, false, kLeft},
    };
    for (const Head& h : heads) {
        if (h.narrow)
            font(r, u"Arial Narrow"_s, 7, true);
        else
            font(r, u"Courier New"_s, 8, true);
        const int hx = dx;
        // The last date headings also move by dx, while their values in rowFields move by lateDx:
        // 6 against 4 in listing 5.
        r.Text(QString::fromUtf8(h.text), h.box.left + hx, h.box.top + hy, h.box.right + hx, h.box.bottom + hy,
               h.align);
    }
    if (m.doubleFrame) {
        r.Rule(3, 107, 972, 107);
        r.Rule(3, 108, 3, 173);
        r.Rule(973, 107, 973, 173);
        r.Rule(8, 167, 968, 167);
        r.Rule(8, 167, 8, 173);
        r.Rule(968, 167, 968, 173);
        // One below the end of the side lines at 173, so the lines of the first band carry
        // straight on from the heading. The single frame does the same with 160 and 161.
        return 174;
    }
    r.Rule(2, 107, 962, 107);
    r.Rule(2, 154, 962, 154);
    r.Rule(2, 154, 2, 160);
    r.Rule(962, 154, 962, 160);
    return 161;
}

// The side lines of a band: one pair, or an outer pair over the whole band
// and an inner one. With innerTo set the inner lines leave a gap between
// innerTo and innerFrom (the rules of a supplier total).
void sides(ReportRun& r, const Member& m, int y, int end, int innerFrom = 0, int innerTo = -1)
{
    const auto pair = [&](int left, int right, bool gap) {
        for (const int x : {left, right}) {
            // A total passes 7 and 5, so the inner line runs to y + 5, leaves the space between
            // the two cross rules open and goes on at y + 7. The default innerTo of -1 means no
            // gap.
            if (gap && innerTo >= 0) {
                r.Rule(x, y, x, y + innerTo);
                r.Rule(x, y + innerFrom, x, y + end);
            } else {
                r.Rule(x, y, x, y + end);
            }
        }
    };
    if (m.doubleFrame) {
        pair(3, 973, false);
        pair(8, 968, true);
    } else {
        // The single frame is treated as the inner pair, so it gets the gap at a total as well.
        pair(2, 962, true);
    }
}

void supplierHeading(ReportRun& r, const Member& m, int y, std::int32_t number, const QString& name)
{
    font(r, u"Arial Narrow"_s, 8, true);
    r.Text(qv_stdfu_mod::FormatNumber(int(number), u"###0;-##0"_s), 8 + m.dx, y, 37 + m.dx, y + 14, kRight);
    r.Text(name.toUpper(), 46 + m.dx, y, 225 + m.dx, y + 14, kLeft);
}

void rowFields(ReportRun& r, const Member& m, int t, const ListingRow& row, const QString& unitName, bool first)
{
    const int dx = m.dx;
    const auto at = [&](const QString& text, int left, int right, int align) {
        // The box height follows the alignment code: 14 for the codes from 256 up, 15 for the
        // small ones 0, 1 and 2.
        r.Text(text, left, t, right, t + (align >= 256 ? 14 : 15), align);
    };
    const auto date = [](const qv::Date& d) { return qvdtfun_mod::FormatDate(d, kLong); };
    font(r, u"Arial Narrow"_s, 8, true);
    at(QString::number(row.unit), 35 + dx, 39 + dx, kRight);
    at(unitName.toUpper(), 46 + dx, 125 + dx, kLeft);
    font(r, u"Arial Narrow"_s, 8, false);
    at(qv_stdfu_mod::FormatNumber(int(row.week), u"###0;-##0"_s), 164 + dx, 199 + dx, 2);
    at(qv_stdfu_mod::FormatNumber(int(row.number), u"#####0;-####0"_s), 218 + dx, 247 + dx, kRight);
    at(qv_stdfu_mod::FormatNumber(row.gross, kAmount), 264 + dx, 333 + dx, 2);
    at(qv_stdfu_mod::FormatNumber(row.discount, kAmount), 336 + dx, 405 + dx, 2);
    at(qv_stdfu_mod::FormatNumber(row.vat, kAmount), 408 + dx, 477 + dx, 2);
    at(qv_stdfu_mod::FormatNumber(row.net, kAmount), 480 + dx, 549 + dx, 2);
    at(date(row.issued), 555 + dx, 600 + dx, kCentre);
    at(date(row.due), 614 + dx, 659 + dx, kCentre);
    at(date(row.nafinDue), 673 + dx, 726 + dx, 0);
    at(date(row.published), 731 + dx, 784 + dx, 1);
    // The shift of one unit in the bank payment date applies to the very first row of the listing,
    // the only one called with first set.
    const int lx = m.lateDx, bx = first ? 1 : 0;
    at(date(row.discounted), 790 + lx, 843 + lx, 1);
    at(date(row.paid), 846 + lx, 899 + lx, 1);
    at(date(row.paidByBank), 901 + lx + bx, 949 + lx + bx, 1);
    if (m.crossing) {
        // Sits at a fixed place without dx, just inside the inner frame line at 968.
        font(r, u"Courier New"_s, 8, false);
        r.Text(row.crossing, 958, t, 964, t + 13, kLeft);
    }
}

// The height differs by place: 39 between two suppliers, 36 after the last one.
void totalBand(ReportRun& r, const Member& m, int height, int count, const qv::Currency& total)
{
    r.Band(height, [&](int y) {
        const int e = height - 1;
        const int l = m.doubleFrame ? 8 : 2, rr = m.doubleFrame ? 968 : 962;
        r.Rule(l, y + 5, rr, y + 5);
        r.Rule(l, y + 7, rr, y + 7);
        sides(r, m, y, e, 7, 5);
        font(r, u"Arial"_s, 8, true);
        const int dx = m.dx;
        r.Text(u"<< == TOTAL POR PROVEEDOR == >>"_s, 200 + dx, y + 15, 387 + dx, y + 28, kLeft);
        r.Text(qv_stdfu_mod::FormatNumber(count, kCount), 171 + dx, y + 15, 188 + dx, y + 28, kRight);
        r.Text(qv_stdfu_mod::FormatNumber(total, kAmount), 452 + dx, y + 15, 535 + dx, y + 28, kRight);
    });
}

} // namespace

// An unknown code gives an empty text, which leaves the scope line of the heading blank.
QString ListingScopeText(const QString& payment)
{
    const QString p = payment.trimmed();
    if (p == u"C")
        return u"CENTRAL"_s;
    if (p == u"L")
        return u"LOCAL"_s;
    if (p == u"P")
        return u"DAZ"_s;
    if (p == u"T")
        return u"CONSOLIDADO"_s;
    return {};
}

QString ListingDocumentName(int kind)
{
    const Member* m = memberOf(kind);
    return m ? m->document : QString();
}

// Fills the placeholders in the order the conditions were added. The first number is the caller's,
// because its own statement may have placeholders ahead of these.
void CoreSelection::Bind(Cursor& c, int first) const
{
    int p = first;
    for (const Value& v : values) {
        if (v.kind == Value::Text)
            c.SetText(p++, v.text);
        else if (v.kind == Value::Whole)
            c.SetLong(p++, v.number);
        else if (!v.text.isEmpty())
            c.SetDateTime(p++, v.text);
        else
            c.SetDateTime(p++, v.date);
    }
}

namespace {

// The rules both readers share; the listings add their own below.
CoreSelection coreSelection(int kind, const QString& payment, short bank, bool listing)
{
    using V = CoreSelection::Value;
    // A selection marked none matches nothing, and its conditions may be half built; callers have
    // to test that flag before using the rest.
    CoreSelection s;
    // The tag collects the choices that alter the SQL text, not the bound values, and becomes part
    // of the cursor name. Statements with different texts thus get different names; a new choice
    // that changes the text needs its own mark.
    s.tag = QString::number(kind);
    // Condition and values are added in one step, which keeps the placeholders and the values in
    // the same order. Each condition begins with AND, so the caller's statement must already have
    // a WHERE with something in it.
    const auto add = [&](const QString& sql, QList<V> values = {}) {
        s.conditions += u" AND "_s + sql;
        s.values += values;
    };
    // The empty date is 0001-01-01 (or none at all).
    // (the day after it, as text: the date type holds no day before its own start)
    const V emptyBound{.kind = V::DateTime, .text = u"0001-01-02 00:00:00"_s};
    const auto empty = [&](const char* column) {
        add(u"(T1.%1 IS NULL OR T1.%1 < ?)"_s.arg(QString::fromLatin1(column)), {emptyBound});
    };
    // A NULL date fails the comparison by itself, so this is the exact opposite of empty() and
    // needs no separate test.
    const auto given = [&](const char* column) {
        add(u"T1.%1 >= ?"_s.arg(QString::fromLatin1(column)), {emptyBound});
    };
    // A blank payment kind (the trims leave NULL for blanks) is no kind.
    const QString iden = u"RTRIM(LTRIM(T1.coreiden))"_s;
    const QString p = payment.trimmed().toUpper();
    s.tag += p;
    // The sheets have kind 6 for the whole payment range only, whereas the listing accepts each
    // payment kind.
    if (kind == 6 && !listing && p != u"T"_s) {
        s.none = true;
        return s;
    }
    if (p == u"C"_s || p == u"L"_s) {
        add(u"UPPER("_s + iden + u") = ?"_s, {V{.text = p}});
        // Flow 5 is set apart for payment "P", so a record never counts under both "P" and "C" or
        // "L". A NULL flow is read as 0 and stays in.
        add(u"COALESCE(T1.coreflujo, 0) <> 5"_s);
    } else if (p == u"P"_s) {
        add(iden + u" IS NOT NULL"_s);
        add(u"T1.coreflujo = 5"_s);
    } else if (p == u"T"_s) {
        add(iden + u" IS NOT NULL"_s);
        // Kind 2 wants a flow above 0, which drops NULL and 0 alike; kinds 1 and 3 to 5 take 0 as
        // well; kind 6 sets no limit on the flow.
        if (kind == 2)
            add(u"COALESCE(T1.coreflujo, 0) > 0"_s);
        else if (kind != 6)
            add(u"COALESCE(T1.coreflujo, 0) >= 0"_s);
    } else {
        s.none = true;
        return s;
    }
    if (kind == 6) {
        // Below 99 the number is one bank, so 3 selects bank 3 and marks the tag with B. Exactly
        // 99 takes the banks below 99, with a NULL bank read as 0. Anything higher selects
        // nothing.
        if (bank < 99) {
            add(u"COALESCE(T1.corebanco, 0) = ?"_s, {V{.kind = V::Whole, .number = bank}});
            s.tag += u"B"_s;
        } else if (bank == 99) {
            add(u"COALESCE(T1.corebanco, 0) < 99"_s);
        } else {
            s.none = true;
            return s;
        }
        // Kind 6 ends here with discounted records the bank has not yet paid. The tests below ask
        // for an empty discount date and would contradict it.
        given("coredescontado");
        empty("corefpagobco");
        return s;
    }
    // Kinds 1 to 5 share this base: status C, and neither discounted, paid nor paid by the bank.
    // Kind 1 adds nothing more.
    add(u"UPPER(RTRIM(LTRIM(T1.corestat))) = ?"_s, {V{.text = u"C"_s}});
    empty("coredescontado");
    empty("corefpago");
    empty("corefpagobco");
    const QString paper = u"RTRIM(LTRIM(T1.corepapel))"_s;
    // Paper contra-recibos were generated up to 30 August 2007, electronic ones after it.
    const V paperDay{.kind = V::DateTime, .date = kPaperDay};
    switch (kind) {
    case 2:
    case 3:
        // Kinds 2 and 3 differ in the paper flag alone: blank for 2, S for 3.
        empty("corepublicado");
        if (kind == 2)
            add(paper + u" IS NULL"_s);
        else
            add(u"UPPER("_s + paper + u") = ?"_s, {V{.text = u"S"_s}});
        // A record without an issue date counts as paper. Kind 4 leaves it out, because NULL fails
        // its >= test, so it does not turn up on both sides.
        add(u"(T1.corefrxs IS NULL OR T1.corefrxs < ?)"_s, {paperDay});
        break;
    case 4:
        empty("corepublicado");
        add(u"T1.corefrxs >= ?"_s, {paperDay});
        break;
    case 5:
        given("corepublicado");
        break;
    default:
        break;
    }
    return s;
}

} // namespace

CoreSelection ListingSelection(int kind, const ListingArgs& args)
{
    using V = CoreSelection::Value;
    CoreSelection s = coreSelection(kind, args.payment, args.bank, true);
    if (s.none)
        return s;
    const auto add = [&](const QString& sql, QList<V> values = {}) {
        s.conditions += u" AND "_s + sql;
        s.values += values;
    };
    // The due dates of the range (a missing one is the empty date).
    const V to{.kind = V::DateTime, .date = args.dateTo};
    // With an empty first date the range has no lower end and also takes records without a due
    // date. With a real first date those records drop out, since NULL fails both comparisons.
    if (args.dateFrom.isEmptyDay()) {
        add(u"(T1.corefeve IS NULL OR T1.corefeve <= ?)"_s, {to});
        s.tag += u"E"_s;
    } else {
        add(u"T1.corefeve >= ? AND T1.corefeve <= ?"_s,
            {V{.kind = V::DateTime, .date = args.dateFrom}, to});
    }
    if (args.providerScope == 1) {
        add(u"T1.provnum > 0"_s);
    } else if (args.providerScope == 2) {
        // The number is bound rather than written into the SQL, so N in the tag stands for "one
        // provider" whichever it is.
        add(u"T1.provnum = ?"_s, {V{.kind = V::Whole, .number = args.providerNumber}});
        s.tag += u"N"_s;
    } else {
        s.none = true;
        return s;
    }
    if (kind == 5) {
        // For listing 5, N takes records with a blank flag, S those with S, and T both. Any other
        // value, an empty one included, selects nothing.
        const QString crossing = args.crossing.trimmed();
        const QString flag = u"RTRIM(LTRIM(T1.corefacto))"_s;
        if (crossing == u"N"_s)
            add(flag + u" IS NULL"_s);
        else if (crossing == u"S"_s)
            add(flag + u" = ?"_s, {V{.text = u"S"_s}});
        else if (crossing == u"T"_s)
            add(u"("_s + flag + u" IS NULL OR "_s + flag + u" = ?)"_s, {V{.text = u"S"_s}});
        else
            s.none = true;
        s.tag += crossing;
    }
    return s;
}

CoreSelection SheetSelection(int kind, const QString& payment, short bank)
{
    return coreSelection(kind, payment, bank, false);
}

QList<ListingRow> ListingRows(int kind, const ListingArgs& args)
{
    QList<ListingRow> rows;
    if (!memberOf(kind))
        return rows;
    const CoreSelection selection = ListingSelection(kind, args);
    // An unknown kind or an impossible selection gives an empty list without a query being run.
    if (selection.none)
        return rows;
    static const char* const cursors[] = {"R00462", "R00472", "R00482", "R00492", "R00503", "R00513"};
    // Listing 5 for payment T, an empty first date, one provider and crossing S opens cursor
    // R00503 with the tag 5TENS. The inner join drops records whose provider is not in ZEP.PROV,
    // and the order by provnum is what the supplier totals rely on.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QString::fromLatin1(cursors[kind - 1]) + selection.tag, u"RCPREPORTE0%1"_s.arg(kind),
        u"SELECT T1.coreflujo, T1.corebanco, T1.coreiden, T1.corestat, T1.emprempr, T1.emprsuc, T1.coreimtot, "
        "T2.provnom, T1.corefpagobco, T1.corevennafin, T1.corepublicado, T1.corefrxs, T1.corefeve, "
        "T1.coredescontado, T1.corefpago, T1.coreiva, T1.corefolio, T1.coreimpc, T1.coreimpa, T1.corenume, "
        "T1.provnum, T1.corepapel, T1.corefacto "
        "FROM ZEP.CORE1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND T2.provnum = T1.provnum "
        "WHERE T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ?"_s +
            selection.conditions + u" ORDER BY T1.provnum"_s);
    c.SetFetchSize(10);
    c.SetShort(1, args.branchFrom);
    c.SetShort(2, args.branchTo);
    c.SetShort(3, args.unitFrom);
    c.SetShort(4, args.unitTo);
    // Placeholders 1 to 4 are the branch and unit limits, so the selection's own begin at 5.
    selection.Bind(c, 5);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // Columns are read by position in the SELECT above; the two lists have to change together.
        ListingRow r;
        r.flow = c.GetShort(1);
        r.bank = c.GetShort(2);
        r.iden = c.GetText(3);
        r.status = c.GetText(4);
        r.branch = c.GetShort(5);
        r.unit = c.GetShort(6);
        r.net = c.GetCurrency(7);
        r.supplierName = c.GetText(8);
        r.paidByBank = dateAt(c, 9);
        r.nafinDue = dateAt(c, 10);
        r.published = dateAt(c, 11);
        r.issued = dateAt(c, 12);
        r.due = dateAt(c, 13);
        r.discounted = dateAt(c, 14);
        r.paid = dateAt(c, 15);
        r.vat = c.GetCurrency(16);
        r.week = c.GetShort(17);
        r.gross = c.GetCurrency(18);
        r.discount = c.GetCurrency(19);
        r.number = c.GetLong(20);
        r.supplier = c.GetLong(21);
        r.paper = c.GetText(22);
        r.crossing = c.GetText(23);
        rows << r;
    }
    c.SetClosable();
    return rows;
}

QString ListingAmountInWords(const qv::Currency& total)
{
    // The routine gets a field of 100 blanks to write in. The blanks left at the end are cut, and
    // a field left blank comes back empty.
    QString words(100, u' ');
    RMONTO_MOD::Execute(total, words);
    while (words.endsWith(u' '))
        words.chop(1);
    return words.toUpper();
}

bool RunContraReciboListing(int kind, const ListingArgs& args)
{
    const Member* member = memberOf(kind);
    if (!member)
        return false;
    const Member& m = *member;
    // The rows are read completely before the viewer opens, so no cursor of this listing is held
    // open while pages are drawn. An empty result still goes on: the report then shows totals of
    // zero and the function returns true.
    const QList<ListingRow> rows = ListingRows(kind, args);
    const QMap<QPair<short, short>, QString> units = unitNames();

    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(u"SCR"_s, m.document, {.orientation = 1, .maximised = true}))
        return false;
    // The run's date and time are fixed here, so each page heading shows the same ones.
    const Page page{m, args, kind, ListingScopeText(args.payment), qvdtfun_mod::FormatDate(qv::Date::Today(), kShort),
                    QTime::currentTime().toString(u"hh:mm:ss"_s)};
    run.SetHeading([&](ReportRun& r) { return heading(r, page); });

    // Two running totals: the supplier's starts over at each change, the general one never does.
    // With 100.00 and 50.00 for supplier 10 and 30.00 for supplier 12, the third row prints 2 and
    // 150.00 before its heading, the end prints 1 and 30.00, and the general total is 3 and
    // 180.00.
    int generalCount = 0, supplierCount = 0;
    qv::Currency generalTotal, supplierTotal;
    std::int32_t current = 0;
    for (const ListingRow& row : rows) {
        // A unit the catalogue does not hold prints no name.
        const QString unitName = units.value({row.branch, row.unit});
        ++generalCount;
        generalTotal += row.net;
        // The first row is known by the count, not by comparing suppliers: current starts at 0,
        // and a supplier numbered 0 would otherwise be taken for a continued one and get no
        // heading.
        if (generalCount == 1) {
            current = row.supplier;
            run.Band(38, [&](int y) {
                supplierHeading(run, m, y, row.supplier, row.supplierName);
                rowFields(run, m, y + 18, row, unitName, true);
                sides(run, m, y, 37);
            });
        } else if (row.supplier == current) {
            run.Band(16, [&](int y) {
                rowFields(run, m, y, row, unitName, false);
                sides(run, m, y, 15);
            });
        } else {
            // Printed before the reset and before this row is added, so the total covers the
            // previous supplier alone.
            totalBand(run, m, 39, supplierCount, supplierTotal);
            supplierCount = 0;
            supplierTotal = {};
            current = row.supplier;
            run.Band(36, [&](int y) {
                supplierHeading(run, m, y, row.supplier, row.supplierName);
                rowFields(run, m, y + 17, row, unitName, false);
                sides(run, m, y, 35);
            });
        }
        // Counted after the branches, so the row that opens a new supplier falls into the new
        // total.
        ++supplierCount;
        supplierTotal += row.net;
    }
    // No later row closes the last supplier, so its total is printed here.
    totalBand(run, m, 36, supplierCount, supplierTotal);
    const QString words = ListingAmountInWords(generalTotal);
    run.Band(76, [&](int y) {
        // Closes the frame: the outer lines end at y + 75 and the inner ones at y + 70. The single
        // frame has just the inner closing line.
        if (m.doubleFrame) {
            run.Rule(3, y, 3, y + 75);
            run.Rule(973, y, 973, y + 75);
            run.Rule(3, y + 75, 973, y + 75);
            run.Rule(8, y, 8, y + 70);
            run.Rule(968, y, 968, y + 70);
            run.Rule(8, y + 70, 968, y + 70);
        } else {
            run.Rule(2, y + 70, 962, y + 70);
            run.Rule(2, y, 2, y + 70);
            run.Rule(962, y, 962, y + 70);
        }
        const int dx = m.dx;
        font(run, u"Abadi MT Condensed"_s, 8, true);
        run.Text(u"<<==== TOTAL GENERAL ====>>"_s, 214 + dx, y + 14, 379 + dx, y + 27, kLeft);
        font(run, u"Abadi MT Condensed"_s, 9, true);
        run.Text(qv_stdfu_mod::FormatNumber(generalTotal, kAmount), 438 + dx, y + 13, 535 + dx, y + 27, kRight);
        run.Text(qv_stdfu_mod::FormatNumber(generalCount, kCount), 170 + dx, y + 13, 190 + dx, y + 27, kRight);
        font(run, u"Arial Narrow"_s, 9, true);
        run.Text(words, 61 + dx, y + 45, 879 + dx, y + 62, 0);
    });
    // Comes while page is still alive, as the heading callback reads it by reference.
    run.End();
    return true;
}

} // namespace payables::reports
