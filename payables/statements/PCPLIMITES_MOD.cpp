/*
 * Draws a two-section report and, for branches above 1, cancels the contra-recibos of its first
 * section as it goes. Execute reads each section's rows into a list with read(), then passes them
 * one by one to Report, which keeps the group and section counts and knows which heading is due.
 * In the first section a contra-recibo is drawn before it is handed to PCPCANCELACION_MOD, because
 * its lines are changed by the cancellation. sectionFooter() closes a section and resets the
 * shared state, so it must run between the two loops.
 */
#include "payables/statements/PCPLIMITES_MOD.h"

#include "payables/statements/PCPCANCELACION_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <QTime>

using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace PCPLIMITES_MOD {

namespace {

constexpr int kLeft = 256, kCentre = 257, kRight = 258;
const QString kObject = u"PCPLIMITES"_s;
// The part after the semicolon, which carries the minus sign, is the picture for negative values.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kCount = u"###,##0;-##,##0"_s;

// The colour defaults to 0, 0, 0, which is black. It belongs to the font setting, so a coloured
// text needs its own font() call and the next text in black needs another.
void font(const QString& name, int size, bool bold, int r = 0, int g = 0, int b = 0)
{
    QVRView::Instance().QVAttris(name, size, bold ? 1 : 0, 0, 0, 0, 1, r, g, b, 0, 255, 255, 255);
}

void rule(int x1, int y1, int x2, int y2, int pen)
{
    QVRView::Instance().QvDrawLine(x1, y1, x2, y2, pen, 0, 0, 0);
}

QString number(long long v, const QString& picture) { return qv_stdfu_mod::FormatNumber(v, picture); }
QString day(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s); }

// One row of ZEP.CORE1. Provider, number and due date, with branch and unit, are what Execute
// passes on to have it cancelled; the year and period are just printed.
struct ContraRecibo {
    short branch = 0, unit = 0, anio = 0, provcls = 0, periodo = 0;
    std::int32_t provnum = 0, number = 0;
    qv::Date made, due;
    qv::Currency total;
    QString status;
};

// The contra-recibos of the scope not paid and not authorised for
// publication, elaborated within [from, to] (from empty: up to `to`).
QList<ContraRecibo> read(const QString& cursor, bool old, short branchLow, short branchHigh, short unitLow,
                         short unitHigh, const qv::Date& limit, const qv::Date& to)
{
    // The two conditions meet at the limit without overlapping. If today is 14/03/2024 the limit
    // is 10/03: a contra-recibo dated 10/03 is old, one dated 11/03 belongs to the second section.
    // The old form has one placeholder less, which is why parameter 6 is bound conditionally
    // below.
    const QString days = old ? u"corefrxs <= ?"_s : u"corefrxs > ? AND corefrxs <= ?"_s;
    // The statement text depends on `old`, and the callers give each form its own cursor name.
    // Branch and unit must stay first in the ORDER BY, since Report::group() detects a new group
    // by comparing neighbouring rows.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, kObject,
        u"SELECT emprempr, emprsuc, anio, provcls, provnum, periodo, corenume, corefrxs, corefeve, coreimtot, "
        "corestat FROM ZEP.CORE1 WHERE emprempr >= ? AND emprempr <= ? AND emprsuc >= ? AND emprsuc <= ? AND "_s
            + days
            + u" AND corestat <> 'P' AND coreselec = 0 "
              "ORDER BY emprempr, emprsuc, anio, provcls, provnum, periodo, corenume"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branchLow).SetShort(2, branchHigh).SetShort(3, unitLow).SetShort(4, unitHigh).SetDate(5, limit);
    if (!old)
        c.SetDate(6, to);
    // The rows are gathered in full before the caller handles the first one. Cancelling deletes
    // rows of this same table, and so it does not happen while this cursor is still fetching from
    // it.
    QList<ContraRecibo> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        ContraRecibo r;
        r.branch = c.GetShort(1);
        r.unit = c.GetShort(2);
        r.anio = c.GetShort(3);
        r.provcls = c.GetShort(4);
        r.provnum = c.GetLong(5);
        r.periodo = c.GetShort(6);
        r.number = c.GetLong(7);
        // The time of day is dropped here, so the elimination day counted from `made` and the due
        // date used to find the contra-recibo are plain dates.
        r.made = c.GetDateValue(8).datePart();
        r.due = c.GetDateValue(9).datePart();
        r.total = c.GetCurrency(10);
        r.status = c.GetText(11);
        out << r;
    }
    c.SetClosable();
    return out;
}

