/*
 * Prints the lines of a branch that are of type 2 or 20, carry no contra-recibo number and are not
 * in status P, one row each, followed by their sum. Execute opens the viewer first and stops there
 * if it cannot, then hands the run a heading callback and reads the query row by row, turning each
 * row into a band while adding up the total. Drawing goes two ways: texts through the run, fonts
 * and rules straight to the single QVRView instance. The font is therefore shared state, and it
 * must be set before the texts it is meant for.
 */
#include "payables/contra_recibo_elaboration/PCPPENAYDEV_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"

#include <QApplication>
#include <QDate>
#include <QTime>

using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace PCPPENAYDEV_MOD {

namespace {

constexpr int kLeft = 256, kRight = 258, kPageTotal = 2;
// The part before the semicolon formats positive amounts and the part after it negative ones, so a
// credit keeps its minus sign.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;

// Text in a font and colour of this report (white background, transparent).
void font(const QString& name, int size, bool bold, int r = 0, int g = 0, int b = 0)
{
    QVRView::Instance().QVAttris(name, size, bold ? 1 : 0, 0, 0, 0, 1, r, g, b, 0, 255, 255, 255);
}

void rule(int x1, int y1, int x2, int y2, int pen)
{
    QVRView::Instance().QvDrawLine(x1, y1, x2, y2, pen, 0, 0, 0);
}

// The server's day, read for every page.
QString serverDay()
{
    // The first ten characters of the server's timestamp are its ISO day. A timestamp that does
    // not parse leaves the date blank in the heading instead of printing a wrong one.
    const QDate day = QDate::fromString(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10), u"yyyy-MM-dd"_s);
    return day.isValid() ? day.toString(u"dd/MM/yyyy"_s) : QString();
}

int heading(ReportRun& r, const QString& time)
{
    rule(0, 47, 767, 47, 2);
    rule(0, 49, 767, 49, 1);
    font(u"Arial"_s, 8, true);
    r.Text(u"SUCURSAL"_s, 2, 32, 59, 45, kLeft);
    r.Text(u"UNIDAD"_s, 109, 32, 147, 45, kLeft);
    r.Text(u"AÑO"_s, 225, 32, 247, 45, kLeft);
    r.Text(u"DOCUMETO"_s, 283, 32, 343, 45, kLeft);
    r.Text(u"IMPORTE"_s, 387, 32, 434, 45, kLeft);
    r.Text(u"PROVEEDOR"_s, 544, 32, 607, 45, kLeft);
    font(u"Arial"_s, 12, true, 128, 0, 0);
    r.Text(u"ADEUDOS Y PENALIZACIONES PENDIENTES DE APLICAR"_s, 159, 5, 608, 23, kLeft);
    font(u"Arial Narrow"_s, 7, false);
    r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 708, 32, 731, 44, kLeft);
    // Later pages do not exist yet while a heading is drawn, so the total goes in as a placeholder
    // text with its own format code, beside the number of the current page.
    r.Text(u"{{Pages}}"_s, 732, 32, 767, 47, kPageTotal);
    font(u"Arial Narrow"_s, 8, false);
    r.Text(u"Fecha:"_s, 663, 0, 691, 14, kLeft);
    r.Text(serverDay(), 718, 0, 763, 14, kRight);
    r.Text(u"Hora:"_s, 663, 16, 684, 30, kLeft);
    r.Text(time, 700, 16, 763, 30, kRight);
    r.Text(u"Página:"_s, 663, 32, 693, 46, kLeft);
    r.Text(u"de"_s, 732, 32, 741, 46, kLeft);
    // The height handed back lies just under the double rule at 47 and 49. Anything added lower in
    // the heading needs a larger value here.
    return 52;
}

} // namespace

