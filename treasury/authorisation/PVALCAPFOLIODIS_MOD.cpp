/*
 * Reads the marked requests of a year and their marked lines into memory, clears their marks and
 * commits, and only then draws the report from that copy. The drawing makes no further query, so
 * it shows the very requests that were cleared. Amounts flow from lines to date sums, to unit
 * sums, to report sums, and the first two are emptied when their group closes. The page heading
 * reads locals that the drawing loop updates, so they must be set before a band that may start a
 * page. A refused viewer takes a shorter path that clears marks and returns without drawing.
 */
#include "treasury/authorisation/PVALCAPFOLIODIS_MOD.h"

#include "treasury/programmes/Programmes.h"
#include "treasury/request_rows/PrintMarks.h"
#include "treasury/request_rows/RequestLine.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/core/Clock.h"

#include <QDate>
#include <QList>
#include <QTime>
#include <array>

using qv::Currency;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PVALCAPFOLIODIS_MOD {

namespace {

const QString kObject = u"PVALCAPFOLIODIS"_s;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
// Without decimals; used for the five weekday totals of the last band, while that band's grand
// total keeps kAmount.
const QString kWhole = u"###,###,###,##0;-##,###,###,##0"_s;
const QString kFont = u"Arial"_s;

// Columns of the weekdays, Monday to Friday: unit and branch rows, totals.
constexpr std::array<std::pair<int, int>, 5> kDays{{{269, 366}, {390, 487}, {517, 614}, {651, 748}, {776, 873}}};
constexpr std::array<std::pair<int, int>, 5> kTotalDays{{{262, 366}, {383, 487}, {509, 613}, {647, 751}, {777, 881}}};

// A marked line read: its programme and amount.
struct LineRead {
    int type = 0;
    Currency amount;
};

// All the drawing needs of one marked request. The key is kept whole because it binds the query of
// the lines and later names the request whose marks are cleared.
struct Request {
    treasury::RequestLine key;
    int periodo = 0;
    QString branchName, unitName;
    // These come from an outer join with the period table, so a request whose period has no row
    // there is still listed.
    qv::Date weekStart, weekEnd;
    QList<LineRead> lines;   // marked, of units below 6
};

// Five weekday sums.
struct Week {
    // Index 0 is Monday and 4 is Friday, the same order as kDays and kTotalDays.
    std::array<Currency, 5> day{};
    // Added up on demand, so it cannot drift from the five sums.
    Currency total() const
    {
        Currency t;
        for (const Currency& d : day)
            t += d;
        return t;
    }
    void add(const Week& o)
    {
        for (int i = 0; i < 5; ++i)
            day[i] += o.day[i];
    }
};

// A type without a printed name keeps the last one.
QString programName(int type, const QString& previous)
{
    const QString name = treasury::programmes::Name(type, treasury::programmes::Form::Printed);
    return name.isEmpty() ? previous : name;
}

QString money(const Currency& c, const QString& picture = kAmount) { return qv_stdfu_mod::FormatNumber(c, picture); }
// An empty date prints as blank text, which is what the heading shows for weekday dates not set
// yet.
QString day(const qv::Date& d) { return d.isEmpty() ? QString() : qv::FormatDateTime(d, u"dd/mm/yyyy"_s); }

} // namespace

Result Execute(short ayodis)
{
    using treasury::print_marks::CommitStatus;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Marking, printing and clearing are one unit: the marks cleared are
    // those of the lines printed, and a refused print leaves none.
    qv::data::UnitOfWork unit;
    const QDateTime now = qv::clock::Now();
    Result result;

    // The gate below reads this variable by reference at each call, so changing it later changes
    // whether headings are drawn from then on.
    bool headerOn = true;
    qv::report::ReportRun run(15, {.headingGate = [&](const qv::report::ReportRun&) { return headerOn; }});
    // There is no list of requests yet on this path, so the marks are cleared by year and unit
    // condition instead of by key. The commit follows only a clearing with status 0, and printed
    // stays false.
    if (!run.OpenGraphic(u"SCR"_s, u"Validación de Captura"_s, {.orientation = 2})) {
        // Refused: the marks of the year are cleared as a print would have.
        result.marks = treasury::print_marks::ClearMarked(treasury::print_marks::Marks::HeadOffice, kObject,
                                                          u"P06774"_s, {.year = ayodis, .unitsBelowSix = true});
        if (result.marks.status == 0)
            result.marks.status = CommitStatus(unit.Commit());
        return result;
    }

    // The marked requests of the year whose branch and unit are known.
    Cursor& requests = Cursor::Declare(
        conn, u"P06772"_s, kObject,
        u"SELECT T1.SucCve, T1.UopCve, T1.foldis, T1.ayodis, T1.fecha_solpago, T1.periodo, T2.SucDesc, T3.UopRazon, "
        "T4.fein, T4.fefi FROM ZEP.DISPERSION T1 INNER JOIN ZEP.VW_SUCURSAL_VOSK T2 ON T2.SucCve = T1.SucCve "
        "INNER JOIN ZEP.VW_UO_VOSK T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve "
        "LEFT OUTER JOIN ZEP.PERIODO T4 ON T4.anio = T1.anio AND T4.periodo = T1.periodo "
        "WHERE T1.movimientoimpreso0 = 1 AND T1.ayodis = ? ORDER BY T1.fecha_solpago, T1.SucCve, T1.UopCve, T1.foldis"_s);
    requests.SetFetchSize(10);
    requests.SetShort(1, ayodis);
    QList<Request> list;
    int st = requests.FetchFirst();
    for (; st == 0; st = requests.FetchNext()) {
        Request r;
        r.key = {.SucCve = requests.GetShort(1), .UopCve = requests.GetShort(2), .foldis = int(requests.GetLong(3)),
                 .ayodis = requests.GetShort(4), .fecha_solpago = requests.GetDateValue(5)};
        r.periodo = requests.GetShort(6);
        r.branchName = requests.GetText(7);
        r.unitName = requests.GetText(8);
        r.weekStart = requests.GetDateValue(9);
        r.weekEnd = requests.GetDateValue(10);
        list.append(r);
    }
    requests.SetClosable();
    // Status 101 is the normal end of the rows. Any other value means the list may be incomplete,
    // so the function returns it before clearing or committing anything.
    if (st != 101) {
        result.marks.status = st;
        return result;
    }

    // A request's marked lines, by its full key.
    Cursor& lines = Cursor::Declare(conn, u"P06773"_s, kObject,
                                    u"SELECT TpoProgram, importetotal FROM ZEP.DISPERSION1 WHERE SucCve = ? AND UopCve = ? "
                                    "AND foldis = ? AND ayodis = ? AND fecha_solpago = ? AND movimientoimpreso3 = 1 "
                                    "AND UopCve < 6 ORDER BY ppartida, area_registro"_s);
    lines.SetFetchSize(10);
    for (Request& r : list) {
        // Fills the five key placeholders, starting at parameter 1; the cursor is declared once
        // and bound again for each request.
        treasury::BindRequest(lines, 1, r.key);
        // A request without qualifying lines keeps an empty list. It stays in the report and among
        // those cleared, adding nothing to the sums.
        for (st = lines.FetchFirst(); st == 0; st = lines.FetchNext())
            r.lines.append({lines.GetShort(1), lines.GetCurrency(2)});
        lines.SetClosable();
        if (st != 101) {
            result.marks.status = st;
            return result;
        }
    }

    // Exactly the requests read lose their marks, and of their lines those
    // read (units below 6), before anything is drawn.
    QList<treasury::RequestLine> printed;
    for (const Request& r : list)
        printed.append(r.key);
    result.marks = treasury::print_marks::ClearRequests(treasury::print_marks::Marks::HeadOffice, kObject,
                                                        u"P06775"_s, printed, true);
    // The commit's status takes the place of the clearing's, so a failed commit also returns
    // before anything is drawn.
    if (result.marks.status == 0)
        result.marks.status = CommitStatus(unit.Commit());
    if (result.marks.status != 0)
        return result;

    // What the page header shows: the unit group's week and the last programme.
    int periodo = 0;
    qv::Date weekStart, weekEnd;
    // Stay empty until a group whose first request falls on Monday to Friday sets them.
    std::array<qv::Date, 5> weekDays{};
    QString program;
    // Captures by reference: each page shows the period, week and programme as they stand when its
    // heading is drawn, not as they were when this was set.
    run.SetHeading([&](qv::report::ReportRun& r) {
        r.Rule(10, 100, 999, 100);
        r.Logo(u"ReportLogo"_s, 6, 2, 276, 62);
        r.Font(kFont, 9);
        r.Text(now.toString(u"dd/MM/yy"_s), 895, 0, 942, 14, 258);
        r.Text(now.toString(u"hh:mm:ss"_s), 895, 17, 982, 31, 258);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 896, 34, 937, 48, 258);
        r.Font(kFont, 9, true);
        r.Text(u"Fecha:"_s, 853, 1, 889, 15, 256);
        r.Text(u"Hora:"_s, 860, 18, 889, 32, 256);
        r.Text(u"Página:"_s, 848, 35, 889, 49, 256);
        r.Text(u"Sucursal"_s, 10, 105, 60, 119, 258);
        r.Text(u"Lunes"_s, 333, 106, 367, 120, 258);
        r.Text(u"Martes"_s, 449, 105, 488, 119, 258);
        r.Text(u"Miércoles"_s, 562, 105, 617, 119, 258);
        r.Text(u"Jueves"_s, 701, 105, 741, 119, 258);
        r.Text(u"Viernes"_s, 819, 105, 862, 119, 258);
        r.Text(u"Total a Enviar"_s, 914, 105, 988, 119, 258);
        const int dayLeft[5] = {309, 430, 557, 687, 808};
        for (int i = 0; i < 5; ++i)
            r.Text(day(weekDays[i]), dayLeft[i], 127, dayLeft[i] + 61, 141, 256);
        r.Font(kFont, 10, true);
        r.Text(u"PROGRAMA:"_s, 18, 79, 97, 94, 256);
        r.Text(program.toUpper(), 122, 79, 241, 94, 256);
        r.Font(kFont, 11, true);
        r.Text(u"Período:"_s, 434, 54, 493, 71, 256);
        r.Font(kFont, 11, true, false, true);
        r.Text(qv_stdfu_mod::FormatNumber(periodo, u"##;-#"_s), 498, 50, 513, 67, 258);
        r.Font(kFont, 12, true);
        r.Text(u"INFORME PREVIO"_s, 425, 0, 563, 18, 256);
        r.Text(u"Relación de Importes a Radicar "_s, 376, 20, 616, 38, 256);
        // Its box holds the whole line (323.4 units at 12 bold).
        r.Text(u" para cubrir Gastos Locales en Sucursales"_s, 329, 37, 653, 55, 256);
        r.Text(u"Del:"_s, 361, 72, 391, 90, 256);
        r.Text(u"Al:"_s, 490, 72, 510, 90, 256);
        r.Font(kFont, 12, true, false, true);
        r.Text(day(weekStart), 402, 72, 481, 90, 256);
        r.Text(day(weekEnd), 519, 72, 598, 90, 256);
        r.Rule(10, 150, 1001, 150);
        return 155;
    });

    // Draws both the date rows and the bold branch rows. A bold row starts 10 lower inside its
    // taller band, which leaves a gap above it. The total's box is 97 wide, so a left edge of 898
    // ends at 995.
    const auto row = [&](int height, const QString& name, const Week& w, bool bold, int totalLeft) {
        run.Band(height, [&](int y) {
            const int top = bold ? 10 : 0;
            run.Font(kFont, 9, bold);
            run.Text(name.toUpper(), 10, y + top, 299, y + top + (bold ? 17 : 16), 0);
            for (int i = 0; i < 5; ++i)
                run.Text(money(w.day[i]), kDays[i].first, y + top, kDays[i].second, y + top + 14, 258);
            run.Text(money(w.total()), totalLeft, y + top, totalLeft + 97, y + top + 14, 258);
        });
    };

    // Three levels of sums: one date of a unit, one unit group, the whole report.
    Week dateSums, unitSums, reportSums;
    for (int i = 0; i < list.size(); ++i) {
        const Request& r = list[i];
        // A group is a run of neighbouring requests with the same branch and unit. The list is
        // sorted by date first, so a unit met again on a later date, after other units, opens a
        // new group with its own heading values.
        const bool unitStart =
            i == 0 || list[i - 1].key.SucCve != r.key.SucCve || list[i - 1].key.UopCve != r.key.UopCve;
        const qv::Date& date = r.key.fecha_solpago;
        // Qt counts Monday as 1 and Sunday as 7, and gives 0 for an invalid date, so the tests for
        // 1 to 5 also keep the array index within bounds.
        const int weekday = QDate(date.year(), date.month(), date.day()).dayOfWeek();
        if (unitStart) {
            periodo = r.periodo;
            weekStart = r.weekStart;
            weekEnd = r.weekEnd;
            // Works back to the Monday of that week: for a Wednesday, weekday 3, the offsets run
            // from -2 to 2. On other days the dates of the group before remain.
            if (weekday >= 1 && weekday <= 5)
                for (int d = 0; d < 5; ++d)
                    weekDays[d] = date.addDays(d - (weekday - 1));
        }
        const treasury::RequestLine& k = r.key;
        for (const LineRead& l : r.lines) {
            // Set before the rows are drawn, so a page started by them shows the programme of the
            // latest line with a name. The sums themselves are not split by programme.
            program = programName(l.type, program);
            if (weekday >= 1 && weekday <= 5)
                dateSums.day[weekday - 1] += l.amount;
        }
        const bool last = i + 1 == list.size();
        // The test for the last request comes first because list[i + 1] does not exist there.
        const bool unitEnd = last || list[i + 1].key.SucCve != k.SucCve || list[i + 1].key.UopCve != k.UopCve;
        // A unit's end always counts as a date's end too, so the date sums reach unitSums before
        // the branch row prints them.
        const bool dateEnd = unitEnd || !(list[i + 1].key.fecha_solpago == k.fecha_solpago);
        // With Monday requests of 100 and 40 and a Tuesday one of 60 for the same unit, next to
        // each other in the list, this prints a row of 140 and a row of 60. The branch row then
        // shows 140, 60 and a total of 200.
        if (dateEnd) {
            unitSums.add(dateSums);
            row(17, r.unitName, dateSums, false, 898);
            dateSums = {};
        }
        if (unitEnd) {
            // Added before unitSums is emptied below; the report total is built only here.
            reportSums.add(unitSums);
            row(40, r.branchName, unitSums, true, 900);
            unitSums = {};
        }
    }

    // The totals of the period, on a page of their own without the header
    // when they do not fit.
    headerOn = false;
    // Drawn for an empty list as well, with zeros in every column.
    run.Band(70, [&](int y) {
        qv::report::ReportRun& r = run;
        r.Shade(10, y + 20, 1002, y + 60, 200);
        r.Font(kFont, 9, true);
        r.Text(u"Total Período"_s, 168, y + 32, 241, y + 46, 256);
        for (int i = 0; i < 5; ++i)
            r.Text(money(reportSums.day[i], kWhole), kTotalDays[i].first, y + 32, kTotalDays[i].second, y + 46, 258);
        r.Font(kFont, 9, true, false, true);
        r.Text(money(reportSums.total()), 901, y + 32, 998, y + 46, 258);
    });

    // The marks have been cleared by now, so a false result here does not bring them back; callers
    // need to look at printed and marks separately.
    result.printed = run.End();
    return result;
}

} // namespace PVALCAPFOLIODIS_MOD