// A code not listed here leaves the type column blank; the line itself is still printed and its
// amount shown.
QString typeLabel(short tiporne)
{
    switch (tiporne) {
    case 1: return u"RNE"_s;
    case 2: return u"DEV"_s;
    case 3: return u"NCR"_s;
    case 4: return u"NCA"_s;
    case 5: return u"MSB"_s;
    case 15: return u"BON"_s;
    case 19: return u"B1%"_s;
    default: return QString();
    }
}

// Holds the document and the running state of both sections. The calls follow a fixed order:
// open(), then group() before the drawing of each contra-recibo, sectionFooter() after the last
// one of a section, secondSection() between the two, and end() last.
class Report {
public:
    Report(const qv::Date& day, const QString& time) : day_(day), time_(time) {}

    bool open()
    {
        if (!run_.OpenGraphic(u"SCR"_s, u"Límites a la existencia de CRS elaborados sin publicarse"_s,
                              {.orientation = 1, .maximised = true}))
            return false;
        // The callback keeps a pointer to this Report, so the object must stay where it is while
        // pages are being drawn. It reads second_ at the moment of the call, which is how the same
        // callback serves both sections.
        run_.SetHeading([this](ReportRun& r) { return heading(r); });
        return true;
    }

    // The group break when the branch or unit changes.
    void group(const ContraRecibo& r)
    {
        // The footer of the finished group is drawn before the new row is counted. For rows of
        // branch/unit 3/1, 3/1 and 3/2, the third one prints a footer with 2 and the count
        // restarts at 1, while the section count goes on to 3. Zero in the last values means that
        // no group has started yet.
        if ((lastBranch_ != 0 && lastBranch_ != r.branch) || (lastUnit_ != 0 && lastUnit_ != r.unit)) {
            groupFooter();
            groupCount_ = 0;
        }
        ++groupCount_;
        ++sectionCount_;
        lastBranch_ = r.branch;
        lastUnit_ = r.unit;
    }

