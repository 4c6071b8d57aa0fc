/*
 * Prints the weekly report of amounts to send, by unit, branch and period, for the lines given,
 * and then clears head office's print marks on them. The lines are sorted by key and grouped into
 * requests, whose names and periods are read first; the amounts are then read line by line and
 * added up from unit to branch to period while the bands are drawn. The page heading draws from
 * local variables that the loop keeps up to date. A failed read along the way does not stop the
 * report, but it keeps the marks from being cleared.
 */
#include "treasury/sending/PENVBANDIS_MOD.h"

#include "treasury/programmes/Programmes.h"
#include "treasury/request_rows/PrintMarks.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportFrame.h"

#include <QString>
#include <QTime>

#include <algorithm>
#include <array>

using qv::Currency;
using qv::data::Cursor;
using treasury::RequestLine;
using namespace Qt::StringLiterals;

namespace PENVBANDIS_MOD {

namespace {

const QString Object = u"PENVBANDIS"_s;
const QString kArial = u"Arial"_s;
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kWhole = u"###,###,###,##0;-##,###,###,##0"_s;
const QString kDate = u"dd/mm/yyyy"_s;
constexpr int kLeft = 256, kCentre = 257, kRight = 258;

using Days = std::array<Currency, 5>;   // Monday to Friday

// Gives the sixth column, the total of the five days.
Currency sum(const Days& d)
{
    Currency t;
    for (const Currency& c : d)
        t += c;
    return t;
}

// Programmes without a printed name keep the label of the line before.
QString programLabel(short type, const QString& current)
{
    const QString name = treasury::programmes::Name(type, treasury::programmes::Form::Printed);
    return name.isEmpty() ? current : name;
}

// Monday = 0 ... Friday = 4; -1 on a weekend.
int weekdayIndex(const qv::Date& d)
{
    const int w = d.weekday();   // 1 Sunday ... 7 Saturday
    // Wednesday is 4 and gives 2; Sunday (1) and Saturday (7) give -1. The answer indexes both
    // Days and the heading's week, so test it before use.
    return w >= 2 && w <= 6 ? w - 2 : -1;
}

// A request with what the catalogue and its period say of it. While `listed` is false the fields
// after it hold only their defaults.
struct Header {
    RequestLine key;
    bool listed = false;      // the branch and unit are in the catalogue views
    short periodo = 0;
    QString branchName, unitName;
    qv::Date fein, fefi;
};

} // namespace

Result Execute(short branch, short unit, const QList<RequestLine>& given)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Date and time are taken once, so that each page shows the same ones.
    const qv::Date today = qv::Date::Today().datePart();
    const QString time = QTime::currentTime().toString(u"hh:mm:ss"_s);

    // The gate below refers to this variable, so changing it later takes effect on the pages still
    // to come.
    bool detail = true;
    qv::report::ReportRun run(15, {.pageRule = qv::report::PageRule::Units,
                                   .headingGate = [&detail](const qv::report::ReportRun&) { return detail; }});
    // If the report does not open, nothing has been read and no mark is touched.
    if (!run.OpenGraphic(u"SCR"_s, u"Envío a Bancos"_s, {.orientation = 2, .size = 1, .length = 15840, .width = 12240}))
        return {};

    // The grouping below relies on this order: the lines of a request, the requests of a unit and
    // the units of a branch must each lie together. Unsorted, a branch would be printed in several
    // pieces.
    QList<RequestLine> lines = given;
    std::sort(lines.begin(), lines.end(), treasury::KeyLess);

