/*
 * Reads the cancellation log through one cursor and draws a band of the graphic viewer for each
 * row fetched. Execute notes the time, opens the document, registers the heading callback and only
 * then runs the query, so the heading is in place before the first band is drawn. The loop that
 * draws the rows also counts them, and the closing band prints that count. The code changes no
 * data, and a document that does not open ends the run before the query is declared.
 */
#include "payables/statements/PCPDLTCRS_MOD.h"

#include "payables/statements/StatementDrawing.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

using namespace payables::statements;
using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace PCPDLTCRS_MOD {

namespace {

const QString kDate = u"dd/mm/yyyy"_s;
const QString kNumber = u"#####0;-####0"_s;

// An empty date gives a blank text here and never reaches FormatDate.
QString dateText(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, kDate); }

// Answers 129, a height just below the lowest rule at y 125. Captions and rules have fixed
// positions, so a taller heading needs a larger answer too. A Font call holds for the Text calls
// after it, so moving a Text across one changes its look.
int heading(ReportRun& r, const StatementArgs& a, const QString& time)
{
    Line(4, 80, 765, 80, 3);
    Line(4, 122, 765, 122, 3);
    Line(4, 125, 765, 125, 1);
    r.Font(u"Garamond"_s, 12, true);
    // The four numbers are left, top, right and bottom edges, not a width and height: this box
    // runs from x 295 to 467 and from y 0 to 17.
    r.Text(u"VELMORA, S.A. DE C.V."_s, 295, 0, 467, 17, kLeft);
    r.Font(u"Garamond"_s, 9, true);
    r.Text(a.branchName, 8, 7, 307, 19, kLeft);
    r.Font(u"Times New Roman"_s, 9, true);
    r.Text(u"MODULO DE CUENTAS POR PAGAR"_s, 283, 23, 485, 37, kLeft);
    r.Font(u"Garamond"_s, 8, true);
    r.Text(a.unitName, 8, 33, 257, 44, kLeft);
    r.Font(u"Times New Roman"_s, 9);
    r.Text(a.title, 260, 41, 509, 55, kCentre);
    r.Font(u"Times New Roman"_s, 8, true);
    r.Text(dateText(a.start), 306, 59, 359, 71, kCentre);
    r.Text(u"AL"_s, 377, 59, 391, 71, kLeft);
    r.Text(dateText(a.end), 411, 59, 464, 71, kCentre);
    r.Font(u"Arial Narrow"_s, 8);
    r.Text(u"Reporte:"_s, 8, 59, 42, 73, kLeft);
    r.Text(qv_stdfu_mod::FormatNumber(int(a.report), u"##0;-#0"_s), 54, 59, 68, 73, kRight);
    r.Text(u"Fecha:"_s, 660, 8, 688, 22, kLeft);
    r.Text(dateText(a.reportDate), 710, 8, 755, 22, kRight);
    r.Text(u"Hora:"_s, 660, 25, 681, 39, kLeft);
    r.Text(time, 692, 25, 755, 39, kRight);
    r.Text(u"Página:"_s, 660, 43, 690, 57, kLeft);
    r.Text(u"de"_s, 729, 43, 738, 57, kLeft);
    r.Font(u"Arial Narrow"_s, 7);
    r.Text(qv_stdfu_mod::FormatNumber(r.pages(), kNumber), 698, 43, 721, 55, kCentre);
    r.Text(u"{{Pages}}"_s, 728, 43, 763, 58, kRight);

    r.Font(u"Arial Narrow"_s, 8, true);
    r.Text(u"CLAVE SUCURSAL"_s, 14, 85, 101, 99, kLeft);
    r.Text(u"CLAVE UNIDAD"_s, 38, 102, 110, 116, kLeft);
    r.Text(u"PROVEEDOR"_s, 125, 94, 183, 108, kLeft);
    r.Text(u"CONTRA"_s, 197, 85, 236, 99, kLeft);
    r.Text(u"RECIBO"_s, 198, 102, 234, 116, kLeft);
    r.Text(u"TIPO DE"_s, 250, 85, 286, 99, kLeft);
    r.Text(u"PAGO"_s, 257, 102, 283, 116, kLeft);
    r.Text(u"FECHA"_s, 319, 85, 351, 99, kLeft);
    r.Text(u"VENCIMIENTO"_s, 300, 102, 364, 116, kLeft);
    r.Text(u"IMPORTE"_s, 397, 94, 438, 108, kLeft);
    r.Text(u"FECHA"_s, 487, 85, 519, 99, kLeft);
    r.Text(u"CANCELACIÓN"_s, 466, 102, 536, 116, kLeft);
    r.Text(u"HORA"_s, 571, 84, 598, 98, kLeft);
    r.Text(u"CANCELACIÓN"_s, 547, 102, 617, 116, kLeft);
    r.Text(u"CUENTA DE USUARIO"_s, 640, 97, 741, 111, kLeft);
    return 129;
}

} // namespace

