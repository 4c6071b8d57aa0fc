/*
 * Reads the concentrations of a range once and gives the consolidated reports their page frame and
 * the pieces they draw alike. Open asks for the output, starts the run and registers a page header
 * that calls back the report's own column headings; the report then draws its bands through run()
 * and closes with End. Rows returns the data sorted by branch and unit, and the reports find their
 * groups by comparing neighbouring rows, so that order must hold. Amounts are spread over five day
 * positions, Monday 0 to Friday 4, which weekdayColumn, DayColumns and GeneralTotals share.
 */
#include "treasury/concentration/ConsolidatedReport.h"

#include "treasury/concentration/ConcentrationReport.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QApplication>
#include <QTime>

using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace treasury::concentration {

int ConsolidatedRow::weekdayColumn() const
{
    const int weekday = date.weekday();   // 1 Sunday ... 7 Saturday
    // Monday is 2 and gives 0, Friday is 6 and gives 4; Sunday (1) and Saturday (7) give -1, which
    // a caller must test for before using the result as an array index.
    return weekday >= 2 && weekday <= 6 ? weekday - 2 : -1;
}

Range OfficeRange(short branch, const qv::Date& first, const qv::Date& last)
{
    // The assignments below replace the whole struct, which is why both name the dates again: left
    // out, they would fall back to default dates.
    Range r{.first = first, .last = last};
    if (branch == 1)
        r = {.branchFrom = 1, .branchTo = 59, .unitFrom = 1, .unitTo = 99, .first = first, .last = last};
    else if (branch == 20)
        r = {.branchFrom = 20, .branchTo = 39, .unitFrom = 1, .unitTo = 99, .first = first, .last = last};
    return r;
}

bool ConsolidatedReport::Open(const QString& docName, bool landscape, const Range& range, const QString& title,
                              std::function<void(ReportRun&)> headings)
{
    QString output;
    if (!qv::report::AskOutput(docName, output))
        return false;
    // Date and time are taken once here, so the pages of a run all show the same stamp; the page
    // number is read from the run as the header is drawn.
    const QString runTime = QTime::currentTime().toString(u"hh:mm:ss"_s);
    const qv::Date runDate = qv::Date::Today();
    run_ = std::make_unique<ReportRun>(15);
    if (!run_->OpenGraphic(output, docName,
                           {.orientation = landscape ? 2 : 1, .size = 9, .length = 16838, .width = 11906}))
        return false;
    const int shift = landscape ? 292 : 0;   // the stamp moves right on a landscape page
    // The header is drawn after Open has returned, so it captures by value: references to range,
    // title or headings could be dangling by then.
    run_->SetHeading([=](ReportRun& r) {
        r.Logo(u"TreasuryLogo"_s, 4, 2, 235, 53);
        r.Rule(0, 106, landscape ? 1092 : 786, 106);
        const int top = landscape ? -2 : 0;
        r.Font(u"MS Sans Serif"_s, 7);
        r.Text(u"Fecha:"_s, 694 + shift, 4 + top, 726 + shift, 16 + top, kLeft);
        r.Text(u"Hora:"_s, 701 + shift, 18 + top, 726 + shift, 30 + top, kLeft);
        r.Text(u"Página:"_s, 700 + shift, 33 + top, 735 + shift, 45 + top, kLeft);
        r.Font(u"Courier New"_s, 7);
        r.Text(qv::FormatDateTime(runDate, u"dd/mm/yy"_s), 730 + shift, 4 + top, 769 + shift, 16 + top, kRight);
        r.Text(runTime, 731 + shift, 20 + top, 770 + shift, 32 + top, kRight);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 742 + shift, 33 + top, 771 + shift,
               45 + top, kRight);
        r.Font(u"MS Sans Serif"_s, 10, true);
        if (landscape)
            r.Text(title, 311, 8, 840, 26, kLeft);
        else
            r.Text(title, 272, 9, 623, 27, kLeft);
        // Offsets of the period line: the first date's box, 435 to 504 in portrait, becomes 570 to
        // 639 in landscape.
        const int x = landscape ? 135 : 0, y = landscape ? 36 : 38;
        r.Font(u"MS Sans Serif"_s, 8, true);
        // The label takes some 176 units at its font: it starts where it
        // ends short of the first date's box (435), which keeps its place.
        r.Text(u"Periodo de Informacion del :"_s, 259 + x, y, 436 + x, y + 14, kLeft);
        r.Text(u"al :"_s, 509 + x, y, 527 + x, y + 14, kLeft);
        r.Font(u"Courier New"_s, 9);
        r.Text(DayText(range.first), 435 + x, y - 1, 504 + x, y + 13, kLeft);
        r.Text(DayText(range.last), 532 + x, y - 1, 601 + x, y + 13, kLeft);
        r.Font(u"MS Sans Serif"_s, 8, true);
        headings(r);
        return 112;
    });
    return true;
}

