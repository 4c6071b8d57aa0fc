/*
 * Prints the fiscal resources report on screen, running the same query, header and sums over a
 * fixed table of three sections. Execute asks the year first, opens the viewer, then for each
 * section prints the header, reads the rows through a cursor of its own and closes with the sums.
 * Date and time are taken once before the loop, so the headers of a run agree. The sums start
 * again at zero in each section; nothing is carried from one resource to the next.
 */
#include "payables/sending/PCPRECURSOS_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>

using qv::Currency;
using qv::data::Cursor;
using qv::report::ReportRun;
using qv_stdfu_mod::FormatNumber;
using namespace Qt::StringLiterals;

namespace PCPRECURSOS_MOD {

namespace {

// The clipped pair is the plain pair less 256: 258 gives 2 and 256 gives 0.
constexpr int kLeft = 256, kRight = 258, kClippedRight = 2, kClippedLeft = 0;
const QString kMoney = u"###,###,##0.00;-##,###,##0.00"_s;

// One report section: the PFRecurso value to select, its cursor name and its header layout. dx and
// dy shift the header's texts and rules, while the title's coordinates are already final: the
// third title stands at 32 because its -4 is built in (36 - 4).
struct Section {
    short resource;
    const char16_t* cursor;
    const char16_t* title;
    int titleLeft, titleRight, titleTop;
    int dx, dy, height;
};
constexpr std::array<Section, 3> kSections{{
    {2, u"P00452", u"PRESUPUESTO FISCAL", 312, 445, 36, 0, 0, 106},
    {3, u"P00453", u"PRESUPUESTO FISCAL FRONTERIZO", 274, 491, 36, 4, 0, 109},
    {4, u"P00454", u"PRESUPUESTO FISCAL COMPLEMENTARIO", 253, 512, 32, 4, -4, 106},
}};

// The leading number of the typed text, rounded ("-" alone or no number: 0).
short YearOf(const QString& text)
{
    static const QRegularExpression number(u"^\\s*([-+]?(\\d+(\\.\\d*)?|\\.\\d+))"_s);
    const auto m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // Halves round away from zero and the clamp keeps the cast to short in range: "2024.6" gives
    // 2025, "40000" gives 32767.
    const double v = std::round(m.captured(1).toDouble());
    return short(std::clamp(v, -32768.0, 32767.0));
}

void header(ReportRun& run, const Section& s, int y, const QString& date, const QString& time)
{
    const auto t = [&](const QString& text, int l, int top, int r, int bottom, int align = kLeft) {
        run.Text(text, l + s.dx, y + top + s.dy, r + s.dx, y + bottom + s.dy, align);
    };
    run.Font(u"Garamond"_s, 10, true);
    t(u"MODULO DE CUENTAS POR PAGAR"_s, 266, 8, 491, 21);
    run.Font(u"Garamond"_s, 9, true);
    // Printed without the lambda, since adding dx and dy would shift the title twice.
    run.Text(QString::fromUtf16(s.title), s.titleLeft, y + s.titleTop, s.titleRight, y + s.titleTop + 12, kLeft);
    run.Font(u"Arial Narrow"_s, 8);
    t(u"Fecha:"_s, 646, 6, 674, 20);
    t(date, 697, 6, 742, 20, kRight);
    t(u"Hora:"_s, 646, 23, 667, 37);
    t(time, 679, 23, 742, 37, kRight);
    t(u"Página:"_s, 646, 40, 676, 54);
    run.Font(u"Arial Narrow"_s, 7);
    t(FormatNumber(run.pages(), u"#####0;-####0"_s), 691, 40, 714, 52);
    run.Font(u"Arial Narrow"_s, 8);
    t(u"de"_s, 715, 40, 724, 54);
    run.Font(u"Arial Narrow"_s, 7);
    t(u"{{Pages}}"_s, 715, 40, 750, 55, kClippedRight);
    run.Font(u"MS Sans Serif"_s, 8, true);
    t(u"AÑO"_s, 24, 74, 50, 86);
    t(u"UNIDAD OPERATIVA"_s, 97, 74, 219, 86);
    t(u"PRESUPUESTO"_s, 334, 74, 426, 86);
    t(u"EJERCIDO"_s, 486, 74, 547, 86);
    t(u"DISPONIBLE"_s, 619, 74, 693, 86);
    run.Rule(5 + s.dx, y + 95 + s.dy, 752 + s.dx, y + 95 + s.dy);
    run.Rule(5 + s.dx, y + 97 + s.dy, 752 + s.dx, y + 97 + s.dy);
}

} // namespace

void Execute()
{
    QList<qv::report::AskEntry> entries{{.kind = 0, .length = 4, .label = u"Año:"_s, .value = u"0"_s,
                                         .picture = u"ZZZ9"_s}};
    if (!qv::report::AskValues(u"Recursos fiscales"_s, entries))
        return;
    const short year = YearOf(entries.value(0).value);
    const QString time = QTime::currentTime().toString(u"hh:mm:ss"_s);
    const QString date = qvdtfun_mod::FormatDate(qv::Date::Today(), u"dd/mm/yyyy"_s);

    ReportRun run(15);
    if (!run.OpenGraphic(u"SCR"_s, u"Recursos fiscales"_s, {.orientation = 1, .maximised = true}))
        return;
    QElapsedTimer tick;
    tick.start();
    bool first = true;
    for (const Section& s : kSections) {
        if (!first)
            run.setLine(run.pageLines() + 1);   // each resource on a page of its own
        first = false;
        run.Band(s.height, [&](int y) { header(run, s, y, date, time); });
        // The resource is written into the statement from the section table, while the typed year
        // is bound as its parameter. The inner join leaves out budget rows whose branch and unit
        // have no match in BCUOPERATIVAS.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QString::fromUtf16(s.cursor), u"PCPRECURSOS"_s,
            u"SELECT T1.PFAnio, T1.PFRecurso, T2.UopRazon AS PFUopRazon, T1.PFImpPagado, T1.PFImpFiscal, "
            "T1.PFUopCve, T1.PFSucCve FROM ZEP.CPFISCALES T1 INNER JOIN ZEP.BCUOPERATIVAS T2 "
            "ON T2.SucCve = T1.PFSucCve AND T2.UopCve = T1.PFUopCve WHERE T1.PFRecurso = %1 AND T1.PFAnio = ? "
            "ORDER BY T1.PFRecurso, T1.PFAnio, T1.PFSucCve, T1.PFUopCve"_s.arg(s.resource));
        c.SetFetchSize(10);
        c.SetShort(1, year);
        Currency budget, paid, available;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            // Column 5 is the budget and 4 the amount paid, the reverse of the printed order. With
            // 1,000.00 budgeted and 250.00 exercised, 750.00 is left; spending over the budget
            // gives a negative figure.
            const Currency fiscal = c.GetCurrency(5), exercised = c.GetCurrency(4);
            const Currency left = fiscal - exercised;
            run.Band(19, [&](int y) {
                run.Font(u"Courier New"_s, 9);
                run.Text(FormatNumber(int(c.GetShort(1)), u"###0;-##0"_s), 23, y, 50, y + 14, kRight);
                run.Text(FormatNumber(int(c.GetShort(7)), u"#0;-0"_s), 78, y, 91, y + 14, kRight);
                run.Text(FormatNumber(int(c.GetShort(6)), u"#0;-0"_s), 98, y, 111, y + 14, kRight);
                run.Text(c.GetText(3).toUpper(), 120, y, 281, y + 16, kClippedLeft);
                run.Text(FormatNumber(fiscal, kMoney), 327, y, 424, y + 14, kRight);
                run.Text(FormatNumber(exercised, kMoney), 468, y, 565, y + 14, kRight);
                run.Text(FormatNumber(left, kMoney), 608, y, 705, y + 14, kRight);
            });
            budget += fiscal;
            paid += exercised;
            available += left;
            // Pending events are handled once more than 10 ms have passed, so the window keeps
            // responding during a long read without paying for it on each row.
            if (tick.elapsed() > 10) {
                QCoreApplication::processEvents();
                tick.restart();
            }
        }
        c.SetClosable();
        // Outside the row loop, so a section without rows still prints its sums, as 0.00.
        run.Band(31, [&](int y) {
            run.Rule(5, y + 4, 752, y + 4);
            run.Rule(5, y + 6, 752, y + 6);
            run.Font(u"Courier New"_s, 9, true);
            run.Text(FormatNumber(budget, kMoney), 327, y + 14, 424, y + 29, kRight);
            run.Text(FormatNumber(paid, kMoney), 468, y + 14, 565, y + 29, kRight);
            run.Text(FormatNumber(available, kMoney), 608, y + 14, 705, y + 29, kRight);
            run.Font(u"MS Sans Serif"_s, 8, true);
            run.Text(u"SUMAS:"_s, 23, y + 15, 70, y + 27, kLeft);
        });
    }
    run.End();
}

} // namespace PCPRECURSOS_MOD
