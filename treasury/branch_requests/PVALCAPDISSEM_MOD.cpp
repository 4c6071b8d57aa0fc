/*
 * Prints a landscape week report of a unit's marked requests and clears the marks it prints.
 * Execute opens the report, reads the marked headers into a list, clears and commits the marks of
 * exactly that list, and only then draws from it. The drawing makes one row per payment date, with
 * the amounts under Monday to Friday. The page header is drawn by a callback that reads Execute's
 * local variables, so they have to be set before the band that may start a page.
 */
#include "treasury/branch_requests/PVALCAPDISSEM_MOD.h"

#include "treasury/reports/TreasuryReport.h"
#include "treasury/request_rows/PrintMarks.h"
#include "treasury/request_rows/RequestLine.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QList>
#include <QTime>

#include <array>

using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace PVALCAPDISSEM_MOD {

namespace {

const QString kObject = u"PVALCAPDISSEM"_s;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kArial = u"Arial"_s;
constexpr int kRight = 258, kLeft = 256, kClipped = 0;

QString dateText(const qv::Date& d, const QString& picture)
{
    // A header whose period isn't found has no first or last day, and the week's days are empty
    // until a group sets them; these print as blanks.
    return d.isEmpty() ? QString() : qv::FormatDateTime(d, picture);
}

// One marked header with the sum of its marked lines.
struct Header {
    qv::Date date;
    int folio = 0;
    short year = 0;
    short period = 0;
    qv::Date first, last;   // of the period ("Del:", "Al:")
    QString unit;
    qv::Currency amount;
};

// The marked headers, or the status of the read that failed.
int markedHeaders(short branch, short unit, QList<Header>& out)
{
    // The marked lines of each marked header are summed as they are read; a
    // header without marked lines still gives its row.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P06801"_s, kObject,
        u"SELECT T1.fecha_solpago, T1.foldis, T1.ayodis, T1.periodo, T2.UopRazon, T3.fein, T3.fefi, T4.importetotal "
        "FROM ZEP.DISPERSION T1 INNER JOIN ZEP.VW_UO_VOSK T2 ON T2.SucCve = T1.SucCve AND T2.UopCve = T1.UopCve "
        "LEFT JOIN ZEP.PERIODO T3 ON T3.anio = T1.anio AND T3.periodo = T1.periodo "
        "LEFT JOIN ZEP.DISPERSION1 T4 ON T4.SucCve = T1.SucCve AND T4.UopCve = T1.UopCve AND T4.foldis = T1.foldis "
        "AND T4.ayodis = T1.ayodis AND T4.fecha_solpago = T1.fecha_solpago AND T4.movimientoimpreso2 = 1 "
        "WHERE T1.SucCve = ? AND T1.UopCve = ? AND T1.movimientoimpreso1 = 1 "
        "ORDER BY T1.fecha_solpago, T1.SucCve, T1.UopCve, T1.foldis, T1.ayodis"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit);
    // The statement's order keeps all rows of one header next to each other, which lets the loop
    // compare with the last header alone. Three lines of 100, 250 and 50 under one folio give one
    // Header of 400.
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext()) {
        const qv::Date date = c.GetDateValue(1);
        const int folio = c.GetLong(2);
        const short year = c.GetShort(3);
        // Branch and unit are fixed by the parameters, so date, folio and year are enough to tell
        // two headers apart.
        if (out.isEmpty() || out.last().date != date || out.last().folio != folio || out.last().year != year) {
            Header h;
            h.date = date;
            h.folio = folio;
            h.year = year;
            h.period = c.GetShort(4);
            h.unit = qv::RTrim(c.GetText(5)).left(50);
            h.first = c.GetDateValue(6);
            h.last = c.GetDateValue(7);
            out.append(h);
        }
        // The outer join gives a header without marked lines one row with a null amount. It is
        // skipped here, and the header stays in the list with a sum of zero.
        bool noLine = false;
        const qv::Currency amount = c.GetCurrency(8, &noLine);
        if (!noLine)
            out.last().amount = out.last().amount + amount;
    }
    c.SetClosable();
    // 101 is the normal end of the rows and becomes 0; any other status is passed on.
    return st == 101 ? 0 : st;
}

} // namespace