bool Execute(const StatementArgs& a)
{
    // Taken once, before any page is drawn, so that the hour is the same on all pages of the
    // report.
    const QString time = StartTime();
    ReportRun run(14, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(u"SCR"_s, u"Cancelación de contra recibos"_s,
                         {.orientation = 1, .size = 1, .maximised = true}))
        return false;
    run.SetHeading([&](ReportRun& r) { return heading(r, a, time); });

    // Columns are read by their position in this SELECT, which names the unit (1) before the
    // branch (2), while the WHERE binds the branch first. A column added in the middle shifts the
    // numbers used in the band below.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P00242"_s, u"PCPDLTCRS"_s,
        u"SELECT UopCve, SucCve, fechaevento, UsuCta, horasuceso, coreimtotcr, coreidencr, corefevecr, "
        "corenumecr, provnumcr FROM ZEP.SUCESOSCRS WHERE SucCve >= ? AND SucCve <= ? AND UopCve >= ? "
        "AND UopCve <= ? AND fechaevento >= ? AND fechaevento < ? "
        "ORDER BY SucCve, UopCve, fechaevento, provnumcr, corenumecr"_s);
    c.SetFetchSize(10);
    c.SetShort(1, a.branchFrom);
    c.SetShort(2, a.branchTo);
    c.SetShort(3, a.unitFrom);
    c.SetShort(4, a.unitTo);
    // The whole end day, whatever time of day an entry carries.
    c.SetDate(5, a.start.datePart());
    // The upper bound is exclusive: with an end date of 31/03/2024 it becomes 01/04/2024, so an
    // entry of 31/03 at 23:59 is listed and one of 01/04 at 00:00 is not.
    c.SetDate(6, a.end.datePart().addDays(1));
    long long count = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        ++count;
        // The callback reads the cursor's current row directly, so it has to run before the next
        // FetchNext.
        run.Band(16, [&](int y) {
            using qv_stdfu_mod::FormatNumber;
            run.Font(u"Courier New"_s, 8);
            run.Text(FormatNumber(int(c.GetShort(2)), u"#0;-0"_s), 20, y, 33, y + 13, kRight);
            run.Text(FormatNumber(int(c.GetShort(1)), u"#0;-0"_s), 62, y, 75, y + 13, kRight);
            run.Text(FormatNumber(int(c.GetLong(10)), kNumber), 135, y, 176, y + 13, kRight);
            run.Text(FormatNumber(int(c.GetLong(9)), kNumber), 196, y, 237, y + 13, kRight);
            run.Text(c.GetText(7), 268, y, 274, y + 13, kLeft);
            run.Text(dateText(c.GetDateValue(8)), 298, y, 367, y + 13, kLeft);
            run.Text(FormatNumber(c.GetCurrency(6), u"########0.00;-#######0.00"_s), 374, y, 457, y + 13, kRight);
            run.Text(dateText(c.GetDateValue(3)), 466, y, 535, y + 13, kLeft);
            run.Text(c.GetText(5), 555, y, 610, y + 13, kLeft);
            run.Text(c.GetText(4).toUpper(), 618, y, 757, y + 13, kLeft);
        });
    }
    c.SetClosable();
    // Drawn after the loop whether or not rows were found; with an empty range the two rules and a
    // total of 0 are still printed.
    run.Band(35, [&](int y) {
        Line(4, y + 11, 765, y + 11, 3);
        Line(4, y + 14, 765, y + 14, 1);
        run.Font(u"Arial Narrow"_s, 8, true);
        run.Text(u"TOTAL DE CONTRA RECIBOS CANCELADOS =====>>>"_s, 38, y + 19, 285, y + 33, kLeft);
        run.Text(qv_stdfu_mod::FormatNumber(count, u"###,###,###,##0;-##,###,###,##0"_s), 325, y + 19, 399,
                 y + 33, kRight);
    });
    run.End();
    return true;
}

} // namespace PCPDLTCRS_MOD