    // What the page heading shows: the current programme, period and week.
    QString label;
    short period = 0;
    qv::Date fein, fefi;
    std::array<qv::Date, 5> week{};
    // Captures by reference, so a page shows the programme, period and week as they stand when its
    // heading is drawn. They must be set before the band that may start the page.
    run.SetHeading([&](qv::report::ReportRun& r) {
        r.Rule(8, 102, 1000, 102);
        r.Logo(u"LogoTesoreria"_s, 5, 5, 224, 69);
        r.Font(kArial, 9);
        r.Text(qv::FormatDateTime(today, u"dd/mm/yy"_s), 952, 2, 999, 16, kRight);
        r.Text(time, 888, 19, 975, 33, kRight);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 960, 36, 1001, 50, kRight);
        r.Font(kArial, 9, true);
        r.Text(u"Fecha:"_s, 842, 3, 878, 17, kLeft);
        r.Text(u"Hora:"_s, 842, 20, 871, 34, kLeft);
        r.Text(u"Página:"_s, 842, 37, 883, 51, kLeft);
        r.Text(u"Sucursal"_s, 8, 107, 58, 121, kRight);
        const struct { const char16_t* text; int l, rr; } days[] = {
            {u"Lunes", 350, 384}, {u"Martes", 490, 529}, {u"Miércoles", 600, 655},
            {u"Jueves", 725, 765}, {u"Viernes", 830, 873}, {u"Total a Enviar", 910, 984}};
        for (const auto& d : days)
            r.Text(QString::fromUtf16(d.text), d.l, 107, d.rr, 121, kRight);
        r.Font(kArial, 10, true);
        r.Text(u"PROGRAMA:"_s, 0, 80, 79, 95, kLeft);
        r.Text(label.toUpper(), 85, 80, 204, 95, kLeft);
        r.Font(kArial, 12, true);
        r.Text(u"Relación de Importes a Radicar para cubrir Gastos Locales en Sucursales"_s, 240, 15, 798, 33, kLeft);
        r.Text(u"Período:"_s, 450, 47, 515, 65, kLeft);
        r.Text(u"Del:"_s, 385, 74, 415, 92, kLeft);
        r.Text(u"Al:"_s, 515, 74, 535, 92, kLeft);
        r.Font(kArial, 12, true, false, true);
        r.Text(qv_stdfu_mod::FormatNumber(int(period), u"##;-#"_s), 525, 45, 542, 63, kRight);
        r.Text(qv::FormatDateTime(fein, kDate), 420, 74, 499, 92, kLeft);
        r.Text(qv::FormatDateTime(fefi, kDate), 540, 74, 619, 92, kLeft);
        r.Rule(8, 150, 1005, 150);
        r.Font(kArial, 9, true);
        const int weekX[] = {335, 480, 595, 710, 815};
        for (int i = 0; i < 5; ++i)
            r.Text(qv::FormatDateTime(week[i], kDate), weekX[i], 128, weekX[i] + 61, 142, kLeft);
        // Just below the rule drawn at 150.
        return 155;
    });

    // The requests of the lines, with their names and weeks.
    QList<Header> headers;
    // Comparing with the last header is enough, because the lines are sorted.
    for (const RequestLine& l : lines)
        if (headers.isEmpty() || !headers.last().key.sameRequest(l))
            headers << Header{.key = l};
    // The inner joins find no row for a request whose branch or unit is not in the views. The
    // outer join still lists a request whose period is not in ZEP.PERIODO.
    Cursor& hq = Cursor::Declare(
        conn, u"P06692"_s, Object,
        u"SELECT D.periodo, S.SucDesc, U.UopRazon, P.fein, P.fefi FROM ZEP.DISPERSION D "
        "INNER JOIN ZEP.VW_SUCURSAL_VOSK S ON S.SucCve = D.SucCve "
        "INNER JOIN ZEP.VW_UO_VOSK U ON U.SucCve = D.SucCve AND U.UopCve = D.UopCve "
        "LEFT OUTER JOIN ZEP.PERIODO P ON P.anio = D.anio AND P.periodo = D.periodo "
        "WHERE D.SucCve = ? AND D.UopCve = ? AND D.foldis = ? AND D.ayodis = ? AND D.fecha_solpago = ?"_s);
    // A read that fails (not one that finds nothing) leaves every mark: a
    // line that was not listed is never cleared.
    int readFailed = 0;
    // Keeps the first failure only and answers true for a row alone. 101 answers false without
    // counting as a failure.
    const auto read = [&readFailed](int st) {
        if (st != 0 && st != 101 && readFailed == 0)
            readFailed = st;
        return st == 0;
    };
    // One cursor serves every request: it is bound anew and released on each round, whether a row
    // was found or not.
    for (Header& h : headers) {
        treasury::BindRequest(hq, 1, h.key);
        if (read(hq.FetchFirst())) {
            h.listed = true;
            h.periodo = hq.GetShort(1);
            h.branchName = hq.GetText(2);
            h.unitName = hq.GetText(3);
            h.fein = hq.GetDateValue(4);
            h.fefi = hq.GetDateValue(5);
        }
        hq.SetClosable();
    }

    // kLineWhere has the seven markers BindLine fills from position 1. The mark is asked for
    // again, so a line that lost it in the meantime adds nothing to the totals.
    Cursor& lq = Cursor::Declare(conn, u"P06693"_s, Object,
                                 u"SELECT TpoProgram, importetotal FROM ZEP.DISPERSION1 WHERE "_s +
                                     QLatin1StringView(treasury::kLineWhere) + u" AND movimientoimpreso3 = 1"_s);

    // Left and right edges of the amount columns: 0 to 4 are Monday to Friday, 5 is the total.
    const int unitX[][2] = {{310, 407}, {445, 542}, {565, 662}, {680, 777}, {785, 882}, {890, 987}};
    const int branchX[][2] = {{305, 402}, {445, 542}, {570, 667}, {675, 772}, {785, 882}, {890, 987}};
    const int periodX[][2] = {{295, 399}, {435, 539}, {565, 669}, {675, 779}, {785, 889}, {895, 992}};
    // Each level is added to the next one up and set back to zero once printed; the period's days
    // run on to the end.
    Days unitDays{}, branchDays{}, periodDays{};

    // Detail: per branch, per unit (the requests are in key order).
    int i = 0;
    // The inner loops move `i` on, so each round of this one covers a whole branch, starting at
    // its first listed request.
    while (i < headers.size()) {
        if (!headers[i].listed) {
            ++i;
            continue;
        }
        const short sucCve = headers[i].key.SucCve;
        const QString branchName = headers[i].branchName;
        // The heading takes the period and its dates from the branch's first listed request.
        period = headers[i].periodo;
        fein = headers[i].fein;
        fefi = headers[i].fefi;
        const qv::Date pay = headers[i].key.fecha_solpago;
        // Works the week out from the payment date: for a Wednesday (2) Monday is two days before
        // and Friday two days after. A weekend date leaves the week as it stood.
        if (const int wd = weekdayIndex(pay); wd >= 0)
            for (int d = 0; d < 5; ++d)
                week[d] = pay.addDays(d - wd);
        while (i < headers.size() && headers[i].key.SucCve == sucCve) {
            if (!headers[i].listed) {
                ++i;
                continue;
            }
            const short uopCve = headers[i].key.UopCve;
            const QString unitName = headers[i].unitName;
            // Goes through all the folios and dates of the unit, so that they share one printed
            // row, each amount under the weekday of its own request.
            for (; i < headers.size() && headers[i].key.SucCve == sucCve && headers[i].key.UopCve == uopCve; ++i) {
                const Header& h = headers[i];
                if (!h.listed)
                    continue;
                const int wd = weekdayIndex(h.key.fecha_solpago);
                for (const RequestLine& l : lines) {
                    if (!l.sameRequest(h.key))
                        continue;
                    treasury::BindLine(lq, 1, l);
                    if (read(lq.FetchFirst())) {
                        // The label follows the last line read, and stays as it was when that
                        // programme has no printed name.
                        label = programLabel(lq.GetShort(1), label);
                        if (wd >= 0)
                            unitDays[wd] += lq.GetCurrency(2);
                    }
                    lq.SetClosable();
                }
            }
            // Must come before the reset below, or the branch would miss this unit.
            for (int d = 0; d < 5; ++d)
                branchDays[d] += unitDays[d];
            run.Band(17, [&](int y) {
                run.Font(kArial, 9);
                run.Text(unitName.toUpper(), 15, y, 304, y + 16, 0);
                for (int d = 0; d < 5; ++d)
                    run.Text(qv_stdfu_mod::FormatNumber(unitDays[d], kAmount), unitX[d][0], y, unitX[d][1], y + 14, kRight);
                run.Text(qv_stdfu_mod::FormatNumber(sum(unitDays), kAmount), unitX[5][0], y, unitX[5][1], y + 14, kRight);
            });
            // The next unit starts from zero.
            unitDays = {};
        }
        for (int d = 0; d < 5; ++d)
            periodDays[d] += branchDays[d];
        run.Band(40, [&](int y) {
            run.Font(kArial, 9, true);
            run.Text(branchName.toUpper(), 15, y + 10, 304, y + 27, 0);
            for (int d = 0; d < 5; ++d)
                run.Text(qv_stdfu_mod::FormatNumber(branchDays[d], kAmount), branchX[d][0], y + 10, branchX[d][1], y + 24, kRight);
            run.Text(qv_stdfu_mod::FormatNumber(sum(branchDays), kAmount), branchX[5][0], y + 10, branchX[5][1], y + 24, kRight);
        });
        // Emptied only after the band has drawn it and periodDays has taken it in.
        branchDays = {};
    }

    // Pages started from here on have no heading.
    detail = false;
    run.Band(70, [&](int y) {
        QVRView::Instance().QvDrawRect(15, y + 20, 1000, y + 60, 1, 0, 0, 0, 1, 200, 200, 200);
        run.Font(kArial, 9, true);
        run.Text(u"Total Período"_s, 209, y + 32, 282, y + 46, kLeft);
        run.Font(kArial, 9, true, false, true);
        for (int d = 0; d < 5; ++d)
            run.Text(qv_stdfu_mod::FormatNumber(periodDays[d], kWhole), periodX[d][0], y + 32, periodX[d][1], y + 46, kRight);
        run.Text(qv_stdfu_mod::FormatNumber(sum(periodDays), kAmount), periodX[5][0], y + 32, periodX[5][1], y + 46, kRight);
    });

    // The head office's signatories: the last in their order.
    QString names[3], titles[3];   // dispersor, tesorero, pagador
    Cursor& sq = Cursor::Declare(conn, u"P06694"_s, Object,
                                 u"SELECT dispersor, titulo2, tesorero, titulo1, pagador, titulo3 FROM "
                                 "ZEP.FIRMASTESORERIA WHERE SucCve = ? AND UopCve = ? ORDER BY numtesorero"_s);
    sq.SetFetchSize(10);
    sq.SetShort(1, branch).SetShort(2, unit);
    int st = sq.FetchFirst();
    // Each row overwrites the one before, so the last one stays. With no row the names and titles
    // are empty and the band is still drawn.
    for (; st == 0; st = sq.FetchNext())
        for (int k = 0; k < 3; ++k) {
            // The columns alternate name and title: `k` = 1 reads 3 and 4, the tesorero and
            // titulo1.
            names[k] = sq.GetText(2 * k + 1);
            titles[k] = sq.GetText(2 * k + 2);
        }
    // The loop ends on 101 when the rows run out; any other status is a failure and holds back the
    // clearing like the reads above.
    read(st);
    sq.SetClosable();
    run.Band(135, [&](int y) {
        run.Font(kArial, 9, true);
        const struct { const char16_t* label; int l, rr, colL, colR; } cols[] = {
            {u"ELABORÓ", 133, 188, 30, 269}, {u"Vo. Bo.", 500, 537, 385, 624}, {u"ENVÍO RECURSOS", 817, 918, 745, 984}};
        for (int k = 0; k < 3; ++k) {
            run.Text(QString::fromUtf16(cols[k].label), cols[k].l, y + 20, cols[k].rr, y + 34, kLeft);
            run.Text(names[k].toUpper(), cols[k].colL, y + 85, cols[k].colR, y + 99, kCentre);
            run.Text(titles[k].toUpper(), cols[k].colL, y + 110, cols[k].colR, y + 124, kCentre);
        }
    });

    // The marks of these lines only; a request stays pending while another
    // line of it is.
    Result result;
    // The failed read's status goes out as the marks' outcome, so the caller learns why they still
    // stand.
    if (readFailed != 0) {
        result.marks.status = readFailed;
    } else {
        // Opened only now, so that the unit of work covers the clearing and not the drawing of the
        // report.
        qv::data::UnitOfWork work;
        result.marks = treasury::print_marks::ClearSentLines(Object, u"P06696"_s, lines);
        // Commits only a set written whole. A unit rolled back at this point comes out as 999, not
        // as success.
        if (result.marks.status == 0)
            result.marks.status = treasury::print_marks::CommitStatus(work.Commit());
    }
    // The report is ended whatever became of the marks, and its answer is kept apart from theirs:
    // a caller must look at both.
    result.printed = run.End();
    return result;
}

} // namespace PENVBANDIS_MOD