Result Execute(short SucCve, short UopCve)
{
    // Taken once, so that all pages carry the same time and date.
    const QString runTime = QTime::currentTime().toString(u"hh:mm:ss"_s);
    const qv::Date runDate = qv::Date::Today();

    bool headerOn = true;
    // The gate holds a reference to headerOn, so the change made before the totals takes effect
    // for pages started after it.
    ReportRun run(15, {.headingGate = [&](const ReportRun&) { return headerOn; }});
    // Opened before the marks are touched: if the report can't be opened, they all stay.
    if (!run.OpenGraphic(u"SCR"_s, u"Validación de Captura"_s,
                         {.orientation = 2, .size = 1, .length = 15840, .width = 12240}))
        return {};

    // Exactly the headers to print, and their lines, lose their marks before
    // anything is drawn: a report whose marks stay is never shown.
    QList<Header> headers;
    Result result;
    result.marks.status = markedHeaders(SucCve, UopCve, headers);
    if (result.marks.status != 0)
        return result;
    {
        QList<treasury::RequestLine> printed;
        // Built from the list already read and not from a new search, so a request marked in the
        // meantime keeps its mark for the next report.
        for (const Header& h : headers)
            printed << treasury::RequestLine{.SucCve = SucCve, .UopCve = UopCve, .foldis = h.folio, .ayodis = h.year,
                                             .fecha_solpago = h.date};
        // The unit of work lives in this block only, so it is over before the drawing starts. A
        // failed clearing returns without a commit.
        qv::data::UnitOfWork work;
        result.marks = treasury::print_marks::ClearRequests(treasury::print_marks::Marks::Branch, kObject,
                                                            u"P06802"_s, printed, false);
        if (result.marks.status == 0)
            result.marks.status = treasury::print_marks::CommitStatus(work.Commit());
        if (result.marks.status != 0)
            return result;
    }

    // What the page header shows: the group being printed when the page starts.
    short period = 0;
    qv::Date first, last;
    std::array<qv::Date, 5> week{};
    // Everything is captured by reference and read whenever a page starts, so these variables must
    // stay alive and keep their meaning until run.End().
    run.SetHeading([&](ReportRun& r) {
        r.Logo(treasury::reports::kLogoSetting, 5, 10, 284, 69);
        r.Font(kArial, 12, true);
        r.Text(u"INFORME PREVIO"_s, 475, 1, 613, 19, kLeft);
        r.Font(kArial, 9, true);
        r.Text(u"Fecha:"_s, 887, 1, 923, 15, kLeft);
        r.Text(u"Hora:"_s, 887, 18, 916, 32, kLeft);
        r.Text(u"Página:"_s, 887, 35, 928, 49, kLeft);
        r.Font(kArial, 9);
        r.Text(qv::FormatDateTime(runDate, u"dd/mm/yy"_s), 937, 0, 984, 14, kRight);
        r.Text(runTime, 940, 17, 1027, 31, kRight);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 940, 34, 981, 48, kRight);
        r.Font(kArial, 10, true);
        r.Text(u"Relación de Importes a Radicar para cubrir Gastos Locales en Sucursales"_s, 325, 25, 790, 40, kLeft);
        r.Text(u"Período:"_s, 490, 50, 543, 65, kLeft);
        r.Text(u"Del:"_s, 430, 75, 454, 90, kLeft);
        r.Text(u"Al:"_s, 535, 75, 551, 90, kLeft);
        r.Font(kArial, 10, true, false, true);
        r.Text(qv_stdfu_mod::FormatNumber(int(period), u"##;-#"_s), 550, 50, 563, 65, kRight);
        r.Text(dateText(first, u"dd/mm/yyyy"_s), 465, 75, 528, 90, kLeft);
        r.Text(dateText(last, u"dd/mm/yyyy"_s), 560, 75, 623, 90, kLeft);
        r.Rule(10, 100, 1035, 100);
        r.Font(kArial, 9, true);
        r.Text(u"Sucursal"_s, 10, 105, 60, 119, kRight);
        r.Text(u"Lunes"_s, 330, 105, 364, 119, kRight);
        r.Text(u"Martes"_s, 450, 105, 489, 119, kRight);
        r.Text(u"Miércoles"_s, 570, 105, 625, 119, kRight);
        r.Text(u"Jueves"_s, 705, 105, 745, 119, kRight);
        r.Text(u"Viernes"_s, 840, 105, 883, 119, kRight);
        r.Text(u"Total a Enviar"_s, 930, 105, 1004, 119, kRight);
        for (int d = 0; d < 5; ++d)
            r.Text(dateText(week[d], u"dd/mm/yyyy"_s), 305 + 130 * d, 127, 366 + 130 * d, 141, kLeft);
        r.Rule(10, 150, 1040, 150);
        return 155;
    });

    qv::Currency periodTotal;
    // Headers of one payment date make one row.
    for (qsizetype i = 0; i < headers.size();) {
        // A reference into the list, valid because the list no longer changes. The row takes its
        // period, days and unit name from the first header of the date.
        const Header& g = headers[i];
        period = g.period;
        first = g.first;
        last = g.last;
        const int weekday = g.date.weekday();   // 1 Sunday ... 7 Saturday
        // Counts back to Monday. For a Wednesday, weekday 4, d = 0 gives two days earlier and d =
        // 4 gives two days later, the Friday.
        if (weekday >= 2 && weekday <= 6)
            for (int d = 0; d < 5; ++d)
                week[d] = g.date.addDays(d - (weekday - 2));
        std::array<qv::Currency, 5> days{};
        // This loop moves the outer index. Its first pass compares g with itself, so at least one
        // header is used up and the outer loop ends. Amounts on a Wednesday go to days[4 - 2], the
        // third column.
        for (; i < headers.size() && headers[i].date == g.date; ++i)
            if (weekday >= 2 && weekday <= 6)
                days[weekday - 2] = days[weekday - 2] + headers[i].amount;
        qv::Currency rowTotal;
        for (const qv::Currency& a : days)
            rowTotal = rowTotal + a;
        // Two headers of 100 and 50 on Monday and one of 200 on Tuesday give rows of 150 and 200
        // and a period total of 350.
        periodTotal = periodTotal + rowTotal;
        const QString unitName = g.unit.toUpper();
        run.Band(17, [&](int y) {
            run.Font(kArial, 9, true);
            run.Text(unitName, 10, y, 264, y + 16, kClipped);
            run.Font(kArial, 9);
            run.Text(qv_stdfu_mod::FormatNumber(days[0], kAmount), 270, y + 2, 367, y + 16, kRight);
            // Left edges for Tuesday to Friday. They are not evenly spaced, so they are listed
            // rather than computed; Monday is drawn on its own above.
            static constexpr std::array<int, 4> lefts{405, 530, 655, 790};
            for (int d = 1; d < 5; ++d)
                run.Text(qv_stdfu_mod::FormatNumber(days[d], kAmount), lefts[d - 1], y, lefts[d - 1] + 97, y + 14,
                         kRight);
            run.Text(qv_stdfu_mod::FormatNumber(rowTotal, kAmount), 915, y, 1012, y + 14, kRight);
        });
    }

    // The totals: a page started for them has no page header.
    headerOn = false;
    run.Band(70, [&](int y) {
        run.Shade(10, y + 20, 1035, y + 60, 200);
        run.Font(kArial, 9);
        run.Text(qv_stdfu_mod::FormatNumber(periodTotal, kAmount), 915, y + 32, 1012, y + 46, kRight);
        run.Font(kArial, 9, true);
        run.Text(u"Total Período"_s, 799, y + 32, 872, y + 46, kLeft);
    });

    // Set only here, after the last band, so every earlier return leaves `printed` as Result
    // starts it.
    result.printed = run.End();
    return result;
}

} // namespace PVALCAPDISSEM_MOD
