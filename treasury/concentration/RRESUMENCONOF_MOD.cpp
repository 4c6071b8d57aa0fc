/*
 * Totals concentrations per deposit concept twice from one query: first within a branch and unit,
 * then over the whole range. Execute reads the rows into a list before it draws them, walks that
 * list in branch, unit and concept order, then sorts the same list by concept and walks it again.
 * The heading callback, the bands and the totals share one ReportRun, and much of the layout comes
 * from the shared summary helpers. Concept lines look up their description in the catalogue while
 * the report is being drawn.
 */
#include "treasury/concentration/RRESUMENCONOF_MOD.h"

#include "treasury/concentration/ConcentrationReport.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <QString>
#include <QTime>

using qv::data::Cursor;
using qv::report::ReportRun;
using namespace Qt::StringLiterals;

namespace RRESUMENCONOF_MOD {

namespace {
const QString kObject = u"RRESUMENCONOF"_s;
const QString kArial = u"Arial"_s;
constexpr int kLeft = 256, kRight = 258;

// The description of a concept: the catalogue row of the highest key ("" when none).
QString description(short conceptNo)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R07386"_s, kObject,
                                u"SELECT conceptodeposito, conceptodescrip, cve FROM zep.catconceptos WHERE "
                                "conceptodeposito = ? ORDER BY cve"_s);
    c.SetFetchSize(10);
    c.SetShort(1, conceptNo);
    QString text;
    // Rows come in ascending cve and each pass overwrites text, so the last one read wins: keys 1
    // and 4 leave the text of 4. Padding on the right is trimmed.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        text = qv::RTrim(c.GetText(2));
    c.SetClosable();
    return text;
}

namespace summary = treasury::concentration::summary;

void conceptLine(ReportRun& run, short conceptNo, const qv::Currency& amount)
{
    summary::ConceptLine(run, conceptNo, description(conceptNo), amount);
}

void totalLine(ReportRun& run, const qv::Currency& amount) { summary::TotalLine(run, amount, 538); }
} // namespace

void Execute(short branchFrom, short branchTo, short unitFrom, short unitTo, const qv::Date& first,
             const qv::Date& last)
{
    using treasury::concentration::DayText;
    const QString& title = summary::kTitle;
    // Time and date are taken once, ahead of the heading callback, so the pages of one run carry
    // the same stamp even if printing crosses midnight.
    const QString runTime = QTime::currentTime().toString(u"hh:mm:ss"_s);
    const qv::Date runDate = qv::Date::Today();
    ReportRun run(15);
    if (!summary::Open(run))
        return;
    run.SetHeading([&](ReportRun& r) {
        r.Font(kArial, 9, true);
        r.Text(u"Fecha:"_s, 630, 1, 666, 15, kLeft);
        r.Text(u"Hora:"_s, 631, 18, 660, 32, kLeft);
        r.Text(u"Página:"_s, 631, 35, 672, 49, kLeft);
        r.Text(u"Del"_s, 5, 70, 22, 84, kLeft);
        r.Text(u"al"_s, 125, 70, 134, 84, kLeft);
        r.Text(u"Concepto"_s, 287, 95, 340, 109, kRight);
        r.Text(u"Importe"_s, 641, 95, 684, 109, kRight);
        r.Font(kArial, 14, true);
        r.Text(title, 155, 5, 515, 26, kLeft);
        r.Font(kArial, 9);
        r.Text(qv::FormatDateTime(runDate, u"dd/mm/yy"_s), 715, 0, 762, 14, kRight);
        r.Text(runTime, 675, 17, 762, 31, kRight);
        r.Text(qv_stdfu_mod::FormatNumber(r.pages(), u"#####0;-####0"_s), 720, 34, 761, 48, kRight);
        r.Text(DayText(first), 40, 70, 101, 84, kLeft);
        r.Text(DayText(last), 150, 70, 211, 84, kLeft);
        r.Rule(5, 95, 795, 95);
        r.Rule(5, 115, 795, 115);
        return 119;
    });

    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& rows = Cursor::Declare(conn, u"R07382"_s, kObject,
                                   u"SELECT folcon, ayocon, importecon, fechacon, UopCve, SucCve, concepcon FROM "
                                   "ZEP.CONCENTRACION WHERE (( SucCve >= ? and SucCve <= ?) and ( UopCve >= ? and "
                                   "UopCve <= ?)) AND (fechacon >= ? and fechacon <= ?) ORDER BY SucCve, UopCve, "
                                   "concepcon"_s);
    struct Row {
        short branch, unit, conceptNo;
        qv::Currency amount;
    };
    QList<Row> read;
    rows.SetFetchSize(10);
    rows.SetShort(1, branchFrom).SetShort(2, branchTo).SetShort(3, unitFrom).SetShort(4, unitTo).SetDate(5, first)
        .SetDate(6, last);
    // The result columns are not in the order of Row: 6 is SucCve, 5 UopCve, 7 concepcon and 3
    // importecon. A change to the SELECT list must be carried over here.
    for (int st = rows.FetchFirst(); st == 0; st = rows.FetchNext())
        read << Row{rows.GetShort(6), rows.GetShort(5), rows.GetShort(7), rows.GetCurrency(3)};
    rows.SetClosable();

    for (qsizetype i = 0; i < read.size();) {
        const Row& u = read[i];
        const QString branchName = summary::BranchName(u"R07384"_s, kObject, u.branch);
        const QString unitName = summary::UnitName(u"R07385"_s, kObject, u.branch, u.unit);
        summary::UnitBand(run, branchName, unitName, 430, 535);
        qv::Currency unitTotal;
        // The outer loop runs per unit, this one per concept and the inner one per row, and the
        // inner one alone moves i. It repeats the branch and unit tests because the next unit may
        // begin with the same concept number and would otherwise be added to this one.
        while (i < read.size() && read[i].branch == u.branch && read[i].unit == u.unit) {
            const short c = read[i].conceptNo;
            qv::Currency sub;
            for (; i < read.size() && read[i].branch == u.branch && read[i].unit == u.unit && read[i].conceptNo == c;
                 ++i)
                sub = sub + read[i].amount;
            conceptLine(run, c, sub);
            unitTotal = unitTotal + sub;
        }
        totalLine(run, unitTotal);
    }

    run.Band(35, [&](int y) {
        run.Font(kArial, 9, true);
        run.Text(u"Resúmen Consolidado del "_s, 15, y + 10, 164, y + 24, kLeft);
        run.Text(u"al"_s, 290, y + 10, 299, y + 24, kLeft);
        run.Font(kArial, 9);
        run.Text(DayText(first), 210, y + 10, 271, y + 24, kLeft);
        run.Text(DayText(last), 313, y + 10, 374, y + 24, kLeft);
    });
    // The consolidated part: each concept over every branch and unit.
    std::stable_sort(read.begin(), read.end(), [](const Row& a, const Row& b) { return a.conceptNo < b.conceptNo; });
    qv::Currency grand;
    // Sorting by concept has brought together rows of different units, so one comparison is enough
    // here. Concept 11 with 100 in one unit and 40 in another prints 140, and the grand total
    // equals the sum of the unit totals.
    for (qsizetype i = 0; i < read.size();) {
        const short c = read[i].conceptNo;
        qv::Currency sub;
        for (; i < read.size() && read[i].conceptNo == c; ++i)
            sub = sub + read[i].amount;
        conceptLine(run, c, sub);
        grand = grand + sub;
    }
    totalLine(run, grand);
    run.End();
}

} // namespace RRESUMENCONOF_MOD