// The result is also false when Open was left before it created the run.
bool ConsolidatedReport::End() { return run_ ? run_->End() : false; }

QList<ConsolidatedRow> ConsolidatedReport::Rows(const QString& cursor, const QString& object, const Range& range,
                                                bool byConcept)
{
    qvcsgral_MOD::ConnectOnce();
    // The joins are inner ones, so a concentration whose branch or unit is missing from the views
    // is not returned. Both ends of the ranges are included. The getters below count the selected
    // columns from 1 (SucCve is 7, UopCve 6), so a change to the select list must be carried into
    // them. Without byConcept the order inside a unit is undefined.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, object,
        u"SELECT T1.folcon, T1.ayocon, T1.importecon, T1.fechacon, T1.concepcon, T1.UopCve, T1.SucCve, T2.SucDesc, "
        "T3.UopRazon FROM ((ZEP.CONCENTRACION T1 INNER JOIN ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = T1.SucCve) "
        "INNER JOIN ZEP.VW_UO_VOSK T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve) WHERE T1.fechacon >= ? "
        "AND T1.fechacon <= ? AND T1.SucCve >= ? AND T1.SucCve <= ? AND T1.UopCve >= ? AND T1.UopCve <= ? "
        "ORDER BY T1.SucCve, T1.UopCve"_s
            + (byConcept ? u", T1.concepcon"_s : QString()));
    c.SetFetchSize(10);
    c.SetDate(1, range.first).SetDate(2, range.last).SetShort(3, range.branchFrom).SetShort(4, range.branchTo)
        .SetShort(5, range.unitFrom).SetShort(6, range.unitTo);
    QList<ConsolidatedRow> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows << ConsolidatedRow{.branch = c.GetShort(7),
                                .unit = c.GetShort(6),
                                .conceptNo = c.GetShort(5),
                                .amount = c.GetCurrency(3),
                                .date = c.GetDateValue(4),
                                .branchName = qv::RTrim(c.GetText(8)).toUpper(),
                                .unitName = qv::RTrim(c.GetText(9)).toUpper()};
    c.SetClosable();
    return rows;
}

void ConsolidatedReport::DayColumns(ReportRun& r, int y, const std::array<qv::Currency, 5>& days)
{
    // Left and right edges from Monday to Friday; each box is 97 units wide.
    static constexpr std::array<std::pair<int, int>, 5> xs{{{392, 489}, {509, 606}, {622, 719}, {738, 835},
                                                             {851, 948}}};
    for (int d = 0; d < 5; ++d)
        r.Text(qv_stdfu_mod::FormatNumber(days[size_t(d)], QString::fromUtf16(kDayAmount)), xs[size_t(d)].first, y,
               xs[size_t(d)].second, y + 14, kRight);
}

void WeekdayHeadings(ReportRun& r)
{
    r.Text(u"Lunes"_s, 450, 89, 484, 103, kLeft);
    r.Text(u"Martes"_s, 559, 91, 597, 105, kLeft);
    r.Text(u"Miercoles"_s, 656, 93, 710, 107, kLeft);
    r.Text(u"Jueves"_s, 781, 91, 821, 105, kLeft);
    r.Text(u"Viernes"_s, 890, 91, 932, 105, kLeft);
    r.Text(u"Importe Total"_s, 975, 92, 1050, 106, kLeft);
}

void GeneralTotals(ReportRun& r, int y, const std::array<qv::Currency, 5>& days, const qv::Currency& total,
                   int totalLeft, int totalRight)
{
    r.Rule(0, y + 2, 1093, y + 2);
    r.Font(u"MS Sans Serif"_s, 8, true);
    r.Text(u"Total General ->"_s, 155, y + 10, 247, y + 24, kLeft);
    r.Font(u"Courier New"_s, 9);
    // These boxes are 111 units wide, as kDaySum is a longer mask than kDayAmount. Their right
    // edges stay within 3 units of those in DayColumns (486 against 489, 719 against 719), so a
    // sum stands under its column.
    static constexpr std::array<std::pair<int, int>, 5> xs{{{375, 486}, {492, 603}, {608, 719}, {724, 835},
                                                             {837, 948}}};
    static constexpr std::array<int, 5> tops{6, 6, 5, 5, 5};
    for (int d = 0; d < 5; ++d)
        r.Text(qv_stdfu_mod::FormatNumber(days[size_t(d)], QString::fromUtf16(kDaySum)), xs[size_t(d)].first,
               y + tops[size_t(d)], xs[size_t(d)].second, y + tops[size_t(d)] + 14, kRight);
    r.Text(qv_stdfu_mod::FormatNumber(total, QString::fromUtf16(kTotalAmount)), totalLeft, y + 4, totalRight, y + 18,
           kRight);
}

} // namespace treasury::concentration