    void lines(const ContraRecibo& r)
    {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00364"_s, kObject,
            u"SELECT aniio, provnum, presef, fchint, tiporne, rubro, linea, factur, notent, crecib, imprne, impisr, "
            "impieps, ivarne, impcen, status1 FROM ZEP.CARGA1 WHERE emprempr = ? AND emprsuc = ? AND provnum = ? "
            "AND crecib = ? ORDER BY emprempr, emprsuc, aniio, provcls, provnum, empralma, tiporne, notent, linea"_s);
        c.SetFetchSize(10);
        c.SetShort(1, r.branch).SetShort(2, r.unit).SetLong(3, r.provnum).SetLong(4, r.number);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const short year = c.GetShort(1), tiporne = c.GetShort(5), rubro = c.GetShort(6), linea = c.GetShort(7);
            const std::int32_t provnum = c.GetLong(2), notent = c.GetLong(9), crecib = c.GetLong(10);
            const qv::Date entered = c.GetDateValue(3), due = c.GetDateValue(4);
            const QString invoice = c.GetText(8).toUpper(), status = c.GetText(16);
            // The five amount columns are added with the sign they are stored with: 1,000.00 in
            // column 11 and 160.00 in column 14, the others zero, print 1,160.00. This is computed
            // per line, while the total in oldLine() comes from the contra-recibo's own row.
            const qv::Currency amount =
                c.GetCurrency(11) + c.GetCurrency(12) + c.GetCurrency(13) + c.GetCurrency(14) + c.GetCurrency(15);
            run_.Band(17, [&](int y) {
                font(u"Courier New"_s, 8, false);
                run_.Text(number(r.branch, u"##;-#"_s), 25, y, 38, y + 13, kRight);
                run_.Text(number(r.unit, u"#"_s), 51, y, 64, y + 13, kRight);
                run_.Text(number(year, u"###0;-##0"_s), 74, y, 101, y + 13, kRight);
                run_.Text(number(provnum, u"###0;-##0"_s), 114, y, 155, y + 13, kRight);
                run_.Text(day(entered), 171, y, 240, y + 13, kCentre);
                run_.Text(day(due), 251, y, 320, y + 13, kCentre);
                run_.Text(typeLabel(tiporne), 327, y, 347, y + 13, kLeft);
                run_.Text(number(rubro, u"##0;-#0"_s), 361, y, 381, y + 13, kRight);
                run_.Text(number(linea, u"#0;-0"_s), 403, y, 416, y + 13, kRight);
                run_.Text(invoice, 428, y, 532, y + 13, kLeft);
                run_.Text(number(notent, u"#####0;-####0"_s), 542, y, 583, y + 13, kRight);
                run_.Text(number(crecib, u"#####0;-####0"_s), 591, y, 632, y + 13, kRight);
                run_.Text(qv_stdfu_mod::FormatNumber(amount, kAmount), 638, y, 730, y + 13, kRight);
                run_.Text(status, 750, y, 756, y + 13, kLeft);
            });
        }
        c.SetClosable();
    }

    // The summary row under the lines of lines(), in dark red. It keeps their column positions, so
    // the dates and the number stand under those of the lines, and it sits 2 units lower in a
    // taller band to set it apart.
    void oldLine(const ContraRecibo& r)
    {
        run_.Band(20, [&](int y) {
            font(u"Courier New"_s, 8, false, 128, 0, 0);
            const int t = y + 2;
            run_.Text(number(r.branch, u"##;-#"_s), 25, t, 38, t + 13, kRight);
            run_.Text(number(r.unit, u"#"_s), 51, t, 64, t + 13, kRight);
            run_.Text(number(r.anio, u"###0;-##0"_s), 74, t, 101, t + 13, kRight);
            run_.Text(number(r.provnum, u"###0;-##0"_s), 114, t, 155, t + 13, kRight);
            run_.Text(day(r.made), 171, t, 240, t + 13, kCentre);
            run_.Text(day(r.due), 251, t, 320, t + 13, kCentre);
            run_.Text(number(r.number, u"#####0;-####0"_s), 591, t, 632, t + 13, kRight);
            run_.Text(qv_stdfu_mod::FormatNumber(r.total, kAmount), 636, t, 733, t + 13, kRight);
            run_.Text(r.status.toUpper(), 742, t, 755, t + 13, kLeft);
        });
    }

    void nearLine(const ContraRecibo& r)
    {
        run_.Band(17, [&](int y) {
            font(u"Courier New"_s, 8, false);
            run_.Text(number(r.branch, u"##;-#"_s), 25, y, 38, y + 13, kRight);
            run_.Text(number(r.unit, u"#"_s), 51, y, 64, y + 13, kRight);
            run_.Text(number(r.anio, u"###0;-##0"_s), 79, y, 106, y + 13, kRight);
            run_.Text(number(r.provnum, u"###0;-##0"_s), 127, y, 168, y + 13, kRight);
            run_.Text(number(r.periodo, u"##;-#"_s), 206, y, 219, y + 13, kRight);
            run_.Text(day(r.made), 241, y, 310, y + 13, kCentre);
            run_.Text(day(r.due), 320, y, 389, y + 13, kCentre);
            run_.Text(number(r.number, u"#####0;-####0"_s), 402, y, 443, y + 13, kRight);
            run_.Text(qv_stdfu_mod::FormatNumber(r.total, kAmount), 451, y, 548, y + 13, kRight);
            font(u"Courier New"_s, 8, false, 128, 0, 0);
            // Four days after elaboration is the first day on which the row meets the limit of
            // Execute: made on 11/03, it shows 15/03, when today less 4 days is again 11/03.
            run_.Text(day(r.made.addDays(4)), 650, y, 719, y + 13, kCentre);
        });
    }

    // The last group's count and the section's total; then the second
    // section's headings, on a page of its own.
    void sectionFooter()
    {
        // With no rows in the section there is no open group, so the group footer is skipped and
        // just the section total of 0 is printed.
        if (groupCount_ != 0)
            groupFooter();
        const int count = sectionCount_;
        run_.Band(35, [&](int y) {
            rule(19, y + 10, 756, y + 10, 3);
            rule(19, y + 13, 756, y + 13, 1);
            font(u"Arial"_s, 7, true);
            run_.Text(u"Cantidad total de contra recibos = = = > > >"_s, 25, y + 20, 219, y + 30, kLeft);
            font(u"Courier New"_s, 8, true);
            run_.Text(number(count, kCount), 234, y + 19, 282, y + 32, kRight);
        });
        // Without this reset the first row of the next section would be compared with the last
        // group of this one and could print a footer that belongs to neither. second_ changes
        // after the total is drawn, so that band still belongs to the heading of its own section.
        groupCount_ = sectionCount_ = 0;
        lastBranch_ = lastUnit_ = 0;
        second_ = true;
    }

    // Setting the position past the last line of the page makes the next band start a new one. It
    // relies on sectionFooter() having set second_ already, as that page must carry the second
    // heading.
    void secondSection() { run_.setLine(run_.pageLines() + 1); }

    // The text stands 331 units down in a band of 369, which leaves a large blank space above it.
    void closing(int removed)
    {
        run_.Band(369, [&](int y) {
            font(u"Arial"_s, 20, true, 64, 0, 0);
            run_.Text(number(removed, kCount), 93, y + 331, 197, y + 362, kRight);
            run_.Text(u"CONTRA RECIBO(S) ELIMINADO(S)"_s, 247, y + 331, 710, y + 362, kLeft);
        });
    }

    void end() { run_.End(); }

