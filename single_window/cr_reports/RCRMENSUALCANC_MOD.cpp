/*
 * Prints the contra-recibos cancelled in a date range as a graphic report closed by a sum. Execute
 * opens the run, gives it the heading as a callback, then walks the CancelledHistory cursor once,
 * adding each amount to the total and handing the run one band per row. Heading and detail lines
 * share their x positions by hand, so a column that moves must move in both.
 */
#include "single_window/cr_reports/RCRMENSUALCANC_MOD.h"

#include "single_window/cr_reports/CancelledHistory.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/Clock.h"

#include <QApplication>
#include <QDate>
#include <QTime>

using namespace Qt::StringLiterals;
using qv::report::ReportRun;

namespace RCRMENSUALCANC_MOD {

namespace {

constexpr int kLeft = 0, kRight = 2, kCentre = 1;
const QString kTitle = u"Reporte Mensual de Cancelados"_s;
// Room for nine whole digits, or eight after a minus sign; the sum's picture below takes three
// more in either case.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kTotal = u"###,###,###,##0.00;-##,###,###,##0.00"_s;

QString day(const qv::Date& d) { return qv::FormatDateTime(d, u"dd/mm/yyyy"_s); }

// Draws the top of a page and answers 96, six units under the closing rule at 90, as the height
// where the body goes on.
int heading(ReportRun& r, const qv::Date& from, const qv::Date& to, const QString& today, const QString& time)
{
    r.Font(u"Arial"_s, 8);
    r.Text(u"Fecha:"_s, 600, 10, 640, 24, kLeft);
    r.Text(today, 645, 10, 740, 24, kRight);
    r.Text(u"Hora :"_s, 600, 26, 640, 40, kLeft);
    r.Text(time, 645, 26, 740, 40, kRight);
    r.Text(u"Página:"_s, 600, 42, 640, 56, kLeft);
    // The page number is read while the heading is drawn; the date and time were fixed by Execute
    // and stay equal throughout the report.
    r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 645, 42, 740, 56, kRight);
    r.Font(u"Arial"_s, 10, true);
    r.Text(u"MODULO DE VENTANILLA UNICA"_s, 200, 20, 560, 36, kCentre);
    r.Font(u"Arial"_s, 9, true);
    r.Text(u"Relacion de Contra Recibos Cancelados del :"_s, 150, 44, 430, 58, kRight);
    r.Text(day(from), 435, 44, 500, 58, kLeft);
    r.Text(u"al :"_s, 505, 44, 530, 58, kLeft);
    r.Text(day(to), 535, 44, 600, 58, kLeft);
    r.Rule(6, 66, 740, 66);
    r.Font(u"Arial"_s, 8, true);
    r.Text(u"Suc."_s, 6, 72, 30, 86, kRight);
    // The unit's heading takes 22.6 units; the R.F.C.'s column holds a
    // company's twelve characters (79.4 units), up to the supplier's number.
    r.Text(u"U.O."_s, 33, 72, 56, 86, kRight);
    r.Text(u"R.F.C."_s, 62, 72, 142, 86, kLeft);
    r.Text(u"Prov."_s, 142, 72, 186, 86, kRight);
    r.Text(u"Nombre"_s, 192, 72, 420, 86, kLeft);
    r.Text(u"C.R."_s, 422, 72, 466, 86, kRight);
    r.Text(u"Fecha"_s, 472, 72, 540, 86, kCentre);
    r.Text(u"Fecha Canc."_s, 544, 72, 612, 86, kCentre);
    r.Text(u"Importe"_s, 616, 72, 740, 86, kRight);
    r.Rule(6, 90, 740, 90);
    return 96;
}

} // namespace

void Execute(const qv::Date& from, const qv::Date& to)
{
    // Every run starts from nothing: its own time, date and total.
    const QString time = QTime::currentTime().toString(u"hh:mm:ss"_s);
    // This is Qt's own format, where MM is the month and mm would be minutes; day() goes through
    // FormatDateTime, whose picture writes the month as mm.
    const QString today = qv::clock::Today().toString(u"dd/MM/yy"_s);
    qv::Currency total;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Puts the pointer back on every way out, the early return of a report that did not open
    // included.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;

    ReportRun run(14);
    if (!run.OpenGraphic(u"SCR"_s, kTitle, {.orientation = 1}))
        return;
    // The callback holds its values by reference; they are declared before run or are parameters,
    // so they outlive it.
    run.SetHeading([&](ReportRun& r) { return heading(r, from, to, today, time); });
    qv::data::Cursor& c = single_window::CancelledHistory(u"R02102"_s, u"RCRMENSUALCANC"_s, from, to);
    c.SetFetchSize(10);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const single_window::CancelledRow row = single_window::ReadCancelled(c);
        // Added outside the drawing callback, so the sum does not depend on how or when the band
        // is drawn.
        total += row.amount;
        run.Band(14, [&](int y) {
            // Set again in each band because the heading leaves the bold font selected.
            run.Font(u"Arial"_s, 8);
            run.Text(qv_stdfu_mod::FormatNumber(int(row.branch), u"#0;-0"_s), 6, y, 30, y + 13, kRight);
            run.Text(qv_stdfu_mod::FormatNumber(int(row.unit), u"#0;-0"_s), 34, y, 56, y + 13, kRight);
            run.Text(row.rfc, 62, y, 142, y + 13, kLeft);
            run.Text(qv_stdfu_mod::FormatNumber(int(row.supplier), u"#####0;-####0"_s), 142, y, 186, y + 13, kRight);
            // Cut to 45 characters to suit the 228 units between 192 and 420, before the number's
            // column.
            run.Text(row.name.left(45), 192, y, 420, y + 13, kLeft);
            run.Text(qv_stdfu_mod::FormatNumber(int(row.number), u"#####0;-####0"_s), 422, y, 466, y + 13, kRight);
            run.Text(day(row.date), 472, y, 540, y + 13, kCentre);
            run.Text(day(row.cancelled), 544, y, 612, y + 13, kCentre);
            run.Text(qv_stdfu_mod::FormatNumber(row.amount, kAmount), 616, y, 740, y + 13, kRight);
        });
    }
    c.SetClosable();
    // The double rule and the sum share one band, whose 30 units cover the text down to y + 26. A
    // range without rows still prints it.
    run.Band(30, [&](int y) {
        run.Rule(600, y + 4, 740, y + 4);
        run.Rule(600, y + 7, 740, y + 7);
        run.Font(u"Arial"_s, 8, true);
        run.Text(u"Suma :"_s, 540, y + 12, 596, y + 26, kRight);
        run.Text(qv_stdfu_mod::FormatNumber(total, kTotal), 600, y + 12, 740, y + 26, kRight);
    });
    run.End();
}

} // namespace RCRMENSUALCANC_MOD