void Execute(short& branch, short& unit)
{
    Q_UNUSED(unit);   // every unit of the branch is listed
    // Taken once from this machine's clock, so all pages of a run show the same time. It is
    // declared before the run because the heading callback holds it by reference.
    const QString time = QTime::currentTime().toString(u"hh:mm:ss"_s);
    ReportRun run(15, {.pageRule = qv::report::PageRule::WholePage});
    if (!run.OpenGraphic(u"SCR"_s, u"Penalizaciones y devoluciones por aplicar"_s,
                         {.orientation = 1, .maximised = true}))
        return;
    run.SetHeading([&](ReportRun& r) { return heading(r, time); });

    // The inner joins leave out a line whose supplier, branch or unit has no master row. The
    // getters below go by position in this select list, which is not the printing order, so a new
    // column belongs at the end.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P01952"_s, u"PCPPENAYDEV"_s,
        u"SELECT T1.provcls, T1.status1, T1.crecib, T1.tiporne, T1.emprempr, T1.ivarne, T1.imprne, T1.provnum, "
        "T3.provnom, T1.notent, T4.emprnoms, T1.aniio, T2.emprnome, T1.emprsuc, T1.empralma, T1.linea "
        "FROM ZEP.CARGA1 T1 INNER JOIN ZEP.EMPRE T2 ON T2.emprempr = T1.emprempr "
        "INNER JOIN ZEP.PROV T3 ON T3.provcls = T1.provcls AND T3.provnum = T1.provnum "
        "INNER JOIN ZEP.EMPRE1 T4 ON T4.emprempr = T1.emprempr AND T4.emprsuc = T1.emprsuc "
        "WHERE T1.emprempr = ? AND (T1.tiporne = 2 OR T1.tiporne = 20) AND T1.crecib = 0 AND T1.status1 <> 'P' "
        "ORDER BY T1.emprempr, T1.emprsuc"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch);
    qv::Currency total;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // The query lets through types 2 and 20 alone, so whatever is not 2 here is a 20.
        const QString label = c.GetShort(4) == 2 ? u"DEVOLUCIÓN"_s : u"PENALIZACIÓN"_s;
        // Column 7 is the amount and column 6 its VAT: 1,000.00 with 160.00 prints as 1,160.00,
        // and the total adds up the same sums.
        const qv::Currency amount = c.GetCurrency(7) + c.GetCurrency(6);
        total += amount;
        const QString branchName = c.GetText(13).toUpper(), unitName = c.GetText(11).toUpper();
        const int year = c.GetShort(12);
        const std::int32_t notent = c.GetLong(10), provnum = c.GetLong(8);
        const QString provider = c.GetText(9);
        run.Band(15, [&](int y) {
            font(u"Arial"_s, 8, false);
            run.Text(branchName, 2, y, 101, y + 13, kLeft);
            run.Text(unitName, 109, y, 208, y + 13, kLeft);
            run.Text(qv_stdfu_mod::FormatNumber(year, u"###0;-##0"_s), 225, y, 248, y + 13, kRight);
            // the document's number after its kind's label ("PENALIZACIÓN" whole)
            run.Text(qv_stdfu_mod::FormatNumber(int(notent), u"#####0;-####0"_s), 339, y, 374, y + 13, kRight);
            run.Text(qv_stdfu_mod::FormatNumber(amount, kAmount), 369, y, 452, y + 13, kRight);
            run.Text(qv_stdfu_mod::FormatNumber(int(provnum), u"###0;-##0"_s), 457, y, 492, y + 13, kRight);
            run.Text(provider, 495, y, 744, y + 13, kLeft);
            font(u"Arial"_s, 8, true, 128, 0, 0);
            run.Text(label, 256, y, 339, y + 13, kLeft);
        });
    }
    // A query without rows still gives a complete report: the two closing bands below print with a
    // total to which nothing was added.
    c.SetClosable();
    // Every line is of the one branch asked for: the subtotal is the total.
    run.Band(28, [&](int y) {
        rule(236, y + 7, 767, y + 7, 1);
        rule(236, y + 6, 767, y + 6, 1);
        font(u"Arial"_s, 8, true);
        run.Text(qv_stdfu_mod::FormatNumber(total, kAmount), 369, y + 10, 452, y + 23, kRight);
        run.Text(u"SUBTOTAL:"_s, 240, y + 10, 299, y + 23, kLeft);
    });
    run.Band(29, [&](int y) {
        rule(0, y + 10, 767, y + 10, 2);
        rule(0, y + 7, 767, y + 7, 1);
        font(u"Arial"_s, 8, true);
        run.Text(u"IMPORTE TOTAL:"_s, 240, y + 15, 329, y + 28, kLeft);
        font(u"Arial"_s, 9, true);
        run.Text(qv_stdfu_mod::FormatNumber(total, u"$ ###,###,##0.00;- ###,###,##0.00"_s), 341, y + 14, 452, y + 28,
                 kRight);
    });
    run.End();
}

} // namespace PCPPENAYDEV_MOD