private:
    // Prints the count without clearing it; group() and sectionFooter() reset it themselves after
    // the call.
    void groupFooter()
    {
        const int count = groupCount_;
        run_.Band(25, [&](int y) {
            rule(19, y + 1, 756, y + 1, 1);
            font(u"Arial"_s, 7, true);
            run_.Text(u"Contra recibos = = = > > >"_s, 25, y + 6, 140, y + 16, kLeft);
            font(u"Courier New"_s, 8, true);
            run_.Text(number(count, kCount), 152, y + 5, 200, y + 18, kRight);
        });
    }

    int heading(ReportRun& r)
    {
        const int s = second_ ? 1 : 0;
        r.Logo(u"OrganisationLogoFile"_s, 20 + s, 0, 209 + s, 64);
        font(u"Garamond"_s, 12, true);
        r.Text(u"VELMORA, S.A. DE C.V."_s, 311, 0, 483, 17, kLeft);
        font(u"Garamond"_s, 9, true);
        r.Text(u"MÓDULO DE CUENTAS POR PAGAR"_s, 293, 23, 502, 35, kLeft);
        if (second_)
            font(u"Arial"_s, 8, true, 0, 0, 128);
        else
            font(u"Arial"_s, 8, true, 128, 0, 0);
        r.Text(second_ ? u"CONTRA RECIBOS ELABORADOS SIN AUTORIZACIÓN PARA PUBLICARSE"_s
                       : u"CONTRA RECIBOS ELIMINADOS"_s,
               167, 47, 628, 62, kCentre);
        r.Text(second_ ? u"PRÓXIMOS A SU ELIMINACIÓN"_s : u"QUE REBASAN EL LIMITE DE SU EXISTENCIA"_s, 167, 64, 628,
               79, kCentre);
        const int d = 2 * s;
        font(u"Arial Narrow"_s, 8, false);
        r.Text(u"Fecha:"_s, 644 + d, 5, 672 + d, 19, kLeft);
        r.Text(day(day_), 699 + d, 5, 744 + d, 19, kRight);
        r.Text(u"Hora:"_s, 644 + d, 22, 665 + d, 36, kLeft);
        r.Text(time_, 681 + d, 22, 744 + d, 36, kRight);
        r.Text(u"Página:"_s, 644 + d, 39, 674 + d, 54, kLeft);
        r.Text(u"de"_s, 714 + s, 39, 723 + s, 54, kLeft);
        font(u"Arial Narrow"_s, 7, false);
        r.Text(number(r.pages(), u"#####0;-####0"_s), 690 + s, 39, 713 + s, 54, kCentre);
        r.Text(u"{{Pages}}"_s, 714 + s, 39, 749 + s, 54, kRight);
        // The rest of the heading hangs on these heights. In the first section the rules are at
        // 119 and 122, the captions at 88 and 101, and the answer is 128; in the second it is all
        // 5 units higher, with rules at 114 and 117, captions at 83 and 96, and an answer of 123.
        // Change them together.
        const int rules = second_ ? 114 : 119;
        rule(19, rules, 756, rules, 3);
        rule(19, rules + 3, 756, rules + 3, 1);
        font(u"Arial"_s, 7, true);
        const int up = second_ ? 83 : 88, low = up + 13;
        const auto head = [&](const QString& text, int x, int y) { r.Text(text, x, y, x + 80, y + 10, kLeft); };
        head(u"SUCURSAL"_s, 25, up);
        head(u"UNIDAD"_s, 43, low);
        head(u"AÑO"_s, 84, low);
        if (second_) {
            head(u"CONTRA"_s, 402, up);
            head(u"PROVEEDOR"_s, 118, low);
            head(u"PERIODO"_s, 191, low);
            head(u"ELABORACIÓN"_s, 239, low);
            head(u"VENCIMIENTO"_s, 321, low);
            head(u"RECIBO"_s, 404, low);
            head(u"IMPORTE"_s, 496, low);
            head(u"ELIMINAR"_s, 663, low);
            return 123;
        }
        head(u"CONTRA"_s, 593, up);
        head(u"PROVEEDOR"_s, 108, low);
        head(u"ELABORACIÓN"_s, 172, low);
        head(u"VENCIMIENTO"_s, 254, low);
        head(u"TIPO"_s, 327, low);
        head(u"RUBRO"_s, 354, low);
        head(u"LÍNEA"_s, 396, low);
        head(u"FACTURA"_s, 447, low);
        head(u"RNE"_s, 553, low);
        head(u"RECIBO"_s, 593, low);
        head(u"IMPORTE"_s, 664, low);
        return 128;
    }

    ReportRun run_{14, {.pageRule = qv::report::PageRule::WholePage}};
    qv::Date day_;
    QString time_;
    short lastBranch_ = 0, lastUnit_ = 0;
    int groupCount_ = 0, sectionCount_ = 0;
    bool second_ = false;
};

} // namespace

int Execute(short branch, short unit, const QString& account)
{
    const qv::Date now = qv::Date::Today();
    const qv::Date limit = now.addDays(-4);
    Report report(now, QTime::currentTime().toString(u"hh:mm:ss"_s));
    // Without a document nothing is cancelled, so no contra-recibo is removed without a report
    // that lists it.
    if (!report.open())
        return 0;
    const bool headOffice = branch == 1;
    // Branch 1 with unit 2 reads branches 1 to 52 and units 2 to 9; branch 7 with unit 2 reads
    // just 7/2.
    const short branchLow = headOffice ? 1 : branch, branchHigh = headOffice ? 52 : branch;
    const short unitLow = unit, unitHigh = headOffice ? 9 : unit;

    int handed = 0, removed = 0;
    for (const ContraRecibo& r : read(u"P00362"_s, true, branchLow, branchHigh, unitLow, unitHigh, limit, now)) {
        report.group(r);
        // The lines have to be read before the cancellation below, which frees or deletes them;
        // afterwards this query could no longer be relied on to find them.
        report.lines(r);
        report.oldLine(r);
        if (branch > 1) {
            // Counts the attempts, apart from the successes. If 5 are handed over and 2 are
            // refused, the closing block shows 3; if all are refused it still appears, with 0.
            ++handed;
            // Only those actually removed count; a refused one stays.
            if (PCPCANCELACION_MOD::Execute(r.branch, r.unit, r.provnum, r.number, r.due, account, 2)
                == PCPCANCELACION_MOD::Outcome::Cancelled)
                ++removed;
        }
    }
    report.sectionFooter();
    report.secondSection();
    for (const ContraRecibo& r : read(u"P00363"_s, false, branchLow, branchHigh, unitLow, unitHigh, limit, now)) {
        report.group(r);
        report.nearLine(r);
    }
    report.sectionFooter();
    if (handed > 0)
        report.closing(removed);
    report.end();
    return removed;
}

} // namespace PCPLIMITES_MOD
